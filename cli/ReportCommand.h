#pragma once
// "report": a storage file (.nkp) for people to read, as text or as the
// operational log in CSV. Output on stdout, problems on stderr; the result
// is an ExitCode.
#include <string>

struct ReportOptions {
  bool csv = false;
  char separator = ';';     // CSV field separator
  char decimalPoint = ',';  // CSV decimal separator
  bool azimuth = false;     // show the azimuth column (the recorder's wind sensor byte 2941 = 0xFF)
};

int ReportStorageFile(const std::string& path, const ReportOptions& options);
