#pragma once
// "report": a storage file (.nkp) for people to read, as text or as the
// operational log in CSV. Output on stdout, problems on stderr; the result
// is an ExitCode.
#include <optional>
#include <string>

#include "DutyClass.h"
#include "LogCsv.h"

struct ReportOptions {
  bool csv = false;
  char separator = DefaultCsvSeparator;                      // CSV field separator
  char decimalPoint = DecimalPointFor(DefaultCsvSeparator);  // CSV decimal separator
  bool azimuth = false;                 // show the azimuth column (the recorder's wind sensor byte 2941 = 0xFF)
  bool json = false;                    // the whole report as JSON
  std::optional<DesignClasses> design;  // the crane's design classes, for the duty class
};

int ReportStorageFile(const std::string& path, const ReportOptions& options);
