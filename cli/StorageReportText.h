#pragma once
// The storage report's text and CSV renderings.
#include <functional>
#include <ostream>
#include <string>

#include "LogCsv.h"
#include "StorageReport.h"

struct ReportOptions;

// The date-time rendering of the log's first column and of the stamps.
using DateTimeFormatter = std::function<std::string(double)>;

void WriteReportText(std::ostream& out, const StorageReport& report, const ReportOptions& options,
                     const DateTimeFormatter& dateTimeText);

// The whole log as CSV, in slot order (LogCsv.h).
void WriteLogCsv(std::ostream& out, const StorageReport& report, const ReportOptions& options);
