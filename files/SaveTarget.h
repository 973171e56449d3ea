#pragma once
// Where a save through a path lands. Paths are UTF-8.
#include <string>

// The file a save through `path` replaces: `path` itself, or where its
// symbolic links lead (link after link; the last need not exist yet). A link
// is followed only where the kernel's rule for links in shared folders lets
// it be followed, whether or not the system enforces that rule: a link in a
// folder that is sticky and writable by everyone (like /tmp) only when the
// link belongs to the user or to the folder's owner. Otherwise, and for a
// loop of links, throws FileError naming the link and saying why.
std::string ResolveSaveTarget(const std::string& path);

// The folder part and the name part of a path ("." for a bare name).
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);
