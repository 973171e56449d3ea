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
  std::error_code ReadLink(const std::string& path, std::string& target) override;
  uint32_t UserId() override { return 1000; }
  std::error_code Read(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& bytes,
                       FileKind& kind) override;
  std::error_code ProbeWrite(const std::string& path, FileStatus& status) override;
  std::error_code Create(const std::string& path, const FileStatus* replaced,
                         std::unique_ptr<WritableFile>& file) override;
  std::error_code Rename(const std::string& from, const std::string& to, bool replacing) override;
  std::error_code Remove(const std::string& path) override;
  std::error_code SyncFolder(const std::string& folder) override;

 private:
  std::string folder_;
};
