#include "BinaryFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

#include "Errors.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#undef ReplaceFile  // windows.h maps it to ReplaceFileA; ours is the one in BinaryFile.h
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

std::function<int(const std::string&, std::size_t)> writeFault;

std::filesystem::path PathFromUtf8(const std::string& path) {
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
}

std::string Reason(int error) { return std::generic_category().message(error); }

[[noreturn]] void FailWith(const std::string& what, const std::string& path, const std::string& reason) {
  throw FileError(what + " \"" + path + "\": " + reason);
}

[[noreturn]] void Fail(const char* what, const std::string& path, int error) { FailWith(what, path, Reason(error)); }

constexpr const char* CannotOpen = "Не удаётся открыть файл";
constexpr const char* CannotRead = "Не удаётся прочитать файл";
constexpr const char* CannotWrite = "Не удаётся записать файл";

// Why a path that is not a regular file is refused, in the words of the
// messages above.
std::string NotAFileReason(FileKind kind) {
  switch (kind) {
    case FileKind::Directory: return Reason(EISDIR);
    case FileKind::Fifo: return "это именованный канал, а не файл";
    case FileKind::Device: return "это устройство, а не файл";
    case FileKind::Socket: return "это сокет, а не файл";
    default: return "это не обычный файл";
  }
}

bool IsSeparator(char c) {
#ifdef _WIN32
  return c == '/' || c == '\\';
#else
  return c == '/';
#endif
}

std::size_t LastSeparator(const std::string& path) {
  for (std::size_t i = path.size(); i > 0; --i) {
    if (IsSeparator(path[i - 1])) return i - 1;
  }
  return std::string::npos;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = LastSeparator(path);
  if (slash == std::string::npos) return ".";
  return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = LastSeparator(path);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name no one can guess: 48 random bits in hex.
std::string RandomPart() {
  std::random_device random;
  const uint64_t bits = (static_cast<uint64_t>(random()) << 32 | random()) & 0xFFFFFFFFFFFFull;
  char text[16];
  std::snprintf(text, sizeof text, "%012llx", static_cast<unsigned long long>(bits));
  return text;
}

std::string TemporaryNameFor(const std::string& target) {
  return FolderOf(target) + "/." + NameOf(target) + "." + RandomPart() + ".tmp";
}

void RemoveQuietly(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove(PathFromUtf8(path), ignored);
}

[[noreturn]] void FailTemporary(const std::string& target, const std::string& reason) {
  throw FileError("Не удаётся создать временный файл для \"" + target + "\" в папке \"" + FolderOf(target) +
                  "\": " + reason);
}

constexpr int TemporaryNameAttempts = 100;

#ifdef _WIN32

// The reason for a Win32 error, in the same words as on other systems where
// there is an errno value for it.
std::string WindowsReason(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return Reason(ENOENT);
    case ERROR_ACCESS_DENIED: return Reason(EACCES);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return Reason(EEXIST);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return Reason(ENOSPC);
    case ERROR_WRITE_PROTECT: return Reason(EROFS);
    default: return std::system_category().message(static_cast<int>(error));
  }
}

std::string LastErrorText() { return WindowsReason(GetLastError()); }

FileKind KindOfStatus(const std::filesystem::file_status& status) {
  switch (status.type()) {
    case std::filesystem::file_type::not_found: return FileKind::Missing;
    case std::filesystem::file_type::regular: return FileKind::Regular;
    case std::filesystem::file_type::directory: return FileKind::Directory;
    case std::filesystem::file_type::fifo: return FileKind::Fifo;
    case std::filesystem::file_type::character:
    case std::filesystem::file_type::block: return FileKind::Device;
    case std::filesystem::file_type::socket: return FileKind::Socket;
    default: return FileKind::Other;
  }
}

// Symbolic links are rare on Windows and their targets are not resolved
// here: ReplaceFileW replaces the named file and keeps its attributes and
// security.
std::string ResolveLinks(const std::string& path) { return path; }

