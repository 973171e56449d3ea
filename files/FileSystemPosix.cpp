// The POSIX file system: stdio buffering over descriptors, fsync, rename.
#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "FileSystem.h"

namespace {

std::error_code Errno(int error) { return {error ? error : EIO, std::generic_category()}; }
std::error_code LastErrno() { return Errno(errno); }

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

class PosixFileSystem final : public FileSystem {
 public:
  std::error_code Examine(const std::string& path, bool followLinks, FileStatus& status) override {
    struct stat st = {};
    if ((followLinks ? stat(path.c_str(), &st) : lstat(path.c_str(), &st)) != 0) {
      status = {};
      if (errno == ENOENT || errno == ENOTDIR) return {};
      return LastErrno();
    }
    status = StatusOf(st);
    return {};
  }

  std::error_code ReadLink(const std::string& path, std::string& target) override {
    std::string text(256, '\0');
    while (true) {
      const ssize_t got = readlink(path.c_str(), text.data(), text.size());
      if (got < 0) return LastErrno();
      if (static_cast<std::size_t>(got) < text.size()) {
        text.resize(static_cast<std::size_t>(got));
        target = text;
        return {};
      }
      text.resize(text.size() * 2);
    }
  }

  uint32_t UserId() override { return geteuid(); }

  std::error_code Read(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& bytes,
                       FileKind& kind) override;

  std::error_code ProbeWrite(const std::string& path, FileStatus& status) override {
    const int probe = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (probe < 0) return LastErrno();
    struct stat st = {};
    const bool examined = fstat(probe, &st) == 0;
    const int error = errno;
    close(probe);
    if (!examined) return Errno(error);
    status = StatusOf(st);
    return {};
  }

  std::error_code Create(const std::string& path, const FileStatus* replaced,
                         std::unique_ptr<WritableFile>& file) override {
    // Created for the saver alone, so nobody else can open it before it has
    // its final mode: the old file's bits, or what a new file gets.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return LastErrno();
    int error = 0;
    if (replaced && fchown(fd, replaced->owner, replaced->group) != 0) {
      // only root keeps another's ownership; anyone else owns the new file
    }
    if (fchmod(fd, replaced ? static_cast<mode_t>(replaced->mode) : NewFileMode()) != 0) error = errno;
    std::FILE* stream = error ? nullptr : fdopen(fd, "wb");
    if (!stream) {
      if (!error) error = errno;
      close(fd);
      unlink(path.c_str());
      return Errno(error);
    }
    file = std::make_unique<PosixFile>(stream);
    return {};
  }

  std::error_code Rename(const std::string& from, const std::string& to, bool) override {
    return rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : LastErrno();
  }

  std::error_code Remove(const std::string& path) override {
    return unlink(path.c_str()) == 0 ? std::error_code() : LastErrno();
  }

  std::error_code SyncFolder(const std::string& folder) override {
    // A folder the user may not open for reading cannot be synced by anyone
    // but root; the rename stands all the same.
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {};
    const bool synced = fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    const int error = errno;
    close(fd);
    return synced ? std::error_code() : Errno(error);
  }
};

// Room for the bytes of a file the system says holds `size`: one more, so
// that a file grown since is noticed, but never beyond maxBytes.
std::size_t FirstRoom(off_t size, std::size_t maxBytes) {
  const auto known = static_cast<unsigned long long>(std::max<off_t>(size, 0));
  return known >= maxBytes ? maxBytes : static_cast<std::size_t>(known) + 1;
}

// More room once the first is full (a file that grew, or one whose size the
// system does not know): twice as much, up to maxBytes.
void Grow(std::vector<uint8_t>& bytes, std::size_t maxBytes) {
  const std::size_t room = bytes.size() > maxBytes / 2 ? maxBytes : std::max<std::size_t>(bytes.size() * 2, 4096);
  bytes.resize(std::min(room, maxBytes));
}

std::error_code PosixFileSystem::Read(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& bytes,
                                      FileKind& kind) {
  bytes.clear();
  // Examined before it is opened, so that no device is opened (a serial
  // port's lines change on opening); opened without waiting and examined
  // once more, so that a path swapped for a named pipe since is refused too.
  struct stat st = {};
  if (stat(path.c_str(), &st) != 0) {
    kind = errno == ENOENT || errno == ENOTDIR ? FileKind::Missing : FileKind::Other;
    return LastErrno();
  }
  kind = KindOfMode(st.st_mode);
  if (kind != FileKind::Regular) return {};
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    kind = errno == ENOENT || errno == ENOTDIR ? FileKind::Missing : FileKind::Other;
    return LastErrno();
  }
  if (fstat(fd, &st) != 0) {
    const int error = errno;
    close(fd);
    kind = FileKind::Other;
    return Errno(error);
  }
  kind = KindOfMode(st.st_mode);
  if (kind != FileKind::Regular) {
    close(fd);
    return {};
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  bytes.resize(FirstRoom(st.st_size, maxBytes));
  std::size_t got = 0;
  while (got < maxBytes) {
    if (got == bytes.size()) Grow(bytes, maxBytes);
    const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      close(fd);
      bytes.clear();
      return Errno(error);
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  bytes.resize(got);
  return {};
}

}  // namespace

FileSystem& SystemFiles() {
  static PosixFileSystem files;
  return files;
}

#endif
