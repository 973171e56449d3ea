#include "LogCsv.h"

#include <algorithm>
#include <cstdio>

#include "DateTime.h"
#include "DecimalText.h"
#include "RecordingCheckText.h"

namespace {

std::string CsvField(const std::string& value, char separator) {
  if (value.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos) return value;
  std::string quoted = "\"";
  for (char c : value) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string CsvNumber(Extended value, int decimals, char decimalPoint) {
  std::string text = FixedDecimalText(value, decimals);
  std::replace(text.begin(), text.end(), '.', decimalPoint);
  return text;
}

void CsvRow(std::ostream& out, const std::vector<std::string>& fields, char separator) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) out << separator;
    out << CsvField(fields[i], separator);
  }
  out << "\r\n";
}

}  // namespace

std::string IsoDateTime(double dateTime) {
  const DateTimeParts p = DecodeDateTime(dateTime);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
  return text;
}

void WriteLogCsv(std::ostream& out, const std::vector<const StorageLogRecord*>& records, const LogCsvFormat& format) {
  const char sep = format.separator, point = format.decimalPoint;
  out << "\xEF\xBB\xBF";
  CsvRow(out, {"Запись", "Адрес", "Дата - время", "Вылет, м", "Вес, т", "Загрузка, %", "Азимут, °", "Разовые команды"},
         sep);
  for (const StorageLogRecord* r : records) {
    const bool dated = r->date.state == StorageStamp::State::Valid;
    CsvRow(out,
           {std::to_string(r->index), std::to_string(r->address), dated ? IsoDateTime(r->date.dateTime) : "",
            CsvNumber(r->reach, 2, point), CsvNumber(r->weight, 2, point), CsvNumber(r->load, 1, point),
            format.azimuth ? CsvNumber(r->azimuth, 0, point) : "", LogCommandStates(r->flags)},
           sep);
  }
}
