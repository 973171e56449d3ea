#include "PortAccess.h"

#ifdef _WIN32

PortAccessAdvice AdviseOnRefusedPort(const std::string&) { return {}; }

#else

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

constexpr mode_t GroupReadWrite = S_IRGRP | S_IWGRP;

bool ProcessIsInGroup(gid_t group) {
  if (getegid() == group) return true;
  const int count = getgroups(0, nullptr);
  if (count <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = getgroups(count, groups.data());
  return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

std::string GroupName(gid_t group) {
  if (const struct group* entry = getgrgid(group); entry && entry->gr_name && *entry->gr_name) return entry->gr_name;
  return std::to_string(group);
}

}  // namespace

PortAccessAdvice AdviseOnRefusedPort(const std::string& path) {
  struct stat status = {};
  if (stat(path.c_str(), &status) != 0 || !S_ISCHR(status.st_mode)) return {};
  // The owner's bits decide for the owner, whatever the group may do; root's
  // group is the administrators', no group to tell a technician to join.
  const bool groupDecides = status.st_uid != geteuid() && status.st_gid != 0;
  if (groupDecides && (status.st_mode & GroupReadWrite) == GroupReadWrite && !ProcessIsInGroup(status.st_gid))
    return {PortAccessAdvice::Kind::JoinGroup, GroupName(status.st_gid)};
  return {PortAccessAdvice::Kind::AskAdministrator, {}};
}

#endif
