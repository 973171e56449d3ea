/*
 * Prepares paths that an ordinary user is refused, and lends the process that user's identity. A
 * pseudo-terminal's device or a plain file gets an owner and mode that shut the user out. As root,
 * the RefusedPort has to be built before AsOrdinaryUser takes effect, because chown needs root,
 * and destroyed after it, because the folder it removes belongs to root.
 */
#include "RefusedPort.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "TempDirectory.h"

namespace {

bool IsRoot() { return geteuid() == 0; }

// Carries the groups from the AsOrdinaryUser constructor to its destructor. A nested object finds
// the process no longer root and leaves this alone.
std::vector<gid_t> savedGroups;

}  // namespace

unsigned OrdinaryUserId() {
  const passwd* entry = getpwnam("nobody");
  return entry ? entry->pw_uid : 65534;
}

unsigned OrdinaryGroupId() {
  const passwd* entry = getpwnam("nobody");
  return entry ? entry->pw_gid : 65534;
}

RefusedPort::RefusedPort(Refusal refusal) {
  if (refusal == Refusal::NotADevice) {
    folder_ = MakeTempDirectory("k7refused.").string();
    chmod(folder_.c_str(), 0755);  // the file is what is refused, not the way to it
    path_ = folder_ + "/not-a-port";
    const int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) close(fd);
    // Root's file at 0600 keeps `nobody` out. An ordinary user owns the file, so only mode 0
    // refuses them.
    chmod(path_.c_str(), IsRoot() ? 0600 : 0);
    return;
  }
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) throw std::runtime_error("no pseudo-terminal");
  path_ = ptsname(master_);
  if (!IsRoot()) {
    // The owner's bits decide for the owner: none leaves no group to join.
    if (refusal == Refusal::GroupOwned || refusal == Refusal::RootGroup)
      skip_ = "only root can give a device to a group the user is not in";
    else chmod(path_.c_str(), 0);
    return;
  }
  if (refusal == Refusal::GroupOwned) {
    const group* dialout = getgrnam("dialout");
    if (!dialout) {
      skip_ = "the system has no dialout group";
      return;
    }
    group_ = dialout->gr_name;
    if (chown(path_.c_str(), 0, dialout->gr_gid) != 0 || chmod(path_.c_str(), 0660) != 0) skip_ = "chown failed";
  } else if (chown(path_.c_str(), 0, 0) != 0 ||
             chmod(path_.c_str(), refusal == Refusal::RootGroup ? 0660 : 0600) != 0) {
    skip_ = "chown failed";
  }
}

RefusedPort::~RefusedPort() {
  // The device disappears with its master. Only NotADevice leaves something on disk.
  if (master_ >= 0) close(master_);
  if (!folder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
}

AsOrdinaryUser::AsOrdinaryUser() {
  if (!IsRoot()) return;
  const int count = getgroups(0, nullptr);
  savedGroups.assign(static_cast<std::size_t>(count > 0 ? count : 0), 0);
  if (count > 0 && getgroups(count, savedGroups.data()) != count) throw std::runtime_error("cannot read the groups");
  // The user id goes last, since changing the groups needs the root rights it gives up. Only
  // effective ids change, so the real id stays root and the destructor can return to it.
  if (setgroups(0, nullptr) != 0 || setegid(OrdinaryGroupId()) != 0 || seteuid(OrdinaryUserId()) != 0)
    throw std::runtime_error("cannot act as nobody");
  dropped_ = true;
}

AsOrdinaryUser::~AsOrdinaryUser() {
  if (!dropped_) return;
  // Back to root first: only root may set the groups again.
  if (seteuid(0) != 0 || setegid(0) != 0 || setgroups(savedGroups.size(), savedGroups.data()) != 0) std::abort();
}
