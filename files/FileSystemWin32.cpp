// The Win32 file system: CRT streams over handles created with CREATE_NEW,
// _commit, ReplaceFileW. Symbolic links are rare on Windows and are not
// reported as links: a save replaces the file the name opens. A folder is
// held by its path.
#ifdef _WIN32

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "FileSystem.h"
#include "Utf8Path.h"

namespace {

std::error_code Errno(int error) { return {error ? error : EIO, std::generic_category()}; }

// A Win32 error in the same words as on other systems where there is an
// errno value for it.
std::error_code WindowsError(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return Errno(ENOENT);
    case ERROR_ACCESS_DENIED: return Errno(EACCES);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return Errno(EEXIST);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return Errno(ENOSPC);
    case ERROR_WRITE_PROTECT: return Errno(EROFS);
    default: return {static_cast<int>(error), std::system_category()};
  }
}

std::error_code LastError() { return WindowsError(GetLastError()); }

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

class Win32File final : public WritableFile {
 public:
  explicit Win32File(std::FILE* file) : file_(file) {}
  ~Win32File() override {
    if (file_) std::fclose(file_);
  }
  std::error_code Write(const uint8_t* data, std::size_t count) override {
    if (std::fwrite(data, 1, count, file_) != count) return Errno(errno);
    return {};
  }
  std::error_code Flush() override { return std::fflush(file_) == 0 ? std::error_code() : Errno(errno); }
  std::error_code Sync() override { return _commit(_fileno(file_)) == 0 ? std::error_code() : Errno(errno); }
  std::error_code Close() override {
    std::FILE* file = file_;
    file_ = nullptr;
    return std::fclose(file) == 0 ? std::error_code() : Errno(errno);
  }

 private:
  std::FILE* file_;
};

class Win32Readable final : public ReadableFile {
 public:
  explicit Win32Readable(std::FILE* file) : file_(file) {}
  ~Win32Readable() override { std::fclose(file_); }
  std::error_code Read(uint8_t* data, std::size_t count, std::size_t& got) override {
    got = std::fread(data, 1, count, file_);
    if (got == 0 && std::ferror(file_)) return Errno(errno);
    return {};
  }
  std::error_code Size(uint64_t& size) override {
    struct _stat64 st = {};
    if (_fstat64(_fileno(file_), &st) != 0) return Errno(errno);
    size = static_cast<uint64_t>(std::max<long long>(st.st_size, 0));
    return {};
  }

 private:
  std::FILE* file_;
};

FileStatus StatusOfPath(const std::filesystem::path& path, std::error_code& ec) {
  const auto found = std::filesystem::status(path, ec);
  FileStatus status;
  status.kind = KindOfStatus(found);
  if (status.kind == FileKind::Missing) ec.clear();
  return status;
}

class Win32Folder final : public Folder {
 public:
  explicit Win32Folder(std::filesystem::path path) : path_(std::move(path)) {}

  std::error_code Status(FileStatus& status) override {
    status = {};
    status.kind = FileKind::Directory;
    return {};
  }

  std::error_code Examine(const std::string& name, FileStatus& status) override {
    std::error_code ec;
    status = StatusOfPath(In(name), ec);
    return ec;
  }

  std::error_code ReadLink(const std::string&, std::string&) override { return Errno(EINVAL); }

  std::error_code Open(const std::string& name, std::unique_ptr<Folder>& folder) override {
    std::error_code ec;
    const std::filesystem::path path = In(name);
    const FileStatus status = StatusOfPath(path, ec);
    if (ec) return ec;
    if (status.kind == FileKind::Missing) return Errno(ENOENT);
    if (status.kind != FileKind::Directory) return Errno(ENOTDIR);
    folder = std::make_unique<Win32Folder>(path);
    return {};
  }

