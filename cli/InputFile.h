#pragma once
// Reading a whole input file for show and report, with a clear reason when
// it cannot be read. Paths are UTF-8.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// At most `maxBytes` bytes of the file (a longer file gives maxBytes, which
// the caller takes as "too long"). Nothing, with `error` set ("no such
// file", "is a directory, not a file", "is a named pipe, not a file",
// "cannot be read: Permission denied"), when the
// file cannot be read. Never waits on what is not a regular file.
std::optional<std::vector<uint8_t>> ReadInputFile(const std::string& path, std::size_t maxBytes, std::string& error);

// The file's name in `path`: what follows its last '/' or '\\' (a Windows
// path given on Linux is named as on Windows).
std::string BaseName(const std::string& path);
