#pragma once
// The system's reason for a failed file or device operation, in the user's
// language for the common cases (no such file, no permission, no space,
// read-only, a folder, busy, not a terminal, no device, an input/output
// error, a link loop, a name too long); any other in the system's own words.
#include <string>
#include <system_error>

// `error` is an errno value; "" for 0.
std::string SystemReason(int error);
// The same for an error code: errno values (the generic category, and the
// system's on POSIX) as above, any other in its category's words.
std::string SystemReason(const std::error_code& error);
