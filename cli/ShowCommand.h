#pragma once
// "show": a settings file (.krn) decoded field by field, or the fields in
// which two settings files differ, side by side. Output on stdout, problems
// on stderr; the result is an ExitCode.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

int ShowSettingsFile(const std::string& path);
int CompareSettingsFiles(const std::string& pathA, const std::string& pathB);

// The fields in which two settings images differ, as "show A B" counts them
// (a differing mode-name line, a run of differing unmapped bytes count one each).
std::size_t CountSettingsDifferences(std::span<const uint8_t> a, std::span<const uint8_t> b);
// Those fields as "show A B" lists them on stdout: address, field, the value
// in a, the value in b, under a header naming the two columns.
void PrintSettingsDifferences(std::span<const uint8_t> a, std::span<const uint8_t> b, const std::string& nameA,
                              const std::string& nameB);
