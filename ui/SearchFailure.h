#pragma once
// Why the search may have found no recorder: the ports that are there but
// would not open for lack of permission, and what the user can do.
#include <string>
#include <vector>

#include "FindRecorder.h"

// One message naming each refused port with its device and the system's
// reason, and the fix (join the device's group, or ask the administrator);
// "" when no port was refused. In the window's language.
std::string PortPermissionMessage(const std::vector<SearchedPort>& refused);
