#pragma once
// What the shared port logic (ComPortState.cpp) needs from a back end
// (ComPortPosix.cpp or ComPortWin32.cpp). Internal to the link layer.
#include <cstdint>
#include <string>

#include "COM_PORT.h"

// Opens the device at `path` ("" for a port that does not exist) for
// exclusive use and sets the line format and the read time-outs for `baud`
// (a supported rate). On any failure the device is closed again (its
// exclusive use given up) and the reason returned.
ComOpenResult ComBackendOpen(const std::string& path, int32_t baud);

// The system's millisecond counter; 32 bits, so it wraps every 49.7 days.
uint32_t ComTickCount();

// The read time-out rule shared by both back ends (milliseconds).
constexpr uint32_t kReadIntervalTimeoutMs = 200;
constexpr uint32_t kReadTotalTimeoutConstantMs = 200;
constexpr uint32_t ReadTotalTimeoutMultiplier(int32_t baud) { return static_cast<uint32_t>(40000 / baud + 1); }
