#include "MemoryFiles.h"

#include <algorithm>

namespace {

std::error_code Error(std::errc error) { return std::make_error_code(error); }

class MemoryFile final : public WritableFile {
 public:
  explicit MemoryFile(std::vector<uint8_t>& bytes) : bytes_(bytes) { bytes_.reserve(8192); }
  std::error_code Write(const uint8_t* data, std::size_t count) override {
    if (count == 1) {
      bytes_.push_back(*data);  // the settings save writes byte by byte
    } else {
      bytes_.insert(bytes_.end(), data, data + count);
    }
    return {};
  }
  std::error_code Flush() override { return {}; }
  std::error_code Sync() override { return {}; }
  std::error_code Close() override { return {}; }

 private:
  std::vector<uint8_t>& bytes_;
};

}  // namespace

std::error_code MemoryFiles::Examine(const std::string& path, bool, FileStatus& status) {
  status = {};
  status.owner = UserId();
  if (path == folder_) {
    status.kind = FileKind::Directory;
    status.mode = 0755;
  } else if (files.count(path)) {
    status.kind = FileKind::Regular;
    status.mode = 0644;
  }
  return {};
}

std::error_code MemoryFiles::ReadLink(const std::string&, std::string&) { return Error(std::errc::invalid_argument); }

std::error_code MemoryFiles::Read(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& bytes,
                                  FileKind& kind) {
  bytes.clear();
  const auto found = files.find(path);
  if (found == files.end()) {
    kind = path == folder_ ? FileKind::Directory : FileKind::Missing;
    return kind == FileKind::Missing ? Error(std::errc::no_such_file_or_directory) : std::error_code();
  }
  kind = FileKind::Regular;
  const std::size_t count = std::min(maxBytes, found->second.size());
  bytes.assign(found->second.begin(), found->second.begin() + static_cast<long>(count));
  return {};
}

std::error_code MemoryFiles::ProbeWrite(const std::string& path, FileStatus& status) {
  return Examine(path, false, status);
}

std::error_code MemoryFiles::Create(const std::string& path, const FileStatus*, std::unique_ptr<WritableFile>& file) {
  if (path.rfind(folder_ + "/", 0) != 0) return Error(std::errc::no_such_file_or_directory);
  const auto [entry, created] = files.try_emplace(path);
  if (!created) return Error(std::errc::file_exists);
  file = std::make_unique<MemoryFile>(entry->second);
  return {};
}

std::error_code MemoryFiles::Rename(const std::string& from, const std::string& to, bool) {
  const auto found = files.find(from);
  if (found == files.end()) return Error(std::errc::no_such_file_or_directory);
  std::vector<uint8_t> bytes = std::move(found->second);
  files.erase(found);
  files[to] = std::move(bytes);
  return {};
}

std::error_code MemoryFiles::Remove(const std::string& path) {
  return files.erase(path) ? std::error_code() : Error(std::errc::no_such_file_or_directory);
}

std::error_code MemoryFiles::SyncFolder(const std::string&) { return {}; }
