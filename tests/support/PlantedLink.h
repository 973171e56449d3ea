#pragma once
// A symbolic link another user planted in a shared folder (sticky, writable
// by everyone, like /tmp), as the save must refuse to follow. POSIX.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

// A user id no account has: the planter.
inline constexpr uid_t PlanterUid = 54321;

// `folder`/shared (mode 1777) holding the link `name` → `victim`, owned by
// neither the user nor the folder's owner. Only root can give a link another
// owner: nothing for anyone else.
inline std::optional<std::string> PlantForeignLink(const std::string& folder, const std::string& name,
                                                   const std::string& victim) {
  if (geteuid() != 0) return std::nullopt;
  const std::string shared = folder + "/shared";
  std::filesystem::create_directory(shared);
  chmod(shared.c_str(), 01777);
  const std::string link = shared + "/" + name;
  std::filesystem::create_symlink(victim, link);
  if (lchown(link.c_str(), PlanterUid, PlanterUid) != 0) return std::nullopt;
  return link;
}
