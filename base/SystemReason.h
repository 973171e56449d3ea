#pragma once
// The system's reason for a failed file or device operation, in the user's
// language for the common cases (no such file, no permission, no space,
// read-only, a folder, busy); any other in the system's own words.
#include <string>

// `error` is an errno value; "" for 0.
std::string SystemReason(int error);
