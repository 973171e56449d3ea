#pragma once
// What the Windows test program knows about the Wine it runs under.
#include <string>

// True under Wine (ntdll exports wine_get_version).
bool RunningUnderWine();
// The Linux path of a Windows path under Wine; the path itself elsewhere
// or when Wine cannot map it.
std::string UnixPathOf(const std::string& windowsPath);
// The Windows path under which Wine reaches a Linux path ("" when it cannot).
std::string WindowsPathOf(const std::string& unixPath);
