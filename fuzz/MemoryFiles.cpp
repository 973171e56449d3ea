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

class MemoryReadable final : public ReadableFile {
 public:
  explicit MemoryReadable(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  std::error_code Read(uint8_t* data, std::size_t count, std::size_t& got) override {
    got = std::min(count, bytes_.size() - at_);
    std::copy_n(bytes_.begin() + static_cast<long>(at_), got, data);
    at_ += got;
    return {};
  }
  std::error_code Size(uint64_t& size) override {
    size = bytes_.size();
    return {};
  }

 private:
  const std::vector<uint8_t>& bytes_;
  std::size_t at_ = 0;
};

// A folder on the way to the files' folder, or that folder itself.
class MemoryFolder final : public Folder {
 public:
  MemoryFolder(MemoryFiles& files, std::string path) : files_(files), path_(std::move(path)) {}

  std::error_code Status(FileStatus& status) override { return files_.Examine(path_, false, status); }
  std::error_code Examine(const std::string& name, FileStatus& status) override {
    return files_.Examine(In(name), false, status);
  }
  std::error_code ReadLink(const std::string&, std::string&) override { return Error(std::errc::invalid_argument); }
  std::error_code Open(const std::string& name, std::unique_ptr<Folder>& folder) override {
    FileStatus status;
    files_.Examine(In(name), false, status);
    if (status.kind != FileKind::Directory) return Error(std::errc::no_such_file_or_directory);
    folder = std::make_unique<MemoryFolder>(files_, In(name));
    return {};
  }
  std::error_code ProbeWrite(const std::string& name, FileStatus& status) override {
    return files_.Examine(In(name), false, status);
  }
  std::error_code Create(const std::string& name, const FileStatus*, std::unique_ptr<WritableFile>& file) override {
    if (path_ != files_.Folder()) return Error(std::errc::no_such_file_or_directory);
    const auto [entry, created] = files_.files.try_emplace(In(name));
    if (!created) return Error(std::errc::file_exists);
    file = std::make_unique<MemoryFile>(entry->second);
    return {};
  }
  std::error_code Rename(const std::string& from, const std::string& to, bool) override {
    const auto found = files_.files.find(In(from));
    if (found == files_.files.end()) return Error(std::errc::no_such_file_or_directory);
    std::vector<uint8_t> bytes = std::move(found->second);
    files_.files.erase(found);
    files_.files[In(to)] = std::move(bytes);
    return {};
  }
  std::error_code Remove(const std::string& name) override {
    return files_.files.erase(In(name)) ? std::error_code() : Error(std::errc::no_such_file_or_directory);
  }
  std::error_code Sync() override { return {}; }

 private:
  std::string In(const std::string& name) const { return path_ == "/" ? "/" + name : path_ + "/" + name; }

  MemoryFiles& files_;
  std::string path_;
};

}  // namespace

std::error_code MemoryFiles::Examine(const std::string& path, bool, FileStatus& status) {
  status = {};
  status.owner = UserId();
  if (path == folder_ || path == "/" || folder_.rfind(path + "/", 0) == 0) {
    status.kind = FileKind::Directory;
    status.mode = 0755;
  } else if (files.count(path)) {
    status.kind = FileKind::Regular;
    status.mode = 0644;
  }
  return {};
}

std::error_code MemoryFiles::SameFile(const std::string& a, const std::string& b, bool& same) {
  same = a == b && files.count(a);
  return {};
}

std::error_code MemoryFiles::OpenToRead(const std::string& path, std::unique_ptr<ReadableFile>& file, FileKind& kind) {
  FileStatus status;
  Examine(path, true, status);
  kind = status.kind;
  if (kind == FileKind::Missing) return Error(std::errc::no_such_file_or_directory);
  if (kind == FileKind::Regular) file = std::make_unique<MemoryReadable>(files[path]);
  return {};
}

std::error_code MemoryFiles::OpenToAppend(const std::string&, std::unique_ptr<WritableFile>&, FileKind& kind) {
  kind = FileKind::Other;
  return Error(std::errc::read_only_file_system);
}

std::error_code MemoryFiles::OpenStart(const std::string& path, std::unique_ptr<::Folder>& folder, std::size_t& root,
                                       std::string& absolute) {
  root = 0;
  while (root < path.size() && path[root] == '/') ++root;
  absolute = root ? "/" : folder_;
  folder = std::make_unique<MemoryFolder>(*this, absolute);
  return {};
}
