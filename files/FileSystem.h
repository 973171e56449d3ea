#pragma once
// The file system under the settings layer's files: what reading a file and
// the safe save ask of the system, one step at a time. Paths are UTF-8; every
// step gives an empty error_code or the system's reason. By default it is
// the system's own (POSIX or Win32); UseFileSystem puts another in its place
// (a test's that fails a chosen step, the fuzzers' in memory).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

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

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // `status` of the path, the last link followed or not. A path that names
  // nothing gives no error and kind Missing.
  virtual std::error_code Examine(const std::string& path, bool followLinks, FileStatus& status) = 0;
  // The text of the symbolic link at `path`.
  virtual std::error_code ReadLink(const std::string& path, std::string& target) = 0;
  // The user the program acts as (its effective user id; 0 where the system
  // has none).
  virtual uint32_t UserId() = 0;
  // Up to maxBytes bytes from the start of the file at `path`, refusing
  // without waiting what is not a regular file (`kind` then says what it is).
  virtual std::error_code Read(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& bytes,
                               FileKind& kind) = 0;
  // Whether the existing regular file at `path` may be opened for writing,
  // never following a link and never waiting; `status` as the open found it.
  virtual std::error_code ProbeWrite(const std::string& path, FileStatus& status) = 0;
  // A new file at `path`, created exclusively (an existing name, a link
  // included, fails with file_exists) for the caller alone, then given
  // `replaced`'s owner (where the system lets it) and mode, or a new file's
  // mode when `replaced` is null, before anything is written.
  virtual std::error_code Create(const std::string& path, const FileStatus* replaced,
                                 std::unique_ptr<WritableFile>& file) = 0;
  // Puts `from` in `to`'s place in one step; `replacing` says whether `to`
  // exists.
  virtual std::error_code Rename(const std::string& from, const std::string& to, bool replacing) = 0;
  virtual std::error_code Remove(const std::string& path) = 0;
  // Makes the names in the folder (a rename into it) durable.
  virtual std::error_code SyncFolder(const std::string& folder) = 0;
};

// The file system in use.
FileSystem& Files();
// Puts `files` in the system's place until called again; nullptr puts the
// system's back. The caller keeps `files` alive while it is in use.
void UseFileSystem(FileSystem* files);
// The system's own, whichever is in use (a test's wraps it).
FileSystem& SystemFiles();
