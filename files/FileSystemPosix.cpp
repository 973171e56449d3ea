// The POSIX file system: descriptors, stdio buffering for writes, the *at
// calls inside open folders, fsync.
#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

#include "FileSystem.h"

namespace {

#ifdef O_PATH
// A folder held to look names up in, not to read: needs no read right.
constexpr int FolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int FolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

std::error_code Errno(int error) { return {error ? error : EIO, std::generic_category()}; }
std::error_code LastErrno() { return Errno(errno); }
bool NamesNothing(int error) { return error == ENOENT || error == ENOTDIR; }

FileKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::Regular;
  if (S_ISDIR(mode)) return FileKind::Directory;
  if (S_ISFIFO(mode)) return FileKind::Fifo;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::Device;
  if (S_ISSOCK(mode)) return FileKind::Socket;
  return FileKind::Other;
}

FileStatus StatusOf(const struct stat& st) {
  return {KindOfMode(st.st_mode), S_ISLNK(st.st_mode), st.st_uid, st.st_gid, static_cast<uint32_t>(st.st_mode & 07777)};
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

class PosixFile final : public WritableFile {
 public:
  explicit PosixFile(std::FILE* file) : file_(file) {}
  ~PosixFile() override {
    if (file_) std::fclose(file_);
  }
  std::error_code Write(const uint8_t* data, std::size_t count) override {
    if (std::fwrite(data, 1, count, file_) != count) return LastErrno();
    return {};
  }
  std::error_code Flush() override { return std::fflush(file_) == 0 ? std::error_code() : LastErrno(); }
  std::error_code Sync() override {
    // A file system that cannot sync (EINVAL) or is read-only holds what it holds.
    if (fsync(fileno(file_)) != 0 && errno != EINVAL && errno != EROFS) return LastErrno();
    return {};
  }
  std::error_code Close() override {
    std::FILE* file = file_;
    file_ = nullptr;
    return std::fclose(file) == 0 ? std::error_code() : LastErrno();
  }

 private:
  std::FILE* file_;
};

class PosixReadable final : public ReadableFile {
 public:
  explicit PosixReadable(int fd) : fd_(fd) {}
  ~PosixReadable() override { close(fd_); }
  std::error_code Read(uint8_t* data, std::size_t count, std::size_t& got) override {
    while (true) {
      const ssize_t n = read(fd_, data, count);
      if (n >= 0) return got = static_cast<std::size_t>(n), std::error_code();
      if (errno != EINTR) return got = 0, LastErrno();
    }
  }
  std::error_code Size(uint64_t& size) override {
    struct stat st = {};
    if (fstat(fd_, &st) != 0) return LastErrno();
    size = static_cast<uint64_t>(st.st_size < 0 ? 0 : st.st_size);
    return {};
  }

 private:
  int fd_;
};

// A descriptor opened without waiting, kept only when it is a regular file
// (a path swapped for a named pipe or a device since it was examined is
// refused as well), then made to wait as a file does. -1 with `kind` and
// the error otherwise.
int KeepRegular(int fd, FileKind& kind, std::error_code& error) {
  if (fd < 0) {
    kind = NamesNothing(errno) ? FileKind::Missing : FileKind::Other;
    error = LastErrno();
    return -1;
  }
  struct stat st = {};
  if (fstat(fd, &st) != 0) {
    error = LastErrno();
    kind = FileKind::Other;
  } else {
    kind = KindOfMode(st.st_mode);
  }
  if (error || kind != FileKind::Regular) {
    close(fd);
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Examined before it is opened, so that no device is opened (a serial
// port's lines change on opening). False, with `kind` and the error, for
// what exists and is no regular file or cannot be examined.
bool MayOpen(const std::string& path, bool missingAllowed, FileKind& kind, std::error_code& error) {
  struct stat st = {};
  if (stat(path.c_str(), &st) != 0) {
    kind = NamesNothing(errno) ? FileKind::Missing : FileKind::Other;
    error = LastErrno();
    return missingAllowed && errno == ENOENT;
  }
  kind = KindOfMode(st.st_mode);
  return kind == FileKind::Regular;
}

class PosixFolder final : public Folder {
 public:
  explicit PosixFolder(int fd) : fd_(fd) {}
  ~PosixFolder() override { close(fd_); }

  std::error_code Status(FileStatus& status) override {
    struct stat st = {};
    if (fstat(fd_, &st) != 0) return LastErrno();
    status = StatusOf(st);
    return {};
  }

  std::error_code Examine(const std::string& name, FileStatus& status) override {
    struct stat st = {};
    status = {};
    if (fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
      return NamesNothing(errno) ? std::error_code() : LastErrno();
    status = StatusOf(st);
    return {};
  }

  std::error_code ReadLink(const std::string& name, std::string& target) override {
    std::string text(256, '\0');
    while (true) {
      const ssize_t got = readlinkat(fd_, name.c_str(), text.data(), text.size());
      if (got < 0) return LastErrno();
      if (static_cast<std::size_t>(got) < text.size()) {
        text.resize(static_cast<std::size_t>(got));
        target = text;
        return {};
      }
      text.resize(text.size() * 2);
    }
  }

  std::error_code Open(const std::string& name, std::unique_ptr<Folder>& folder) override {
    const int fd = openat(fd_, name.c_str(), FolderFlags | O_NOFOLLOW);
    if (fd < 0) return LastErrno();
    struct stat st = {};
    if (fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode)) {
      close(fd);
      return Errno(ENOTDIR);
    }
    folder = std::make_unique<PosixFolder>(fd);
    return {};
  }

  std::error_code ProbeWrite(const std::string& name, FileStatus& status) override {
    const int probe = openat(fd_, name.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (probe < 0) return LastErrno();
    struct stat st = {};
    const bool examined = fstat(probe, &st) == 0;
    const int error = errno;
    close(probe);
    if (!examined) return Errno(error);
    status = StatusOf(st);
    return {};
  }

  std::error_code Create(const std::string& name, const FileStatus* replaced,
                         std::unique_ptr<WritableFile>& file) override {
    // Created for the saver alone, so nobody else can open it before it has
    // its final mode: the old file's permission bits, or a new file's.
    const int fd = openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return LastErrno();
    int error = 0;
    if (replaced && fchown(fd, replaced->owner, replaced->group) != 0) {
      // only root keeps another's ownership; anyone else owns the new file
    }
    const mode_t mode = replaced ? static_cast<mode_t>(replaced->mode & 0777) : NewFileMode();
    if (fchmod(fd, mode) != 0) error = errno;
    std::FILE* stream = error ? nullptr : fdopen(fd, "wb");
    if (!stream) {
      if (!error) error = errno;
      close(fd);
      unlinkat(fd_, name.c_str(), 0);
      return Errno(error);
    }
    file = std::make_unique<PosixFile>(stream);
    return {};
  }

  std::error_code Rename(const std::string& from, const std::string& to, bool) override {
    return renameat(fd_, from.c_str(), fd_, to.c_str()) == 0 ? std::error_code() : LastErrno();
  }

  std::error_code Remove(const std::string& name) override {
    return unlinkat(fd_, name.c_str(), 0) == 0 ? std::error_code() : LastErrno();
  }

  std::error_code Sync() override {
    // A folder the user may not open for reading cannot be synced by anyone
    // but root; the rename stands all the same.
    const int fd = openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {};
    const bool synced = fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    const int error = errno;
    close(fd);
    return synced ? std::error_code() : Errno(error);
  }

 private:
  int fd_;
};

std::string WorkingFolder() {
  std::string text(PATH_MAX, '\0');
  if (!getcwd(text.data(), text.size())) return ".";
  text.resize(text.find('\0'));
  return text;
}

class PosixFileSystem final : public FileSystem {
 public:
  std::error_code Examine(const std::string& path, bool followLinks, FileStatus& status) override {
    struct stat st = {};
    if ((followLinks ? stat(path.c_str(), &st) : lstat(path.c_str(), &st)) != 0) {
      status = {};
      if (NamesNothing(errno)) return {};
      return LastErrno();
    }
    status = StatusOf(st);
    return {};
  }

  std::error_code SameFile(const std::string& a, const std::string& b, bool& same) override {
    struct stat first = {}, second = {};
    same = false;
    if (stat(a.c_str(), &first) != 0 || stat(b.c_str(), &second) != 0) {
      return NamesNothing(errno) ? std::error_code() : LastErrno();
    }
    same = first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    return {};
  }

  uint32_t UserId() override { return geteuid(); }

  std::error_code OpenToRead(const std::string& path, std::unique_ptr<ReadableFile>& file, FileKind& kind) override {
    std::error_code error;
    if (!MayOpen(path, false, kind, error)) return error;
    const int fd = KeepRegular(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC), kind, error);
    if (fd >= 0) file = std::make_unique<PosixReadable>(fd);
    return error;
  }

  std::error_code OpenToAppend(const std::string& path, std::unique_ptr<WritableFile>& file, FileKind& kind) override {
    std::error_code error;
    if (!MayOpen(path, true, kind, error)) return error;
    error = {};
    // Without waiting: a named pipe put in its place since has no reader to
    // wait for (it fails) or is refused below.
    const int fd = KeepRegular(
        open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666), kind, error);
    if (fd < 0) return error;
    std::FILE* stream = fdopen(fd, "ab");
    if (!stream) {
      error = LastErrno();
      close(fd);
      return error;
    }
    file = std::make_unique<PosixFile>(stream);
    return {};
  }

  std::error_code OpenStart(const std::string& path, std::unique_ptr<Folder>& folder, std::size_t& root,
                            std::string& absolute) override {
    root = 0;
    while (root < path.size() && path[root] == '/') ++root;
    const int fd = open(root ? "/" : ".", FolderFlags);
    if (fd < 0) return LastErrno();
    folder = std::make_unique<PosixFolder>(fd);
    absolute = root ? "/" : WorkingFolder();
    return {};
  }
};

}  // namespace

FileSystem& SystemFiles() {
  static PosixFileSystem files;
  return files;
}

#endif
