#pragma once
// Files read and saved, through the file system in use (FileSystem.h).
// Paths are UTF-8. Every failure of the throwing ones is a FileError with a
// text that names the file and the system's reason.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FileSystem.h"

bool FileExists(const std::string& path);

// The kind of `path` (links followed) without opening it; `error` is set
// (and Other given) when the path cannot be examined.
FileKind KindOfFile(const std::string& path, int& error);

// Up to maxBytes bytes from the start of a regular file, or nothing with
// `kind` and `error` telling why: `kind` not Regular for a path that names
// no file or something else (a named pipe, a device, a folder), which is
// refused without waiting for it; otherwise `error` holds the errno value of
// the failed open or read. Never blocks on what is not a regular file.
bool ReadRegularFile(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& bytes, FileKind& kind,
                     int& error);
// The same, and `size`: the whole file's size (at least the bytes read).
bool ReadRegularFile(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& bytes, FileKind& kind,
                     int& error, uint64_t& size);

// The regular file handed to `take` piece by piece in the order of the
// file, so that a file of any size is read in little memory; reading stops
// early when `take` gives false. Refuses what ReadRegularFile refuses; false
// with `kind` and `error` telling why (a failed read: kind Regular, the
// pieces before it taken).
bool ReadRegularFileInPieces(const std::string& path, const std::function<bool(const uint8_t*, std::size_t)>& take,
                             FileKind& kind, int& error);

// Up to maxBytes bytes from the start of the file; throws FileError when the
// path is not a regular file or cannot be read.
std::vector<uint8_t> ReadFilePrefix(const std::string& path, std::size_t maxBytes);

// The file at `path` replaced safely. Opening it proves the save can be
// done before anything else happens: a link is followed only as
// ResolveSaveTarget allows, a target that is not a regular file or that the
// user may not write is refused with the system's reason, and the temporary
// file is created, with a short unpredictable name of fixed length in the
// target's folder, exclusively and never through a link, with the old file's
// permission bits (a new file's: the umask's) before anything is written.
// The messages name the path and, where a link was followed, the file it
// leads to. Close flushes it to the disk and renames it over the target, so the
// target holds either its old bytes or all the new ones; a link followed
// stays, and its target is replaced in its own folder. Destroyed without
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
  bool ReplacesExisting() const { return replaceExisting_; }
  // "crane.krn → /home/tech/cranes/crane.krn" when a link of Path() was
  // followed; empty when the file replaced is the one named.
  const std::string& LinkText() const { return linkText_; }

 private:
  void Discard();
  // The temporary file's full path, for a handler of a fatal signal.
  std::string TemporaryPath() const;

  std::string path_;
  std::string shown_;  // in the messages: the path, and the target a link leads to
  std::string linkText_;
  std::unique_ptr<Folder> folder_;  // the target's, as checked
  std::string folderPath_;
  std::string name_;       // the target's in folder_
  std::string temporary_;  // the temporary file's in folder_
  std::unique_ptr<WritableFile> file_;
  bool replaceExisting_ = false;
};

// Replaces the file at `path` with what `write` writes, as OutputFile does.
void ReplaceFile(const std::string& path, const std::function<void(OutputFile&)>& write);
