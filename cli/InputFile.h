#pragma once
// Reading an input file for show, report, print, write-settings and trace,
// with a clear reason when it cannot be read. Paths are UTF-8.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct InputBytes {
  std::vector<uint8_t> bytes;  // the file's first bytes, at most the number asked for
  uint64_t fileSize = 0;       // the whole file's size: more than bytes.size() when it is longer
};

// At most `maxBytes` bytes of the file, and its true size. Nothing, with
// `error` set ("no such file", "is a directory, not a file", "is a named
// pipe, not a file", "cannot be read: Permission denied"), when the file
// cannot be read. Never waits on what is not a regular file.
std::optional<InputBytes> ReadInputFile(const std::string& path, std::size_t maxBytes, std::string& error);

// The file handed to `take` piece by piece in the order of the file, so
// that a file of any size is read in little memory; reading stops early
// when `take` gives false. Refuses what ReadInputFile refuses; false, with
// `error` set, when the file cannot be opened or a read fails (the pieces
// before it have been taken).
bool ReadInputFileInPieces(const std::string& path, const std::function<bool(std::string_view piece)>& take,
                           std::string& error);

// The file's name in `path`: what follows its last '/' or '\\' (a Windows
// path given on Linux is named as on Windows).
std::string BaseName(const std::string& path);