  std::error_code ProbeWrite(const std::string& name, FileStatus& status) override {
    const HANDLE probe =
        CreateFileW(In(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) return LastError();
    CloseHandle(probe);
    status = {};
    status.kind = FileKind::Regular;
    return {};
  }

  std::error_code Create(const std::string& name, const FileStatus*, std::unique_ptr<WritableFile>& file) override {
    // CREATE_NEW fails on any existing name, a link included. ReplaceFileW
    // later gives the new file the old one's attributes and security.
    const HANDLE handle =
        CreateFileW(In(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return LastError();
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY | _O_WRONLY);
    std::FILE* stream = fd >= 0 ? _fdopen(fd, "wb") : nullptr;
    if (!stream) {
      const int error = errno;
      if (fd >= 0) {
        _close(fd);
      } else {
        CloseHandle(handle);
      }
      Remove(name);
      return Errno(error);
    }
    file = std::make_unique<Win32File>(stream);
    return {};
  }

  std::error_code Rename(const std::string& from, const std::string& to, bool replacing) override {
    const std::wstring source = In(from).wstring(), target = In(to).wstring();
    const BOOL done =
        replacing
            ? ReplaceFileW(target.c_str(), source.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
            : MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    return done ? std::error_code() : LastError();
  }

  std::error_code Remove(const std::string& name) override {
    return DeleteFileW(In(name).c_str()) ? std::error_code() : LastError();
  }

  // The rename is made durable by MOVEFILE_WRITE_THROUGH or ReplaceFileW.
  std::error_code Sync() override { return {}; }

 private:
  std::filesystem::path In(const std::string& name) const { return path_ / PathFromUtf8(name); }

  std::filesystem::path path_;
};

class Win32FileSystem final : public FileSystem {
 public:
  std::error_code Examine(const std::string& path, bool, FileStatus& status) override {
    std::error_code ec;
    status = StatusOfPath(PathFromUtf8(path), ec);
    return ec;
  }

  std::error_code SameFile(const std::string& a, const std::string& b, bool& same) override {
    std::error_code ec;
    same = std::filesystem::equivalent(PathFromUtf8(a), PathFromUtf8(b), ec) && !ec;
    return {};
  }

  uint32_t UserId() override { return 0; }

  std::error_code OpenToRead(const std::string& path, std::unique_ptr<ReadableFile>& file, FileKind& kind) override {
    std::error_code ec;
    kind = StatusOfPath(PathFromUtf8(path), ec).kind;
    if (ec) kind = FileKind::Other;
    if (ec || kind != FileKind::Regular) return ec;
    std::FILE* stream = _wfopen(PathFromUtf8(path).c_str(), L"rbN");
    if (!stream) return Errno(errno);
    file = std::make_unique<Win32Readable>(stream);
    return {};
  }

  std::error_code OpenToAppend(const std::string& path, std::unique_ptr<WritableFile>& file, FileKind& kind) override {
    std::error_code ec;
    kind = StatusOfPath(PathFromUtf8(path), ec).kind;
    if (ec) kind = FileKind::Other;
    if (ec || (kind != FileKind::Regular && kind != FileKind::Missing)) return ec;
    std::FILE* stream = _wfopen(PathFromUtf8(path).c_str(), L"abN");
    if (!stream) return Errno(errno);
    kind = FileKind::Regular;
    file = std::make_unique<Win32File>(stream);
    return {};
  }

  std::error_code OpenStart(const std::string& path, std::unique_ptr<Folder>& folder, std::size_t& root,
                            std::string& absolute) override {
    const std::filesystem::path whole = PathFromUtf8(path);
    std::error_code ec;
    std::filesystem::path start = whole.root_path();
    root = Utf8Of(start).size();
    if (start.empty()) start = std::filesystem::current_path(ec);
    if (ec) return ec;
    absolute = Utf8Of(start);
    folder = std::make_unique<Win32Folder>(start);
    return {};
  }
};

}  // namespace

FileSystem& SystemFiles() {
  static Win32FileSystem files;
  return files;
}

#endif
