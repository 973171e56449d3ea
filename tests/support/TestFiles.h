#pragma once
// Small text files for test fixtures (fake sysfs trees, recorded logs).
#include <filesystem>
#include <string>

// Writes `text` to `file`, making its folders first.
void WriteFile(const std::filesystem::path& file, const std::string& text);
// The whole text of `file`; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);
