#pragma once
// The devices behind COM1 to COM16 of the Wine prefix, as the test last set
// them through KAMEYA7_PORTS (see TestEnvironment.h).
#include <string>

// Points the COM links at the devices of `list` (as KAMEYA7_PORTS).
void SetWinePorts(const std::string& list);
// The first COM number whose device is `devicePath`; 0 when none.
int WineComNumberOf(const std::string& devicePath);
// "\\.\COMn".
std::string WineComName(int n);
