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

// Up to maxBytes bytes from the start of the file.
std::vector<uint8_t> ReadFilePrefix(const std::string& path, std::size_t maxBytes);

// A file written directly: created or truncated when opened, closed (and
// flushed) by Close or, silently, by the destructor.
class OutputFile {
 public:
  // Creates or truncates `path`; error texts name `shownName` (the path when
  // empty).
  explicit OutputFile(std::string path, std::string shownName = {});
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void Write(const uint8_t* data, std::size_t count);
  // Flushes to the disk and closes.
  void Close();
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::string shownName_;
  std::FILE* file_ = nullptr;
  std::size_t written_ = 0;
};

// Replaces the file at `path` with what `write` writes: the data go to a
// temporary file in the same folder, which is renamed over the old file only
// once everything is written and flushed. On any failure the temporary file
// is removed and the old file stays as it was.
void ReplaceFile(const std::string& path, const std::function<void(OutputFile&)>& write);

// Test seam: when set, consulted before each OutputFile::Write with the
// file's path and the offset the write starts at; a non-zero errno value
// makes that write fail with that reason.
void SetFileWriteFault(std::function<int(const std::string& path, std::size_t offset)> fault);
