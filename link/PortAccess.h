#pragma once
// What a user refused a port can do about it, judged from the device's
// owner, group and mode, and from the user's ids and groups.
#include <string>
#include <vector>

struct PortAccessAdvice {
  enum class Kind {
    None,              // not a device (or nothing to tell): the system's reason says it all
    JoinGroup,         // the device's group may open it and the user is not in that group
    AskAdministrator,  // no group the user could join opens it
  };
  Kind kind = Kind::None;
  std::string group;  // the group to join (JoinGroup): its name, or its number when it has none
};

// The device as the system describes it.
struct DeviceAccess {
  bool characterDevice = false;
  unsigned owner = 0;  // user id
  unsigned group = 0;  // group id
  unsigned mode = 0;   // permission bits (0660)
};

// Who asks: the effective user id and every group the process runs with
// (the effective group among them).
struct UserIdentity {
  unsigned user = 0;
  std::vector<unsigned> groups;
};

// The advice and, for JoinGroup, the group's id.
struct PortAccessVerdict {
  PortAccessAdvice::Kind kind = PortAccessAdvice::Kind::None;
  unsigned group = 0;
};

// The advice for a device that refused to open `user` for reading and
// writing: joining the device's group helps only when that group may read and
// write, the user is not its owner (whose own bits decide for them) and not
// already in it, and it is not root's group (the administrators').
PortAccessVerdict JudgePortAccess(const DeviceAccess& device, const UserIdentity& user);

// Advice for the device at `path` that refused to open for lack of
// permission. On Windows there is none.
PortAccessAdvice AdviseOnRefusedPort(const std::string& path);
