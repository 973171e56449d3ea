#include "SettingsComparison.h"

#include <algorithm>

#include "AddressMap.h"
#include "Cp1251.h"
#include "SettingsDecode.h"

namespace {

using Row = SettingsComparisonRow;

Row RowOf(Row::Kind kind, const SettingsFieldInstance* field, int32_t address) {
  Row row;
  row.kind = kind;
  row.field = field;
  row.address = address;
  return row;
}

void AddModeNameRows(const SettingsFieldInstance& f, std::span<const uint8_t> a, std::span<const uint8_t> b,
                     std::vector<Row>& rows) {
  const auto linesA = ModeNameLines(f, a), linesB = ModeNameLines(f, b);
  if (linesA.empty() || linesB.empty()) {
    Row summary = RowOf(Row::Kind::ModeNamesSummary, &f, f.address);
    summary.linesA = linesA.size();
    summary.linesB = linesB.size();
    rows.push_back(summary);
  }
  const std::size_t count = std::max(linesA.size(), linesB.size());
  for (std::size_t i = 0; i < count; ++i) {
    Row line = RowOf(Row::Kind::ModeNameLine, &f, f.address);
    line.line = static_cast<int>(i + 1);
    if (i < linesA.size()) line.lineA = linesA[i];
    if (i < linesB.size()) line.lineB = linesB[i];
    if (line.lineA != line.lineB) rows.push_back(line);
  }
}

void AddUnmappedRows(const SettingsDifference& d, std::vector<Row>& rows) {
  for (int32_t from = d.address; from < d.address + d.size; from += UnmappedRunBytes) {
    Row run = RowOf(Row::Kind::Unmapped, nullptr, from);
    run.size = std::min(UnmappedRunBytes, d.address + d.size - from);
    rows.push_back(run);
  }
}

}  // namespace

std::vector<std::string> ModeNameLines(const SettingsFieldInstance& f, std::span<const uint8_t> image) {
  if (static_cast<std::size_t>(f.address) >= image.size()) return {};
  const uint8_t length = image[static_cast<std::size_t>(f.address)];
  if (length == 0 || length > f.field->maxLength || static_cast<std::size_t>(f.address) + 1 + length > image.size()) {
    return {};
  }
  const std::string text =
      Cp1251ToUtf8(std::string(reinterpret_cast<const char*>(image.data() + f.address + 1), length));
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (true) {
    const std::size_t end = text.find("\r\n", begin);
    lines.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    if (end == std::string::npos) break;
    begin = end + 2;
  }
  return lines;
}

bool IsCapacityRecordField(const SettingsFieldInstance& f) {
  return f.field->count == CapacityRecordCount && f.field->stride == CapacityRecord::Size;
}

bool IsModeNamesField(const SettingsFieldInstance& f) { return f.address == ModeNamesAddr; }

std::vector<SettingsComparisonRow> CompareSettingsImages(const std::vector<SettingsFieldInstance>& fields,
                                                         std::span<const uint8_t> a, std::span<const uint8_t> b,
                                                         int32_t capacityRowsInUse) {
  std::vector<Row> rows;
  for (const SettingsDifference& d : DiffSettingsImages(fields, a, b)) {
    if (!d.field) {
      AddUnmappedRows(d, rows);
    } else if (IsModeNamesField(*d.field)) {
      AddModeNameRows(*d.field, a, b, rows);
    } else {
      Row row = RowOf(Row::Kind::Field, d.field, d.field->address);
      row.notInUse = IsCapacityRecordField(*d.field) && d.field->record >= capacityRowsInUse;
      rows.push_back(row);
    }
  }
  return rows;
}
