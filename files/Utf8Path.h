#pragma once
// A UTF-8 path as the standard library's path and back, whatever the
// system's own encoding of names (UTF-16 on Windows).
#include <filesystem>
#include <string>

std::filesystem::path PathFromUtf8(const std::string& path);
std::string Utf8Of(const std::filesystem::path& path);
