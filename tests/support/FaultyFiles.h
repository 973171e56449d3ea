#pragma once
// The system's file system with one step of the safe save made to fail, and
// a hook run just before each new file is created. Installed for its
// lifetime. Header only: it needs the settings layer, which the harness
// itself does not link.
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <system_error>

#include "FileSystem.h"

enum class SaveStep { None, Create, Write, Flush, Sync, Close, Rename, SyncFolder };

class FaultyFiles final : public FileSystem {
 public:
  // `failing` fails with `error`: for Write, the write that ends the file
  // (the one that reaches `fileSize` bytes written), for the other steps the
  // first time they are taken.
  FaultyFiles(SaveStep failing, std::error_code error, std::size_t fileSize = 0)
      : failing_(failing), error_(error), fileSize_(fileSize) {
    UseFileSystem(this);
  }
  ~FaultyFiles() override { UseFileSystem(nullptr); }
  FaultyFiles(const FaultyFiles&) = delete;
  FaultyFiles& operator=(const FaultyFiles&) = delete;

  // Runs with the path before each Create reaches the system.
  std::function<void(const std::string& path)> beforeCreate;
  int creates = 0;

  std::error_code Examine(const std::string& path, bool followLinks, FileStatus& status) override {
    return system_.Examine(path, followLinks, status);
  }
  std::error_code ReadLink(const std::string& path, std::string& target) override {
    return system_.ReadLink(path, target);
  }
  uint32_t UserId() override { return system_.UserId(); }
  std::error_code Read(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& bytes,
                       FileKind& kind) override {
    return system_.Read(path, maxBytes, bytes, kind);
  }
  std::error_code ProbeWrite(const std::string& path, FileStatus& status) override {
    return system_.ProbeWrite(path, status);
  }
  std::error_code Create(const std::string& path, const FileStatus* replaced,
                         std::unique_ptr<WritableFile>& file) override {
    ++creates;
    if (beforeCreate) beforeCreate(path);
    if (Fails(SaveStep::Create)) return error_;
    std::unique_ptr<WritableFile> real;
    if (const auto ec = system_.Create(path, replaced, real)) return ec;
    file = std::make_unique<File>(*this, std::move(real));
    return {};
  }
  std::error_code Rename(const std::string& from, const std::string& to, bool replacing) override {
    return Fails(SaveStep::Rename) ? error_ : system_.Rename(from, to, replacing);
  }
  std::error_code Remove(const std::string& path) override { return system_.Remove(path); }
  std::error_code SyncFolder(const std::string& folder) override {
    return Fails(SaveStep::SyncFolder) ? error_ : system_.SyncFolder(folder);
  }

 private:
  class File final : public WritableFile {
   public:
    File(FaultyFiles& files, std::unique_ptr<WritableFile> real) : files_(files), real_(std::move(real)) {}
    std::error_code Write(const uint8_t* data, std::size_t count) override {
      written_ += count;
      if (written_ >= files_.fileSize_ && files_.Fails(SaveStep::Write)) return files_.error_;
      return real_->Write(data, count);
    }
    std::error_code Flush() override { return files_.Fails(SaveStep::Flush) ? files_.error_ : real_->Flush(); }
    std::error_code Sync() override { return files_.Fails(SaveStep::Sync) ? files_.error_ : real_->Sync(); }
    std::error_code Close() override {
      const std::error_code closed = real_->Close();  // closed in any case
      return files_.Fails(SaveStep::Close) ? files_.error_ : closed;
    }

   private:
    FaultyFiles& files_;
    std::unique_ptr<WritableFile> real_;
    std::size_t written_ = 0;
  };

  bool Fails(SaveStep step) {
    if (step != failing_) return false;
    failing_ = SaveStep::None;  // once
    return true;
  }

  FileSystem& system_ = SystemFiles();
  SaveStep failing_;
  std::error_code error_;
  std::size_t fileSize_;
};

// Each step of the save failed in turn, for the tables of the tests.
struct SaveStepCase {
  SaveStep step;
  const char* what;
  // After the rename the new file stands and only its durability failed.
  bool oldFileKept;
};

inline const SaveStepCase SaveSteps[] = {
    {SaveStep::Create, "creating the temporary file", true},
    {SaveStep::Write, "the write of the last bytes", true},
    {SaveStep::Flush, "the flush", true},
    {SaveStep::Sync, "the sync to the disk", true},
    {SaveStep::Close, "the close", true},
    {SaveStep::Rename, "the rename over the old file", true},
    {SaveStep::SyncFolder, "the sync of the folder", false},
};

// The names in a folder: a temporary left behind shows as one more.
inline std::set<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}
