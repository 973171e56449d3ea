#pragma once
// The comparison of the window's settings with a settings file in the
// window's words: one line per field that differs, its name, its value in
// the window and in the file, our texts through Translate (Russian in the
// window). Standard C++ beside the window that shows it.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct SettingsComparisonLine {
  int32_t address = 0;
  std::string field, inWindow, inFile;
};

// `image`: the settings in the window, as many bytes as the file holds;
// `file`: the file's bytes.
std::vector<SettingsComparisonLine> SettingsComparisonLines(std::span<const uint8_t> image,
                                                            std::span<const uint8_t> file);
