#pragma once
// The operational log as CSV, as "report --csv" writes it and the storage
// window exports it: UTF-8 with a byte-order mark, a header row, ISO 8601
// date-times, CR LF line ends. Standard C++ only.
#include <ostream>
#include <string>
#include <vector>

#include "StorageReport.h"

// The CSV's field separator unless another is asked for, and the decimal
// separator that goes with a field separator.
constexpr char DefaultCsvSeparator = ';';
constexpr char DecimalPointFor(char separator) { return separator == DefaultCsvSeparator ? ',' : '.'; }

struct LogCsvFormat {
  char separator = DefaultCsvSeparator;
  char decimalPoint = DecimalPointFor(DefaultCsvSeparator);
  bool azimuth = false;  // the azimuth column filled (the recorder's wind sensor byte 2941 = 0xFF)
};

// "2026-12-21T10:57:30".
std::string IsoDateTime(double dateTime);

// The header row, then one row per record of `records`, in their order.
void WriteLogCsv(std::ostream& out, const std::vector<const StorageLogRecord*>& records, const LogCsvFormat& format);
