// The Win32 file system: CRT streams over handles created with CREATE_NEW,
// _commit, ReplaceFileW. Symbolic links are rare on Windows and are not
// reported as links: a save replaces the file the name opens.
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

namespace {

std::filesystem::path PathFromUtf8(const std::string& path) {
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
}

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

class Win32FileSystem final : public FileSystem {
 public:
  std::error_code Examine(const std::string& path, bool, FileStatus& status) override {
    std::error_code ec;
    const auto found = std::filesystem::status(PathFromUtf8(path), ec);
    status = {};
    status.kind = KindOfStatus(found);
    if (status.kind == FileKind::Missing) return {};
    return ec;
  }

  std::error_code ReadLink(const std::string&, std::string&) override { return Errno(EINVAL); }

  uint32_t UserId() override { return 0; }

  std::error_code Read(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& bytes,
                       FileKind& kind) override {
    bytes.clear();
    FileStatus status;
    if (const auto ec = Examine(path, true, status)) {
      kind = FileKind::Other;
      return ec;
    }
    kind = status.kind;
    if (kind != FileKind::Regular) return {};
    std::FILE* file = _wfopen(PathFromUtf8(path).c_str(), L"rb");
    if (!file) return Errno(errno);
    struct _stat64 st = {};
    const long long size = _fstat64(_fileno(file), &st) == 0 ? st.st_size : 0;
    const auto known = static_cast<unsigned long long>(std::max(size, 0LL));
    bytes.resize(known >= maxBytes ? maxBytes : static_cast<std::size_t>(known) + 1);
    std::size_t got = 0;
    while (got < maxBytes) {
      if (got == bytes.size()) bytes.resize(std::min(std::max<std::size_t>(bytes.size() * 2, 4096), maxBytes));
      const std::size_t n = std::fread(bytes.data() + got, 1, bytes.size() - got, file);
      got += n;
      if (std::ferror(file)) {
        const int error = errno;
        std::fclose(file);
        bytes.clear();
        return Errno(error);
      }
      if (n == 0 || std::feof(file)) break;
    }
    std::fclose(file);
    bytes.resize(got);
    return {};
  }

  std::error_code ProbeWrite(const std::string& path, FileStatus& status) override {
    const HANDLE probe =
        CreateFileW(PathFromUtf8(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE) return LastError();
    CloseHandle(probe);
    status = {};
    status.kind = FileKind::Regular;
    return {};
  }

  std::error_code Create(const std::string& path, const FileStatus*, std::unique_ptr<WritableFile>& file) override {
    // CREATE_NEW fails on any existing name, a link included. ReplaceFileW
    // later gives the new file the old one's attributes and security.
    const HANDLE handle =
        CreateFileW(PathFromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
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
      Remove(path);
      return Errno(error);
    }
    file = std::make_unique<Win32File>(stream);
    return {};
  }

  std::error_code Rename(const std::string& from, const std::string& to, bool replacing) override {
    const std::wstring source = PathFromUtf8(from).wstring(), target = PathFromUtf8(to).wstring();
    const BOOL done =
        replacing
            ? ReplaceFileW(target.c_str(), source.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
            : MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    return done ? std::error_code() : LastError();
  }

  std::error_code Remove(const std::string& path) override {
    return DeleteFileW(PathFromUtf8(path).c_str()) ? std::error_code() : LastError();
  }

  // The rename is made durable by MOVEFILE_WRITE_THROUGH or ReplaceFileW.
  std::error_code SyncFolder(const std::string&) override { return {}; }
};

}  // namespace

FileSystem& SystemFiles() {
  static Win32FileSystem files;
  return files;
}

#endif
