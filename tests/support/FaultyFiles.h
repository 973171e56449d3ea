#pragma once
// The system's file system with one step made to fail, and hooks run just
// before each step reaches the system (where a test may change the disk
// between two steps). Installed for its lifetime. Header only: it needs the
// files library, which the harness itself does not link.
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <system_error>

#include "FileSystem.h"

// The steps of a save, in the order a save takes them, then those of a read.
enum class SaveStep {
  None,
  OpenStart,
  OpenFolder,
  Examine,
  ProbeWrite,
  Create,
  Write,
  Flush,
  Sync,
  Close,
  Rename,
  SyncFolder,
  OpenRead,
  Read,
  OpenAppend
};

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

  // Runs with the full path before each Create reaches the system.
  std::function<void(const std::string& path)> beforeCreate;
  // Runs before every step of a save reaches the system, with the name or
  // path it is given.
  std::function<void(SaveStep step, const std::string& name)> beforeStep;
  int creates = 0;

  std::error_code Examine(const std::string& path, bool followLinks, FileStatus& status) override {
    return system_.Examine(path, followLinks, status);
  }
  std::error_code SameFile(const std::string& a, const std::string& b, bool& same) override {
    return system_.SameFile(a, b, same);
  }
  uint32_t UserId() override { return system_.UserId(); }
  std::error_code OpenToRead(const std::string& path, std::unique_ptr<ReadableFile>& file, FileKind& kind) override {
    if (Fails(SaveStep::OpenRead)) return kind = FileKind::Other, error_;
    std::unique_ptr<ReadableFile> real;
    if (const auto ec = system_.OpenToRead(path, real, kind)) return ec;
    if (real) file = std::make_unique<Readable>(*this, std::move(real));
    return {};
  }
  std::error_code OpenToAppend(const std::string& path, std::unique_ptr<WritableFile>& file, FileKind& kind) override {
    if (Fails(SaveStep::OpenAppend)) return kind = FileKind::Other, error_;
    return system_.OpenToAppend(path, file, kind);
  }
  std::error_code OpenStart(const std::string& path, std::unique_ptr<Folder>& folder, std::size_t& root,
                            std::string& absolute) override {
    if (const auto ec = Step(SaveStep::OpenStart, path)) return ec;
    std::unique_ptr<Folder> real;
    if (const auto ec = system_.OpenStart(path, real, root, absolute)) return ec;
    folder = std::make_unique<Wrapped>(*this, std::move(real), absolute);
    return {};
  }

 private:
  // Runs the hook, then fails the step if it is the one chosen.
  std::error_code Step(SaveStep step, const std::string& name) {
    if (beforeStep) beforeStep(step, name);
    return Fails(step) ? error_ : std::error_code();
  }

  class Wrapped final : public Folder {
   public:
    Wrapped(FaultyFiles& files, std::unique_ptr<Folder> real, std::string path)
        : files_(files), real_(std::move(real)), path_(std::move(path)) {}
    std::error_code Status(FileStatus& status) override { return real_->Status(status); }
    std::error_code Examine(const std::string& name, FileStatus& status) override {
      if (const auto ec = files_.Step(SaveStep::Examine, name)) return ec;
      return real_->Examine(name, status);
    }
    std::error_code ReadLink(const std::string& name, std::string& target) override {
      return real_->ReadLink(name, target);
    }
    std::error_code Open(const std::string& name, std::unique_ptr<Folder>& folder) override {
      if (const auto ec = files_.Step(SaveStep::OpenFolder, name)) return ec;
      std::unique_ptr<Folder> real;
      if (const auto ec = real_->Open(name, real)) return ec;
      folder = std::make_unique<Wrapped>(files_, std::move(real), (std::filesystem::path(path_) / name).string());
      return {};
    }
    std::error_code ProbeWrite(const std::string& name, FileStatus& status) override {
      if (const auto ec = files_.Step(SaveStep::ProbeWrite, name)) return ec;
      return real_->ProbeWrite(name, status);
    }
    std::error_code Create(const std::string& name, const FileStatus* replaced,
                           std::unique_ptr<WritableFile>& file) override {
      ++files_.creates;
      if (files_.beforeCreate) files_.beforeCreate((std::filesystem::path(path_) / name).string());
      if (const auto ec = files_.Step(SaveStep::Create, name)) return ec;
      std::unique_ptr<WritableFile> real;
      if (const auto ec = real_->Create(name, replaced, real)) return ec;
      file = std::make_unique<File>(files_, std::move(real));
      return {};
    }
    std::error_code Rename(const std::string& from, const std::string& to, bool replacing) override {
      if (const auto ec = files_.Step(SaveStep::Rename, to)) return ec;
      return real_->Rename(from, to, replacing);
    }
    std::error_code Remove(const std::string& name) override { return real_->Remove(name); }
    std::error_code Sync() override {
      if (const auto ec = files_.Step(SaveStep::SyncFolder, path_)) return ec;
      return real_->Sync();
    }

   private:
    FaultyFiles& files_;
    std::unique_ptr<Folder> real_;
    std::string path_;
  };

  class File final : public WritableFile {
   public:
    File(FaultyFiles& files, std::unique_ptr<WritableFile> real) : files_(files), real_(std::move(real)) {}
    std::error_code Write(const uint8_t* data, std::size_t count) override {
      written_ += count;
      if (files_.beforeStep) files_.beforeStep(SaveStep::Write, {});
      if (written_ >= files_.fileSize_ && files_.Fails(SaveStep::Write)) return files_.error_;
      return real_->Write(data, count);
    }
    std::error_code Flush() override {
      if (const auto ec = files_.Step(SaveStep::Flush, {})) return ec;
      return real_->Flush();
    }
    std::error_code Sync() override {
      if (const auto ec = files_.Step(SaveStep::Sync, {})) return ec;
      return real_->Sync();
    }
    std::error_code Close() override {
      if (files_.beforeStep) files_.beforeStep(SaveStep::Close, {});
      const std::error_code closed = real_->Close();  // closed in any case
      return files_.Fails(SaveStep::Close) ? files_.error_ : closed;
    }

   private:
    FaultyFiles& files_;
    std::unique_ptr<WritableFile> real_;
    std::size_t written_ = 0;
  };

  class Readable final : public ReadableFile {
   public:
    Readable(FaultyFiles& files, std::unique_ptr<ReadableFile> real) : files_(files), real_(std::move(real)) {}
    std::error_code Read(uint8_t* data, std::size_t count, std::size_t& got) override {
      if (files_.Fails(SaveStep::Read)) return got = 0, files_.error_;
      return real_->Read(data, count, got);
    }
    std::error_code Size(uint64_t& size) override { return real_->Size(size); }

   private:
    FaultyFiles& files_;
    std::unique_ptr<ReadableFile> real_;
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
