#pragma once
// "show": a settings file (.krn) decoded field by field, or the fields in
// which two settings files differ, side by side. Output on stdout, problems
// on stderr; the result is an ExitCode.
#include <string>

int ShowSettingsFile(const std::string& path);
int CompareSettingsFiles(const std::string& pathA, const std::string& pathB);
