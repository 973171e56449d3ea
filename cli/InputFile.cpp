#include "InputFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

fs::path PathFromUtf8(const std::string& path) {
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
}

std::string Reason(int error) { return error ? std::strerror(error) : "input/output error"; }

}  // namespace

std::optional<std::vector<uint8_t>> ReadInputFile(const std::string& path, std::size_t maxBytes, std::string& error) {
  const fs::path file = PathFromUtf8(path);
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (status.type() == fs::file_type::not_found) {
    error = "no such file";
    return std::nullopt;
  }
  if (ec) {
    error = "cannot be read: " + ec.message();
    return std::nullopt;
  }
  if (fs::is_directory(status)) {
    error = "is a directory, not a file";
    return std::nullopt;
  }
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be read: " + Reason(errno);
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(maxBytes);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(maxBytes));
  if (in.bad()) {
    error = "cannot be read: " + Reason(errno);
    return std::nullopt;
  }
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}
