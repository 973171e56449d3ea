#include "PortAccess.h"

#include <algorithm>

namespace {

constexpr unsigned GroupReadWrite = 0060;
constexpr unsigned RootGroup = 0;

bool InGroup(const UserIdentity& user, unsigned group) {
  return std::find(user.groups.begin(), user.groups.end(), group) != user.groups.end();
}

}  // namespace

PortAccessVerdict JudgePortAccess(const DeviceAccess& device, const UserIdentity& user) {
  if (!device.characterDevice) return {};
  const bool groupDecides = device.owner != user.user && device.group != RootGroup;
  if (groupDecides && (device.mode & GroupReadWrite) == GroupReadWrite && !InGroup(user, device.group))
    return {PortAccessAdvice::Kind::JoinGroup, device.group};
  return {PortAccessAdvice::Kind::AskAdministrator, 0};
}

#ifdef _WIN32

PortAccessAdvice AdviseOnRefusedPort(const std::string&) { return {}; }

#else

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

UserIdentity ProcessIdentity() {
  UserIdentity identity{geteuid(), {getegid()}};
  const int count = getgroups(0, nullptr);
  if (count <= 0) return identity;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  const int got = getgroups(count, groups.data());
  if (got > 0) identity.groups.insert(identity.groups.end(), groups.begin(), groups.begin() + got);
  return identity;
}

std::string GroupName(unsigned group) {
  if (const struct group* entry = getgrgid(group); entry && entry->gr_name && *entry->gr_name) return entry->gr_name;
  return std::to_string(group);
}

}  // namespace

PortAccessAdvice AdviseOnRefusedPort(const std::string& path) {
  struct stat status = {};
  if (stat(path.c_str(), &status) != 0) return {};
  const DeviceAccess device{S_ISCHR(status.st_mode), status.st_uid, status.st_gid, status.st_mode & 07777u};
  const PortAccessVerdict verdict = JudgePortAccess(device, ProcessIdentity());
  if (verdict.kind != PortAccessAdvice::Kind::JoinGroup) return {verdict.kind, {}};
  return {verdict.kind, GroupName(verdict.group)};
}

#endif
