#include "BinaryFile.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "Errors.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#undef ReplaceFile  // windows.h maps it to ReplaceFileA; ours is the one in BinaryFile.h
#else
#include <unistd.h>
#endif

namespace {

std::function<int(const std::string&, std::size_t)> writeFault;

std::filesystem::path PathFromUtf8(const std::string& path) {
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
}

std::string Reason(int error) { return std::generic_category().message(error); }

[[noreturn]] void Fail(const char* what, const std::string& path, int error) {
  throw FileError(std::string(what) + " \"" + path + "\": " + Reason(error));
}

std::FILE* OpenFile(const std::string& path, bool forWriting) {
#ifdef _WIN32
  return _wfopen(PathFromUtf8(path).c_str(), forWriting ? L"wb" : L"rb");
#else
  return std::fopen(path.c_str(), forWriting ? "wb" : "rb");
#endif
}

int FlushToDisk(std::FILE* file) {
  if (std::fflush(file) != 0) return errno;
#ifdef _WIN32
  if (_commit(_fileno(file)) != 0) return errno;
#else
  if (fsync(fileno(file)) != 0 && errno != EINVAL && errno != EROFS) return errno;
#endif
  return 0;
}

std::string TemporaryPathFor(const std::string& path) { return path + ".~tmp"; }

// Puts `from` in the place of `to`, replacing it in one step.
std::error_code MoveOver(const std::string& from, const std::string& to) {
#ifdef _WIN32
  if (MoveFileExW(PathFromUtf8(from).c_str(), PathFromUtf8(to).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return {};
  }
  return std::error_code(static_cast<int>(GetLastError()), std::system_category());
#else
  std::error_code ec;
  std::filesystem::rename(PathFromUtf8(from), PathFromUtf8(to), ec);
  return ec;
#endif
}

void RemoveQuietly(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(PathFromUtf8(path), ignored);
}

}  // namespace

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(PathFromUtf8(path), ec);
}

std::vector<uint8_t> ReadFilePrefix(const std::string& path, std::size_t maxBytes) {
  std::FILE* file = OpenFile(path, false);
  if (!file) Fail("Не удаётся открыть файл", path, errno);
  std::vector<uint8_t> data(maxBytes);
  const std::size_t got = std::fread(data.data(), 1, maxBytes, file);
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (failed) Fail("Не удаётся прочитать файл", path, error ? error : EIO);
  data.resize(got);
  return data;
}

OutputFile::OutputFile(std::string path, std::string shownName)
    : path_(std::move(path)), shownName_(shownName.empty() ? path_ : std::move(shownName)) {
  file_ = OpenFile(path_, true);
  if (!file_) Fail("Не удаётся создать файл", shownName_, errno);
}

OutputFile::~OutputFile() {
  if (file_) std::fclose(file_);
}

void OutputFile::Write(const uint8_t* data, std::size_t count) {
  if (writeFault) {
    if (const int error = writeFault(shownName_, written_)) Fail("Не удаётся записать файл", shownName_, error);
  }
  if (std::fwrite(data, 1, count, file_) != count) Fail("Не удаётся записать файл", shownName_, errno ? errno : EIO);
  written_ += count;
}

void OutputFile::Close() {
  if (!file_) return;
  const int flushError = FlushToDisk(file_);
  const int closeResult = std::fclose(file_);
  const int closeError = errno;
  file_ = nullptr;
  if (flushError) Fail("Не удаётся записать файл", shownName_, flushError);
  if (closeResult != 0) Fail("Не удаётся записать файл", shownName_, closeError ? closeError : EIO);
}

void ReplaceFile(const std::string& path, const std::function<void(OutputFile&)>& write) {
  const std::string temporary = TemporaryPathFor(path);
  try {
    OutputFile file(temporary, path);  // errors name the file the user chose
    write(file);
    file.Close();
  } catch (...) {
    RemoveQuietly(temporary);
    throw;
  }
  if (const std::error_code ec = MoveOver(temporary, path)) {
    RemoveQuietly(temporary);
    throw FileError("Не удаётся записать файл \"" + path + "\": " + ec.message());
  }
}

void SetFileWriteFault(std::function<int(const std::string& path, std::size_t offset)> fault) {
  writeFault = std::move(fault);
}
