#pragma once
// Binary files of the settings layer. Paths are UTF-8. Every failure throws
// FileError with a text that names the file and the system's reason.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

bool FileExists(const std::string& path);

// What a path names, links followed.
enum class FileKind { Missing, Regular, Directory, Fifo, Device, Socket, Other };

// The kind of `path` without opening it; `error` is set (and Other given)
// when the path cannot be examined.
FileKind KindOfFile(const std::string& path, int& error);

// Up to maxBytes bytes from the start of a regular file, or nothing with
// `kind` and `error` telling why: `kind` not Regular for a path that names
// no file or something else (a named pipe, a device, a folder), which is
// refused without waiting for it; otherwise `error` holds the errno value of
// the failed open or read. Never blocks on what is not a regular file.
bool ReadRegularFile(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& bytes, FileKind& kind,
                     int& error);

// Up to maxBytes bytes from the start of the file; throws FileError when the
// path is not a regular file or cannot be read.
std::vector<uint8_t> ReadFilePrefix(const std::string& path, std::size_t maxBytes);

// The file at `path` replaced safely. The data go to a new temporary file
// with a unique, unpredictable name in the target's folder, created
// exclusively (never through a link); Close flushes it to the disk and
// renames it over the target, so the target holds either its old bytes or
// all the new ones. A target that is a symbolic link is replaced through the
// link: the link stays and its target is replaced in its own folder. The new
// file keeps the old one's permission bits (a new file gets the umask's).
// A target the user may not write, or that is not a regular file, is refused
// with the system's reason before anything is written. Destroyed without
// Close, the temporary file is removed and the target stays as it was.
class OutputFile {
 public:
  explicit OutputFile(std::string path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void Write(const uint8_t* data, std::size_t count);
  // Flushes to the disk and puts the file in the target's place.
  void Close();
  const std::string& Path() const { return path_; }

 private:
  void Discard();

  std::string path_;       // as given
  std::string target_;     // the file replaced: path_ with links resolved
  std::string temporary_;  // beside target_
  std::FILE* file_ = nullptr;
  std::size_t written_ = 0;
  bool replaceExisting_ = false;
};

// Replaces the file at `path` with what `write` writes, as OutputFile does.
void ReplaceFile(const std::string& path, const std::function<void(OutputFile&)>& write);

// Test seam: when set, consulted before each OutputFile::Write with the
// file's path and the offset the write starts at; a non-zero errno value
// makes that write fail with that reason.
void SetFileWriteFault(std::function<int(const std::string& path, std::size_t offset)> fault);
