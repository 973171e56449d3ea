#pragma once
// A file system in memory for the fuzzers (installed with UseFileSystem):
// regular files in one folder, no links, every step succeeding, nothing on
// the disk.
#include <map>
#include <string>
#include <vector>

#include "FileSystem.h"

class MemoryFiles final : public FileSystem {
 public:
  explicit MemoryFiles(std::string folder) : folder_(std::move(folder)) {}

  const std::string& Folder() const { return folder_; }
  // The files by path.
  std::map<std::string, std::vector<uint8_t>> files;

  std::error_code Examine(const std::string& path, bool followLinks, FileStatus& status) override;
  std::error_code SameFile(const std::string& a, const std::string& b, bool& same) override;
  uint32_t UserId() override { return 1000; }
  std::error_code OpenToRead(const std::string& path, std::unique_ptr<ReadableFile>& file, FileKind& kind) override;
  std::error_code OpenToAppend(const std::string& path, std::unique_ptr<WritableFile>& file, FileKind& kind) override;
  std::error_code OpenStart(const std::string& path, std::unique_ptr<::Folder>& folder, std::size_t& root,
                            std::string& absolute) override;

 private:
  std::string folder_;
};
