#include "SaveTarget.h"

#include <cerrno>
#include <deque>
#include <utility>

#include "Errors.h"
#include "SystemReason.h"
#include "Translate.h"

namespace {

constexpr int MostLinks = 40;  // as the kernel allows

#ifdef _WIN32
constexpr char Separator = '\\';
constexpr const char* Separators = "/\\";
#else
constexpr char Separator = '/';
constexpr const char* Separators = "/";
#endif

bool IsSeparator(char c) { return c == '/' || c == Separator; }

// Keeps i one past the index it looks at, so the unsigned counter stops at 0 without wrapping.
std::size_t LastSeparator(const std::string& path) {
  for (std::size_t i = path.size(); i > 0; --i) {
    if (IsSeparator(path[i - 1])) return i - 1;
  }
  return std::string::npos;
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty() || IsSeparator(folder.back()) || folder.back() == ':') return folder + name;
  return folder + Separator + name;
}

// The folder above `folder`, by its text: a full path with every link
// followed has no link to go back through.
std::string Above(const std::string& folder) {
  const std::size_t slash = LastSeparator(folder);
  if (slash == std::string::npos) return folder;
  const std::size_t first = folder.find_first_of(Separators);
  return slash == first ? folder.substr(0, slash + 1) : folder.substr(0, slash);
}

// The parts of `path` between separators, empty ones and "." left out.
std::deque<std::string> PartsOf(const std::string& path) {
  std::deque<std::string> parts;
  std::string part;
  for (const char c : path + Separator) {
    if (!IsSeparator(c)) {
      part += c;
      continue;
    }
    if (!part.empty() && part != ".") parts.push_back(part);
    part.clear();
  }
  return parts;
}

// Whether the path's last part names a folder whatever it is ("x/", "x/.", "..").
bool NamesAFolder(const std::string& path) {
  if (path.empty() || IsSeparator(path.back())) return true;
  const std::string last = path.substr(LastSeparator(path) + 1);
  return last == "." || last == "..";
}

[[noreturn]] void Refuse(const std::string& link, const std::string& reason) {
  throw FileError(Translate("BinaryFile", "Cannot write file") + " \"" + link + "\": " + reason);
}

[[noreturn]] void Refuse(const std::string& path, const std::error_code& error) { Refuse(path, SystemReason(error)); }

// Sticky and writable by everyone: anyone may plant a name there, and only
// the name's owner may remove it.
bool IsSharedFolder(const FileStatus& folder) { return (folder.mode & 01002) == 01002; }

// Whether a name of `owner` in the folder of `folderStatus` is one the user
// may trust: anywhere but in a shared folder, and there the user's own or
// the folder owner's.
bool Trusted(uint32_t owner, const FileStatus& folderStatus) {
  return !IsSharedFolder(folderStatus) || owner == Files().UserId() || owner == folderStatus.owner;
}

// The kernel's rule for following the link `link` (examined as `status`)
// in `folder`, whose path is `where`; `path` is the path saved to, which is
// the link itself when `itself`.
void CheckMayFollow(Folder& folder, const std::string& where, const std::string& link, const FileStatus& status,
                    const std::string& path, bool itself) {
  FileStatus folderStatus;
  if (const auto ec = folder.Status(folderStatus)) Refuse(link, ec);
  if (Trusted(status.owner, folderStatus)) return;
  if (itself) {
    Refuse(path, FillIn(Translate("SaveTarget",
                                  "it is a symbolic link another user made in the shared folder "
                                  "\"%1\"; files are not saved through such links"),
                        {where}));
  }
  Refuse(path, FillIn(Translate("SaveTarget",
                                "\"%1\" is a symbolic link another user made in the shared folder "
                                "\"%2\"; files are not saved through such links"),
                      {link, where}));
}

// The walk through the folders of a path, link after link.
class Walk {
 public:
  explicit Walk(const std::string& path) : path_(path) {}

