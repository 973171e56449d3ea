#pragma once
// The file system under every file the program reads or writes, one step at
// a time. Paths and names are UTF-8; every step gives an empty error_code or
// the system's reason. By default it is the system's own (POSIX or Win32);
// UseFileSystem puts another in its place (a test's that fails a chosen
// step, the fuzzers' in memory).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <system_error>

// What a path names.
enum class FileKind { Missing, Regular, Directory, Fifo, Device, Socket, Other };

struct FileStatus {
  FileKind kind = FileKind::Missing;
  bool link = false;   // examined without following links: a symbolic link
  uint32_t owner = 0;  // user and group ids (0 where the system has none)
  uint32_t group = 0;
  uint32_t mode = 0;  // permission bits with set-id and sticky bits (07777)
};

// A new file being written. Close is called once, last, and closes the file
// even when it fails; a file destroyed without Close is closed quietly.
class WritableFile {
 public:
  virtual ~WritableFile() = default;
  virtual std::error_code Write(const uint8_t* data, std::size_t count) = 0;
  virtual std::error_code Flush() = 0;  // what is buffered, to the system
  virtual std::error_code Sync() = 0;   // what the system holds, to the disk
  virtual std::error_code Close() = 0;
};

// A regular file open for reading.
class ReadableFile {
 public:
  virtual ~ReadableFile() = default;
  // Up to `count` bytes into `data`; `got` 0 at the end of the file.
  virtual std::error_code Read(uint8_t* data, std::size_t count, std::size_t& got) = 0;
  // The file's size as the system knows it now.
  virtual std::error_code Size(uint64_t& size) = 0;
};

// An open folder. Its steps take a name in it (never a path), so what they
// reach stays in this folder even when its path is given another folder
// after it was opened.
class Folder {
 public:
  virtual ~Folder() = default;
  // The folder itself.
  virtual std::error_code Status(FileStatus& status) = 0;
  // What `name` is, a link not followed. A name that is missing gives no
  // error and kind Missing.
  virtual std::error_code Examine(const std::string& name, FileStatus& status) = 0;
  // The text of the symbolic link `name`.
  virtual std::error_code ReadLink(const std::string& name, std::string& target) = 0;
  // The folder `name` ("..": the one above), never opened through a link.
  virtual std::error_code Open(const std::string& name, std::unique_ptr<Folder>& folder) = 0;
  // Whether the existing regular file `name` may be opened for writing,
  // never following a link and never waiting; `status` as the open found it.
  virtual std::error_code ProbeWrite(const std::string& name, FileStatus& status) = 0;
  // A new file `name`, created exclusively (an existing name, a link
  // included, fails with file_exists) for the caller alone, then given
  // `replaced`'s owner (where the system lets it) and permission bits
  // (never its set-id or sticky bits), or a new file's mode when `replaced`
  // is null, before anything is written.
  virtual std::error_code Create(const std::string& name, const FileStatus* replaced,
                                 std::unique_ptr<WritableFile>& file) = 0;
  // Puts `from` in `to`'s place in one step; `replacing` says whether `to`
  // exists.
  virtual std::error_code Rename(const std::string& from, const std::string& to, bool replacing) = 0;
  virtual std::error_code Remove(const std::string& name) = 0;
  // Makes the names in the folder (a rename into it) durable.
  virtual std::error_code Sync() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // `status` of the path, the last link followed or not. A path that names
  // nothing gives no error and kind Missing.
  virtual std::error_code Examine(const std::string& path, bool followLinks, FileStatus& status) = 0;
  // Whether the two paths name the same file (false when either is missing).
  virtual std::error_code SameFile(const std::string& a, const std::string& b, bool& same) = 0;
  // The user the program acts as (its effective user id; 0 where the system
  // has none).
  virtual uint32_t UserId() = 0;
  // The regular file at `path` opened for reading, refusing without waiting
  // (and without opening a device) what is not a regular file: `kind` then
  // says what it is, and no file is given.
  virtual std::error_code OpenToRead(const std::string& path, std::unique_ptr<ReadableFile>& file, FileKind& kind) = 0;
  // The regular file at `path` opened for appending, created when missing,
  // never waiting, never opening a device and never inherited by a program
  // started later; what is not a regular file is refused as by OpenToRead.
  virtual std::error_code OpenToAppend(const std::string& path, std::unique_ptr<WritableFile>& file,
                                       FileKind& kind) = 0;
  // The folder a path starts from: its root when the path has one (`root`
  // then says how many of its bytes name it), the working folder otherwise
  // (`root` 0). `absolute` is that folder's own path.
  virtual std::error_code OpenStart(const std::string& path, std::unique_ptr<Folder>& folder, std::size_t& root,
                                    std::string& absolute) = 0;
};

// The file system in use.
FileSystem& Files();
// Puts `files` in the system's place until called again; nullptr puts the
// system's back. The caller keeps `files` alive while it is in use.
void UseFileSystem(FileSystem* files);
// The system's own, whichever is in use (a test's wraps it).
FileSystem& SystemFiles();