// Whether the target exists; refuses one that may not be written or is not
// a regular file, with the system's reason.
bool CheckTarget(const std::string& target) {
  std::error_code ec;
  const auto status = std::filesystem::status(PathFromUtf8(target), ec);
  const FileKind kind = KindOfStatus(status);
  if (kind == FileKind::Missing) return false;
  if (ec) FailWith(CannotWrite, target, ec.message());
  if (kind != FileKind::Regular) FailWith(CannotWrite, target, NotAFileReason(kind));
  const HANDLE probe =
      CreateFileW(PathFromUtf8(target).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe == INVALID_HANDLE_VALUE) FailWith(CannotWrite, target, LastErrorText());
  CloseHandle(probe);
  return true;
}

std::FILE* CreateTemporary(const std::string& target, std::string& temporary) {
  for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
    temporary = TemporaryNameFor(target);
    // CREATE_NEW fails on any existing name, a link included.
    const HANDLE handle = CreateFileW(PathFromUtf8(temporary).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) continue;
      FailTemporary(target, WindowsReason(error));
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
    std::FILE* file = fd >= 0 ? _fdopen(fd, "wb") : nullptr;
    if (!file) {
      const int error = errno;
      if (fd >= 0) {
        _close(fd);
      } else {
        CloseHandle(handle);
      }
      RemoveQuietly(temporary);
      FailTemporary(target, Reason(error ? error : EIO));
    }
    return file;
  }
  FailTemporary(target, Reason(EEXIST));
}

int FlushToDisk(std::FILE* file) {
  if (std::fflush(file) != 0) return errno;
  if (_commit(_fileno(file)) != 0) return errno;
  return 0;
}

// Puts the temporary file in the target's place, in one step.
void MoveOver(const std::string& temporary, const std::string& target, bool replaceExisting) {
  const std::wstring from = PathFromUtf8(temporary).wstring(), to = PathFromUtf8(target).wstring();
  const BOOL done =
      replaceExisting
          ? ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
          : MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!done) FailWith(CannotWrite, target, LastErrorText());
}

void SyncFolder(const std::string&) {}

#else

FileKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::Regular;
  if (S_ISDIR(mode)) return FileKind::Directory;
  if (S_ISFIFO(mode)) return FileKind::Fifo;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::Device;
  if (S_ISSOCK(mode)) return FileKind::Socket;
  return FileKind::Other;
}

std::string ReadLink(const std::string& path) {
  std::string text(256, '\0');
  while (true) {
    const ssize_t got = readlink(path.c_str(), text.data(), text.size());
    if (got < 0) Fail(CannotWrite, path, errno);
    if (static_cast<std::size_t>(got) < text.size()) {
      text.resize(static_cast<std::size_t>(got));
      return text;
    }
    text.resize(text.size() * 2);
  }
}

// The file a save through `path` replaces: a link is followed to its target
// (which need not exist yet), link after link.
std::string ResolveLinks(const std::string& path) {
  constexpr int MostLinks = 40;  // as the kernel allows
  std::string current = path;
  for (int hop = 0; hop < MostLinks; ++hop) {
    struct stat st {};
    if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    std::string next = ReadLink(current);
    if (next.empty() || next[0] != '/') next = FolderOf(current) + "/" + next;
    current = next;
  }
  Fail(CannotWrite, path, ELOOP);
}

struct TargetState {
  uid_t owner;
  gid_t group;
  mode_t mode;
};

// Whether the target exists (then `state` holds its owner and mode); refuses
// one that may not be written or is not a regular file, with the reason a
// plain open for writing gives.
bool CheckTarget(const std::string& target, TargetState& state) {
  struct stat st {};
  if (stat(target.c_str(), &st) != 0) {
    if (errno == ENOENT) return false;
    Fail(CannotWrite, target, errno);
  }
  if (const FileKind kind = KindOfMode(st.st_mode); kind != FileKind::Regular) {
    FailWith(CannotWrite, target, NotAFileReason(kind));
  }
  const int probe = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
  if (probe < 0) Fail(CannotWrite, target, errno);
  const bool examined = fstat(probe, &st) == 0;
  const int error = errno;
  close(probe);
  if (!examined) Fail(CannotWrite, target, error);
  state = {st.st_uid, st.st_gid, st.st_mode};
  return true;
}

