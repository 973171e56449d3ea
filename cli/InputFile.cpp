#include "InputFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "BinaryFile.h"
#include "SystemReason.h"
#include "Translate.h"

#ifdef _WIN32
#include <stdio.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr std::size_t PieceBytes = std::size_t{1} << 16;

std::string Reason(int error) { return SystemReason(error != 0 ? error : EIO); }

std::string KindProblem(FileKind kind, int code) {
  switch (kind) {
    case FileKind::Missing: return Translate("InputFile", "no such file");
    case FileKind::Directory: return Translate("InputFile", "is a directory, not a file");
    case FileKind::Fifo: return Translate("InputFile", "is a named pipe, not a file");
    case FileKind::Device: return Translate("InputFile", "is a device, not a file");
    case FileKind::Socket: return Translate("InputFile", "is a socket, not a file");
    case FileKind::Other:
      return code ? FillIn(Translate("InputFile", "cannot be read: %1"), {Reason(code)})
                  : Translate("InputFile", "is not a regular file");
    case FileKind::Regular: break;
  }
  return FillIn(Translate("InputFile", "cannot be read: %1"), {Reason(code)});
}

std::filesystem::path PathFromUtf8(const std::string& path) {
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
}

// The size of the file read: at least what was read from it.
uint64_t TrueSize(const std::string& path, std::size_t read) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(PathFromUtf8(path), ec);
  return ec ? read : std::max<uint64_t>(size, read);
}

// A regular file opened for reading, never waiting on anything else.
class PieceReader {
 public:
  ~PieceReader() {
#ifdef _WIN32
    if (file_) std::fclose(file_);
#else
    if (fd_ >= 0) close(fd_);
#endif
  }

  bool Open(const std::string& path, std::string& error) {
    int code = 0;
    FileKind kind = KindOfFile(path, code);
    if (kind != FileKind::Regular) return error = KindProblem(kind, code), false;
#ifdef _WIN32
    file_ = _wfopen(PathFromUtf8(path).c_str(), L"rb");
    if (!file_) return error = KindProblem(FileKind::Regular, errno), false;
#else
    // Examined once more when open: a path swapped for a named pipe after
    // the check above is refused all the same.
    fd_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) return error = KindProblem(FileKind::Regular, errno), false;
    struct stat st = {};
    if (fstat(fd_, &st) != 0) return error = KindProblem(FileKind::Regular, errno), false;
    if (!S_ISREG(st.st_mode))
      return error = KindProblem(S_ISFIFO(st.st_mode) ? FileKind::Fifo : FileKind::Other, 0), false;
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
#endif
    return true;
  }

  // Bytes read into `buffer`, 0 at the end, -1 with `error` set when the read fails.
  long long Read(char* buffer, std::size_t count, std::string& error) {
#ifdef _WIN32
    const std::size_t n = std::fread(buffer, 1, count, file_);
    if (n == 0 && std::ferror(file_)) return error = KindProblem(FileKind::Regular, errno ? errno : EIO), -1;
    return static_cast<long long>(n);
#else
    while (true) {
      const ssize_t n = read(fd_, buffer, count);
      if (n >= 0) return n;
      if (errno != EINTR) return error = KindProblem(FileKind::Regular, errno), -1;
    }
#endif
  }

 private:
#ifdef _WIN32
  std::FILE* file_ = nullptr;
#else
  int fd_ = -1;
#endif
};

}  // namespace

std::optional<InputBytes> ReadInputFile(const std::string& path, std::size_t maxBytes, std::string& error) {
  InputBytes input;
  FileKind kind = FileKind::Missing;
  int code = 0;
  if (!ReadRegularFile(path, maxBytes, input.bytes, kind, code)) {
    error = KindProblem(kind, code);
    return std::nullopt;
  }
  input.fileSize = input.bytes.size() < maxBytes ? input.bytes.size() : TrueSize(path, input.bytes.size());
  return input;
}

bool ReadInputFileInPieces(const std::string& path, const std::function<bool(std::string_view piece)>& take,
                           std::string& error) {
  PieceReader reader;
  if (!reader.Open(path, error)) return false;
  const std::unique_ptr<char[]> buffer(new char[PieceBytes]);
  while (true) {
    const long long n = reader.Read(buffer.get(), PieceBytes, error);
    if (n < 0) return false;
    if (n == 0 || !take(std::string_view(buffer.get(), static_cast<std::size_t>(n)))) return true;
  }
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
