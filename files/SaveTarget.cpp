/*
 * Finds the file a save replaces by walking symbolic links one hop at a time. ResolveSaveTarget
 * examines the current path, and a path that is no link is the answer. For a link, CheckMayFollow
 * judges the folder holding it before the link is read and its target becomes the current path.
 * Refuse ends the walk by throwing FileError.
 */
#include "SaveTarget.h"

#include <cerrno>

#include "Errors.h"
#include "FileSystem.h"
#include "SystemReason.h"
#include "Translate.h"

namespace {

constexpr int MostLinks = 40;  // as the kernel allows

bool IsSeparator(char c) {
#ifdef _WIN32
  return c == '/' || c == '\\';
#else
  return c == '/';
#endif
}

// Keeps i one past the index it looks at, so the unsigned counter stops at 0 without wrapping.
std::size_t LastSeparator(const std::string& path) {
  for (std::size_t i = path.size(); i > 0; --i) {
    if (IsSeparator(path[i - 1])) return i - 1;
  }
  return std::string::npos;
}

[[noreturn]] void Refuse(const std::string& link, const std::string& reason) {
  throw FileError(Translate("BinaryFile", "Cannot write file") + " \"" + link + "\": " + reason);
}

// Sticky and writable by everyone: anyone may plant a name there, and only
// the name's owner may remove it.
bool IsSharedFolder(const FileStatus& folder) { return (folder.mode & 01002) == 01002; }

// The kernel's rule for following the link `link` (examined as `status`).
void CheckMayFollow(const std::string& link, const FileStatus& status) {
  FileSystem& files = Files();
  FileStatus folder;
  const std::string where = FolderOf(link);
  if (const auto ec = files.Examine(where, true, folder)) Refuse(link, SystemReason(ec));
  if (!IsSharedFolder(folder) || status.owner == files.UserId() || status.owner == folder.owner) return;
  Refuse(link, FillIn(Translate("SaveTarget",
                                "it is a symbolic link another user made in the shared folder \"%1\"; files are not "
                                "saved through such links"),
                      {where}));
}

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

std::string ResolveSaveTarget(const std::string& path) {
  FileSystem& files = Files();
  std::string current = path;
  for (int hop = 0; hop <= MostLinks; ++hop) {
    FileStatus status;
    if (const auto ec = files.Examine(current, false, status)) Refuse(current, SystemReason(ec));
    if (!status.link) return current;
    // The extra pass examines what the fortieth link leads to; a forty-first link ends in ELOOP,
    // reported for the original path.
    if (hop == MostLinks) break;
    CheckMayFollow(current, status);
    std::string next;
    if (const auto ec = files.ReadLink(current, next)) Refuse(current, SystemReason(ec));
    // A relative target counts from the link's own folder: "b" read from "/tmp/a" becomes
    // "/tmp/b".
    if (next.empty() || !IsSeparator(next[0])) next = FolderOf(current) + "/" + next;
    current = next;
  }
  Refuse(path, SystemReason(ELOOP));
}
