#pragma once
// Where a save through a path lands, and whether it may. Paths are UTF-8.
#include <memory>
#include <string>

#include "FileSystem.h"

// The folder a save was checked in, held open, and the target's name in it.
struct SaveTarget {
  std::unique_ptr<Folder> folder;
  std::string name;
  std::string folderPath;  // the folder's full path, every link followed
  std::string path;        // the target's full path, every link followed
  bool throughLink = false;
};

// The file a save through `path` replaces, found folder by folder from the
// root or the working folder, each opened in the one before it and never
// through a link, so that a folder swapped later does not move the save.
// A symbolic link met on the way, as a folder or as the last part (the
// target need not exist yet), is followed only where the kernel's rule for
// links in shared folders lets it be followed, whether or not the system
// enforces that rule: a link in a folder that is sticky and writable by
// everyone (like /tmp) only when the link belongs to the user or to the
// folder's owner. Otherwise throws FileError naming the link and saying why;
// so too for a loop of links, a path that names a folder and a folder that
// cannot be opened.
SaveTarget ResolveSaveTarget(const std::string& path);

// Refuses (FileError, `shown` naming the file) to replace the existing file
// `target` of another user in a shared folder, as the kernel's rule for
// regular files there refuses to open it for writing: only the user's own
// and the folder's owner's files are replaced there.
void CheckMayReplace(Folder& folder, const std::string& folderPath, const std::string& shown, const FileStatus& target);

// The folder part and the name part of a path ("." for a bare name).
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);
