#include "BinaryFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

#include "Errors.h"
#include "PendingTemporary.h"
#include "SaveTarget.h"
#include "SystemReason.h"
#include "Translate.h"

namespace {

std::string Reason(int error) { return SystemReason(error); }

[[noreturn]] void FailWith(const std::string& what, const std::string& path, const std::string& reason) {
  throw FileError(what + " \"" + path + "\": " + reason);
}

[[noreturn]] void Fail(const std::string& what, const std::string& path, const std::error_code& error) {
  FailWith(what, path, SystemReason(error));
}

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
  FailWith(what, path, Reason(error));
}

// The beginnings of the messages, followed by the quoted path and the reason.
std::string CannotOpen() { return Translate("BinaryFile", "Cannot open file"); }
std::string CannotRead() { return Translate("BinaryFile", "Cannot read file"); }
std::string CannotWrite() { return Translate("BinaryFile", "Cannot write file"); }

// Why a path that is not a regular file is refused, in the words of the
// messages above.
std::string NotAFileReason(FileKind kind) {
  switch (kind) {
    case FileKind::Directory: return Reason(EISDIR);
    case FileKind::Fifo: return Translate("BinaryFile", "it is a named pipe, not a file");
    case FileKind::Device: return Translate("BinaryFile", "it is a device, not a file");
    case FileKind::Socket: return Translate("BinaryFile", "it is a socket, not a file");
    default: return Translate("BinaryFile", "it is not a regular file");
  }
}

// A name no one can guess, of fixed length (20 bytes) whatever the target's
// name: 48 random bits in hex. It fits in any folder the target fits in.
std::string TemporaryNameFor(const std::string& target) {
  std::random_device random;
  const uint64_t bits = (static_cast<uint64_t>(random()) << 32 | random()) & 0xFFFFFFFFFFFFull;
  char name[24];
  std::snprintf(name, sizeof name, ".k7-%012llx.tmp", static_cast<unsigned long long>(bits));
  return FolderOf(target) + "/" + name;
}

[[noreturn]] void FailTemporary(const std::string& target, const std::string& shown, const std::error_code& error) {
  throw FileError(FillIn(Translate("BinaryFile", "Cannot create a temporary file for \"%1\" in the folder \"%2\": %3"),
                         {shown, FolderOf(target), SystemReason(error)}));
}

constexpr int TemporaryNameAttempts = 100;

// Whether the target exists (then `state` is what it is); refuses one that
// is not a regular file or may not be written, with the reason a plain open
// for writing gives.
// `shown` names it in the messages.
bool CheckTarget(const std::string& target, const std::string& shown, FileStatus& state) {
  FileSystem& files = Files();
  if (const auto ec = files.Examine(target, false, state)) Fail(CannotWrite(), shown, ec);
  if (state.kind == FileKind::Missing) return false;
  if (state.kind != FileKind::Regular) FailWith(CannotWrite(), shown, NotAFileReason(state.kind));
  if (const auto ec = files.ProbeWrite(target, state)) Fail(CannotWrite(), shown, ec);
  return true;
}

std::unique_ptr<WritableFile> CreateTemporary(const std::string& target, const std::string& shown,
                                              std::string& temporary, const FileStatus* replaced) {
  for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
    temporary = TemporaryNameFor(target);
    std::unique_ptr<WritableFile> file;
    const std::error_code ec = Files().Create(temporary, replaced, file);
    if (!ec) return file;
    if (ec != std::errc::file_exists) {
      temporary.clear();
      FailTemporary(target, shown, ec);
    }
  }
  temporary.clear();
  FailTemporary(target, shown, std::make_error_code(std::errc::file_exists));
}

std::filesystem::path PathFromUtf8(const std::string& path) {
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
}

std::string Utf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

bool FileExists(const std::string& path) {
  FileStatus status;
  return !Files().Examine(path, true, status) && status.kind != FileKind::Missing;
}

FileKind KindOfFile(const std::string& path, int& error) {
  FileStatus status;
  const std::error_code ec = Files().Examine(path, true, status);
  error = ec.value();
  return ec ? FileKind::Other : status.kind;
}

bool ReadRegularFile(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& bytes, FileKind& kind,
                     int& error) {
  const std::error_code ec = Files().Read(path, maxBytes, bytes, kind);
  error = ec.value();
  return !ec && kind == FileKind::Regular;
}

std::vector<uint8_t> ReadFilePrefix(const std::string& path, std::size_t maxBytes) {
  std::vector<uint8_t> bytes;
  FileKind kind = FileKind::Missing;
  int error = 0;
  if (ReadRegularFile(path, maxBytes, bytes, kind, error)) return bytes;
  switch (kind) {
    case FileKind::Missing: Fail(CannotOpen(), path, error ? error : ENOENT);
    case FileKind::Regular: Fail(CannotRead(), path, error ? error : EIO);
    case FileKind::Other:
      if (error) Fail(CannotOpen(), path, error);
      [[fallthrough]];
    default: FailWith(CannotOpen(), path, NotAFileReason(kind));
  }
}

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
  target_ = ResolveSaveTarget(path_);
  shown_ = target_ == path_ ? path_ : path_ + " → " + target_;
  if (NameOf(target_).empty()) Fail(CannotWrite(), shown_, EISDIR);
  FileStatus old;
  replaceExisting_ = CheckTarget(target_, shown_, old);
  file_ = CreateTemporary(target_, shown_, temporary_, replaceExisting_ ? &old : nullptr);
  NotePendingTemporary(temporary_);
}

OutputFile::~OutputFile() { Discard(); }

std::string OutputFile::LinkText() const {
  if (target_ == path_) return {};
  std::error_code ec;
  const auto shown = std::filesystem::absolute(PathFromUtf8(target_), ec).lexically_normal();
  return NameOf(path_) + " → " + (ec ? target_ : Utf8Of(shown));
}

void OutputFile::Discard() {
  file_.reset();
  if (!temporary_.empty()) {
    (void)Files().Remove(temporary_);
    ForgetPendingTemporary(temporary_);
  }
  temporary_.clear();
}

void OutputFile::Write(const uint8_t* data, std::size_t count) {
  if (!file_) Fail(CannotWrite(), shown_, EBADF);
  if (const auto ec = file_->Write(data, count)) Fail(CannotWrite(), shown_, ec);
}

void OutputFile::Close() {
  if (!file_) return;
  // Everything on the disk and the file closed before it takes the target's
  // place: a save that fails on its last bytes leaves the old file whole.
  std::error_code ec = file_->Flush();
  if (!ec) ec = file_->Sync();
  const std::error_code closed = file_->Close();
  file_.reset();
  if (!ec) ec = closed;
  if (!ec) ec = Files().Rename(temporary_, target_, replaceExisting_);
  if (ec) {
    Discard();
    Fail(CannotWrite(), shown_, ec);
  }
  ForgetPendingTemporary(temporary_);
  temporary_.clear();
  if (const auto synced = Files().SyncFolder(FolderOf(target_))) {
    throw FileError(FillIn(
        Translate("BinaryFile", "The file \"%1\" is written, but its folder \"%2\" cannot be kept on the disk: %3"),
        {shown_, FolderOf(target_), SystemReason(synced)}));
  }
}

void ReplaceFile(const std::string& path, const std::function<void(OutputFile&)>& write) {
  OutputFile file(path);
  write(file);
  file.Close();
}
