#pragma once
// A new, empty folder under the system's temporary folder, on every system.
#include <filesystem>
#include <string>

// Its name starts with `prefix`; an empty path when none could be made.
std::filesystem::path MakeTempDirectory(const std::string& prefix);
