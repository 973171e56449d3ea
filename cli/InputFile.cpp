#include "InputFile.h"

#include <cstring>

#include "BinaryFile.h"

namespace {

std::string Reason(int error) { return error ? std::strerror(error) : "input/output error"; }

}  // namespace

std::optional<std::vector<uint8_t>> ReadInputFile(const std::string& path, std::size_t maxBytes, std::string& error) {
  std::vector<uint8_t> bytes;
  FileKind kind = FileKind::Missing;
  int code = 0;
  if (ReadRegularFile(path, maxBytes, bytes, kind, code)) return bytes;
  switch (kind) {
    case FileKind::Missing: error = "no such file"; break;
    case FileKind::Directory: error = "is a directory, not a file"; break;
    case FileKind::Fifo: error = "is a named pipe, not a file"; break;
    case FileKind::Device: error = "is a device, not a file"; break;
    case FileKind::Socket: error = "is a socket, not a file"; break;
    case FileKind::Other: error = code ? "cannot be read: " + Reason(code) : "is not a regular file"; break;
    case FileKind::Regular: error = "cannot be read: " + Reason(code); break;
  }
  return std::nullopt;
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