  SaveTarget Run() {
    if (NamesAFolder(path_)) Refuse(path_, std::make_error_code(std::errc::is_a_directory));
    Start(path_);
    while (true) {
      const std::string name = parts_.front();
      parts_.pop_front();
      if (name == "..") {
        Enter(name, Above(where_));
        continue;
      }
      FileStatus status;
      if (const auto ec = folder_->Examine(name, status)) Refuse(path_, ec);
      if (status.link) {
        Follow(name, status);
        continue;
      }
      if (parts_.empty()) return {std::move(folder_), name, where_, Join(where_, name), throughLink_};
      if (status.kind == FileKind::Missing) Refuse(path_, std::make_error_code(std::errc::no_such_file_or_directory));
      if (status.kind != FileKind::Directory) Refuse(path_, std::make_error_code(std::errc::not_a_directory));
      Enter(name, Join(where_, name));
    }
  }

 private:
  // From the root of `path` (or the working folder), with its parts before
  // those still to walk.
  void Start(const std::string& path) {
    std::size_t root = 0;
    std::unique_ptr<Folder> start;
    std::string absolute;
    if (const auto ec = Files().OpenStart(path, start, root, absolute)) Refuse(path_, ec);
    std::deque<std::string> parts = PartsOf(path.substr(root));
    parts.insert(parts.end(), parts_.begin(), parts_.end());
    parts_ = std::move(parts);
    folder_ = std::move(start);
    where_ = absolute;
  }

  // Into the folder `name` of the current one; a name swapped for a link
  // since it was examined fails to open.
  void Enter(const std::string& name, const std::string& where) {
    std::unique_ptr<Folder> next;
    if (const auto ec = folder_->Open(name, next)) Refuse(path_, ec);
    folder_ = std::move(next);
    where_ = where;
    if (parts_.empty()) Refuse(path_, std::make_error_code(std::errc::is_a_directory));
  }

  void Follow(const std::string& name, const FileStatus& status) {
    const std::string link = Join(where_, name);
    if (++hops_ > MostLinks) Refuse(path_, std::make_error_code(std::errc::too_many_symbolic_link_levels));
    CheckMayFollow(*folder_, where_, link, status, path_, hops_ == 1 && parts_.empty());
    std::string text;
    if (const auto ec = folder_->ReadLink(name, text)) Refuse(link, ec);
    throughLink_ = true;
    const bool last = parts_.empty();
    if (text.empty() || (last && NamesAFolder(text))) Refuse(link, std::make_error_code(std::errc::is_a_directory));
    std::size_t root = 0;
    for (; root < text.size() && IsSeparator(text[root]); ++root) {
    }
    if (root > 0) {
      Start(text);
    } else {
      std::deque<std::string> parts = PartsOf(text);
      parts.insert(parts.end(), parts_.begin(), parts_.end());
      parts_ = std::move(parts);
    }
    if (parts_.empty()) Refuse(link, std::make_error_code(std::errc::is_a_directory));
  }

  const std::string& path_;
  std::deque<std::string> parts_;
  std::unique_ptr<Folder> folder_;
  std::string where_;
  int hops_ = 0;
  bool throughLink_ = false;
};

}  // namespace

std::string FolderOf(const std::string& path) {
  const std::size_t slash = LastSeparator(path);
  if (slash == std::string::npos) return ".";
  // A separator at index 0 is kept: "/a" gives "/", not an empty folder.
  return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = LastSeparator(path);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

SaveTarget ResolveSaveTarget(const std::string& path) { return Walk(path).Run(); }

void CheckMayReplace(Folder& folder, const std::string& folderPath, const std::string& shown,
                     const FileStatus& target) {
  FileStatus folderStatus;
  if (const auto ec = folder.Status(folderStatus)) Refuse(shown, ec);
  if (Trusted(target.owner, folderStatus)) return;
  Refuse(shown, FillIn(Translate("SaveTarget",
                                 "it belongs to another user and lies in the shared folder \"%1\", where only one's "
                                 "own files are replaced"),
                       {folderPath}));
}