// The mode a plain creation gives a new file: 0666 under the umask. Read
// from the process status so no other thread sees a changed umask.
mode_t NewFileMode() {
  if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status)) found = std::sscanf(line, "Umask: %o", &mask) == 1;
    std::fclose(status);
    if (found) return 0666 & ~static_cast<mode_t>(mask);
  }
  const mode_t mask = umask(077);
  umask(mask);
  return 0666 & ~mask;
}

std::FILE* CreateTemporary(const std::string& target, std::string& temporary, const TargetState* old) {
  for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
    temporary = TemporaryNameFor(target);
    // Created for the saver alone, so nobody else can open it before it has
    // its final mode: the old file's bits, or what a new file gets.
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      FailTemporary(target, Reason(errno));
    }
    int error = 0;
    if (old) {
      // The owner can be kept by root only; anyone else owns the new file.
      if (fchown(fd, old->owner, old->group) != 0) {
        // not root: the new file is the saver's
      }
    }
    if (fchmod(fd, old ? old->mode & 07777 : NewFileMode()) != 0) error = errno;
    std::FILE* file = error ? nullptr : fdopen(fd, "wb");
    if (!file) {
      if (!error) error = errno ? errno : EIO;
      close(fd);
      unlink(temporary.c_str());
      FailTemporary(target, Reason(error));
    }
    return file;
  }
  FailTemporary(target, Reason(EEXIST));
}

int FlushToDisk(std::FILE* file) {
  if (std::fflush(file) != 0) return errno;
  if (fsync(fileno(file)) != 0 && errno != EINVAL && errno != EROFS) return errno;
  return 0;
}

void MoveOver(const std::string& temporary, const std::string& target, bool) {
  if (rename(temporary.c_str(), target.c_str()) != 0) Fail(CannotWrite, target, errno);
}

// Makes the rename itself durable; a folder that cannot be synced changes
// nothing about the file written.
void SyncFolder(const std::string& target) {
  const int fd = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)fsync(fd);
  close(fd);
}

#endif

}  // namespace

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(PathFromUtf8(path), ec);
}

FileKind KindOfFile(const std::string& path, int& error) {
  error = 0;
#ifdef _WIN32
  std::error_code ec;
  const auto status = std::filesystem::status(PathFromUtf8(path), ec);
  const FileKind kind = KindOfStatus(status);
  if (ec && kind != FileKind::Missing) {
    error = ec.value();
    return FileKind::Other;
  }
  return kind;
#else
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    error = errno;
    return errno == ENOENT || errno == ENOTDIR ? FileKind::Missing : FileKind::Other;
  }
  return KindOfMode(st.st_mode);
#endif
}

namespace {

// Room for the bytes of a file the system says holds `size`: one more, so
// that a file grown since is noticed, but never beyond maxBytes.
std::size_t FirstRoom(long long size, std::size_t maxBytes) {
  if (size < 0) size = 0;
  const auto known = static_cast<unsigned long long>(size);
  return known >= maxBytes ? maxBytes : static_cast<std::size_t>(known) + 1;
}

// More room once the first is full (a file that grew, or one whose size the
// system does not know): twice as much, up to maxBytes.
void Grow(std::vector<uint8_t>& bytes, std::size_t maxBytes) {
  const std::size_t room = bytes.size() > maxBytes / 2 ? maxBytes : std::max<std::size_t>(bytes.size() * 2, 4096);
  bytes.resize(std::min(room, maxBytes));
}

}  // namespace

