#pragma once
// The devices behind COM1 to COM16 of the Wine prefix, as the test sets them
// through KAMEYA7_PORTS (see TestEnvironment.h).
#include <string>

// Points the COM links at the devices of `list` (as KAMEYA7_PORTS; the
// devices may also be named by Windows paths).
void SetWinePorts(const std::string& list);
