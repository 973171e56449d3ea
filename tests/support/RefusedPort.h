#pragma once
// Ports an ordinary user may not open, and running as that user: the
// fixtures of the permission tests (POSIX).
//
// Run as root, a test gives the device away (root:dialout 0660, root:root
// 0600) and then acts as `nobody`; run as an ordinary user (the suite under
// scripts/test-unprivileged), it takes its own rights away instead, where
// that shows the same refusal.
#include <string>

enum class Refusal {
  GroupOwned,  // a device of a group the user is not in (root:dialout 0660)
  NoGroup,     // a device no group may open (root:root 0600)
  RootGroup,   // a device only root's group may open (root:root 0660)
  NotADevice,  // a plain file the user may not open
};

class RefusedPort {
 public:
  explicit RefusedPort(Refusal refusal);
  ~RefusedPort();
  RefusedPort(const RefusedPort&) = delete;
  RefusedPort& operator=(const RefusedPort&) = delete;

  // Why the case cannot be set up here ("" when it is ready).
  const std::string& SkipReason() const { return skip_; }
  const std::string& Path() const { return path_; }
  // The group that may open the device (GroupOwned).
  const std::string& Group() const { return group_; }

 private:
  std::string skip_, path_, group_, folder_;
  int master_ = -1;  // the pseudo-terminal's master, kept open while the device is used
};

// The effective user, group and supplementary groups of `nobody` for the
// object's life when the process runs as root; nothing changes otherwise.
class AsOrdinaryUser {
 public:
  AsOrdinaryUser();
  ~AsOrdinaryUser();
  AsOrdinaryUser(const AsOrdinaryUser&) = delete;
  AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

 private:
  bool dropped_ = false;
};

// The ids of `nobody` (65534 when the system has no such entry).
unsigned OrdinaryUserId();
unsigned OrdinaryGroupId();
