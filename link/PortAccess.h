#pragma once
// What a user refused a port can do about it, judged from the device's
// owner, group and mode, and from the groups this process runs with.
#include <string>

struct PortAccessAdvice {
  enum class Kind {
    None,              // not a device (or nothing to tell): the system's reason says it all
    JoinGroup,         // the device's group may open it and the user is not in that group
    AskAdministrator,  // no group the user could join opens it
  };
  Kind kind = Kind::None;
  std::string group;  // the group to join (JoinGroup): its name, or its number when it has none
};

// Advice for the device at `path` that refused to open for lack of
// permission. On Windows there is none.
PortAccessAdvice AdviseOnRefusedPort(const std::string& path);
