#pragma once
// The storage report's text and CSV renderings.
#include <functional>
#include <ostream>
#include <string>

#include "StorageReport.h"

struct ReportOptions;

// The date-time rendering of the log's first column and of the stamps.
using DateTimeFormatter = std::function<std::string(double)>;

// "2026-12-21T10:57:30".
std::string IsoDateTime(double dateTime);

void WriteReportText(std::ostream& out, const StorageReport& report, const ReportOptions& options,
                     const DateTimeFormatter& dateTimeText);

// The log as CSV: UTF-8 with a byte-order mark, a header row, ISO 8601
// date-times, CR LF line ends.
void WriteLogCsv(std::ostream& out, const StorageReport& report, const ReportOptions& options);
