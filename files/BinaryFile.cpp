#include "BinaryFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>
#include <utility>

#include "Errors.h"
#include "FileKindText.h"
#include "PendingTemporary.h"
#include "SaveTarget.h"
#include "SystemReason.h"
#include "Translate.h"

namespace {

constexpr std::size_t PieceBytes = std::size_t{1} << 16;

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

// A name no one can guess, of fixed length (20 bytes) whatever the target's
// name: 48 random bits in hex. It fits in any folder the target fits in.
std::string TemporaryName() {
  std::random_device random;
  const uint64_t bits = (static_cast<uint64_t>(random()) << 32 | random()) & 0xFFFFFFFFFFFFull;
  char name[24];
  std::snprintf(name, sizeof name, ".k7-%012llx.tmp", static_cast<unsigned long long>(bits));
  return name;
}

[[noreturn]] void FailTemporary(const std::string& folder, const std::string& shown, const std::error_code& error) {
  throw FileError(FillIn(Translate("BinaryFile", "Cannot create a temporary file for \"%1\" in the folder \"%2\": %3"),
                         {shown, folder, SystemReason(error)}));
}

constexpr int TemporaryNameAttempts = 100;

// Whether the target `name` exists in `folder` (then `state` is what it
// is); refuses one that is not a regular file, another user's in a shared
// folder, or one that may not be written, with the reason a plain open for
// writing gives. `shown` names it in the messages.
bool CheckTarget(Folder& folder, const std::string& folderPath, const std::string& name, const std::string& shown,
                 FileStatus& state) {
  if (const auto ec = folder.Examine(name, state)) Fail(CannotWrite(), shown, ec);
  if (state.kind == FileKind::Missing && !state.link) return false;
  if (state.link || state.kind != FileKind::Regular) FailWith(CannotWrite(), shown, NotAFileText(state.kind));
  CheckMayReplace(folder, folderPath, shown, state);
  if (const auto ec = folder.ProbeWrite(name, state)) Fail(CannotWrite(), shown, ec);
  return true;
}

std::unique_ptr<WritableFile> CreateTemporary(Folder& folder, const std::string& folderPath, const std::string& shown,
                                              std::string& temporary, const FileStatus* replaced) {
  for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
    temporary = TemporaryName();
    std::unique_ptr<WritableFile> file;
    const std::error_code ec = folder.Create(temporary, replaced, file);
    if (!ec) return file;
    if (ec != std::errc::file_exists) {
      temporary.clear();
      FailTemporary(folderPath, shown, ec);
    }
  }
  temporary.clear();
  FailTemporary(folderPath, shown, std::make_error_code(std::errc::file_exists));
}

// Room for the bytes of a file the system says holds `size`: one more, so
// that a file grown since is noticed, but never beyond maxBytes.
std::size_t FirstRoom(uint64_t size, std::size_t maxBytes) {
  return size >= maxBytes ? maxBytes : static_cast<std::size_t>(size) + 1;
}

// More room once the first is full (a file that grew, or one whose size the
// system does not know): twice as much, up to maxBytes.
void Grow(std::vector<uint8_t>& bytes, std::size_t maxBytes) {
  const std::size_t room = bytes.size() > maxBytes / 2 ? maxBytes : std::max<std::size_t>(bytes.size() * 2, 4096);
  bytes.resize(std::min(room, maxBytes));
}

// The regular file at `path` open for reading, or nothing with `kind` and
// `error` telling why.
std::unique_ptr<ReadableFile> OpenRegular(const std::string& path, FileKind& kind, int& error) {
  std::unique_ptr<ReadableFile> file;
  const std::error_code ec = Files().OpenToRead(path, file, kind);
  error = ec.value();
  if (ec || kind != FileKind::Regular) file.reset();
  return file;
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
                     int& error, uint64_t& size) {
  bytes.clear();
  const std::unique_ptr<ReadableFile> file = OpenRegular(path, kind, error);
  if (!file) return false;
  size = 0;
  std::error_code ec = file->Size(size);
  bytes.resize(FirstRoom(size, maxBytes));
  std::size_t got = 0;
  while (!ec && got < maxBytes) {
    if (got == bytes.size()) Grow(bytes, maxBytes);
    std::size_t n = 0;
    ec = file->Read(bytes.data() + got, bytes.size() - got, n);
    if (n == 0) break;
    got += n;
  }
  if (!ec && got == maxBytes) ec = file->Size(size);
  if (ec) {
    bytes.clear();
    error = ec.value();
    return false;
  }
  bytes.resize(got);
  size = std::max<uint64_t>(got == maxBytes ? size : got, got);
  return true;
}

bool ReadRegularFile(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& bytes, FileKind& kind,
                     int& error) {
  uint64_t size = 0;
  return ReadRegularFile(path, maxBytes, bytes, kind, error, size);
}

bool ReadRegularFileInPieces(const std::string& path, const std::function<bool(const uint8_t*, std::size_t)>& take,
                             FileKind& kind, int& error) {
  const std::unique_ptr<ReadableFile> file = OpenRegular(path, kind, error);
  if (!file) return false;
  std::vector<uint8_t> piece(PieceBytes);
  while (true) {
    std::size_t n = 0;
    if (const auto ec = file->Read(piece.data(), piece.size(), n)) {
      error = ec.value();
      return false;
    }
    if (n == 0 || !take(piece.data(), n)) return true;
  }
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
    default: FailWith(CannotOpen(), path, NotAFileText(kind));
  }
}

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
  SaveTarget target = ResolveSaveTarget(path_);
  shown_ = target.throughLink ? path_ + " → " + target.path : path_;
  if (target.throughLink) linkText_ = NameOf(path_) + " → " + target.path;
  folder_ = std::move(target.folder);
  folderPath_ = std::move(target.folderPath);
  name_ = std::move(target.name);
  FileStatus old;
  replaceExisting_ = CheckTarget(*folder_, folderPath_, name_, shown_, old);
  file_ = CreateTemporary(*folder_, folderPath_, shown_, temporary_, replaceExisting_ ? &old : nullptr);
  NotePendingTemporary(TemporaryPath());
}

std::string OutputFile::TemporaryPath() const {
  const bool separated = !folderPath_.empty() && (folderPath_.back() == '/' || folderPath_.back() == '\\');
  return (separated ? folderPath_ : folderPath_ + "/") + temporary_;
}

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Discard() {
  file_.reset();
  if (!temporary_.empty()) {
    (void)folder_->Remove(temporary_);
    ForgetPendingTemporary(TemporaryPath());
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
  if (!ec) ec = folder_->Rename(temporary_, name_, replaceExisting_);
  if (ec) {
    Discard();
    Fail(CannotWrite(), shown_, ec);
  }
  ForgetPendingTemporary(TemporaryPath());
  temporary_.clear();
  if (const auto synced = folder_->Sync()) {
    throw FileError(FillIn(
        Translate("BinaryFile", "The file \"%1\" is written, but its folder \"%2\" cannot be kept on the disk: %3"),
        {shown_, folderPath_, SystemReason(synced)}));
  }
}

void ReplaceFile(const std::string& path, const std::function<void(OutputFile&)>& write) {
  OutputFile file(path);
  write(file);
  file.Close();
}