bool ReadRegularFile(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& bytes, FileKind& kind,
                     int& error) {
  bytes.clear();
  kind = KindOfFile(path, error);
  if (kind != FileKind::Regular) return false;
  std::size_t got = 0;
#ifdef _WIN32
  std::FILE* file = _wfopen(PathFromUtf8(path).c_str(), L"rb");
  if (!file) {
    error = errno ? errno : EIO;
    return false;
  }
  struct _stat64 st {};
  bytes.resize(FirstRoom(_fstat64(_fileno(file), &st) == 0 ? st.st_size : 0, maxBytes));
  bool failed = false;
  while (got < maxBytes) {
    if (got == bytes.size()) Grow(bytes, maxBytes);
    const std::size_t n = std::fread(bytes.data() + got, 1, bytes.size() - got, file);
    got += n;
    if (std::ferror(file)) {
      failed = true;
      break;
    }
    if (n == 0 || std::feof(file)) break;
  }
  error = failed ? (errno ? errno : EIO) : 0;
  std::fclose(file);
  if (failed) {
    bytes.clear();
    return false;
  }
#else
  // Opened without waiting, then examined once more: a path swapped for a
  // named pipe after the check above is refused all the same.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return false;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || (kind = KindOfMode(st.st_mode)) != FileKind::Regular) {
    error = errno;
    close(fd);
    return false;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  bytes.resize(FirstRoom(static_cast<long long>(st.st_size), maxBytes));
  while (got < maxBytes) {
    if (got == bytes.size()) Grow(bytes, maxBytes);
    const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      close(fd);
      bytes.clear();
      return false;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  close(fd);
#endif
  bytes.resize(got);
  return true;
}

std::vector<uint8_t> ReadFilePrefix(const std::string& path, std::size_t maxBytes) {
  std::vector<uint8_t> bytes;
  FileKind kind = FileKind::Missing;
  int error = 0;
  if (ReadRegularFile(path, maxBytes, bytes, kind, error)) return bytes;
  switch (kind) {
    case FileKind::Missing: Fail(CannotOpen, path, error ? error : ENOENT);
    case FileKind::Regular: Fail(CannotRead, path, error ? error : EIO);
    case FileKind::Other:
      if (error) Fail(CannotOpen, path, error);
      [[fallthrough]];
    default: FailWith(CannotOpen, path, NotAFileReason(kind));
  }
}

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
  target_ = ResolveLinks(path_);
  if (NameOf(target_).empty()) Fail(CannotWrite, target_, EISDIR);
#ifdef _WIN32
  replaceExisting_ = CheckTarget(target_);
  file_ = CreateTemporary(target_, temporary_);
#else
  TargetState old{};
  replaceExisting_ = CheckTarget(target_, old);
  file_ = CreateTemporary(target_, temporary_, replaceExisting_ ? &old : nullptr);
#endif
}

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Discard() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!temporary_.empty()) RemoveQuietly(temporary_);
  temporary_.clear();
}

void OutputFile::Write(const uint8_t* data, std::size_t count) {
  if (!file_) Fail(CannotWrite, target_, EBADF);
  if (writeFault) {
    if (const int error = writeFault(target_, written_)) Fail(CannotWrite, target_, error);
  }
  if (std::fwrite(data, 1, count, file_) != count) Fail(CannotWrite, target_, errno ? errno : EIO);
  written_ += count;
}

void OutputFile::Close() {
  if (!file_) return;
  const int flushError = FlushToDisk(file_);
  const int closeResult = std::fclose(file_);
  const int closeError = errno;
  file_ = nullptr;
  try {
    if (flushError) Fail(CannotWrite, target_, flushError);
    if (closeResult != 0) Fail(CannotWrite, target_, closeError ? closeError : EIO);
    MoveOver(temporary_, target_, replaceExisting_);
  } catch (...) {
    Discard();
    throw;
  }
  temporary_.clear();
  SyncFolder(target_);
}

void ReplaceFile(const std::string& path, const std::function<void(OutputFile&)>& write) {
  OutputFile file(path);
  write(file);
  file.Close();
}

void SetFileWriteFault(std::function<int(const std::string& path, std::size_t offset)> fault) {
  writeFault = std::move(fault);
}
