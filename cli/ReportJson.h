#pragma once
// The whole storage report as one JSON document: the service information,
// the read-out, the statistics with the histogram, the operational log, the
// duty class and the damage found. Texts in UTF-8, date-times in ISO 8601,
// numbers as numbers.
#include <string>

#include "DutyClass.h"
#include "StorageReport.h"

struct ReportOptions;

std::string ReportJson(const StorageReport& report, const DutyClassification& duty, const ReportOptions& options);
