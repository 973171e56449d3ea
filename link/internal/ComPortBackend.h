#pragma once
// What the shared port logic (ComPortState.cpp) takes from the system's back
// end (ComPortPosix.cpp or ComPortWin32.cpp). Internal to the link layer.
#include <cstdint>

#include "ComDevice.h"

// The system's serial port, the device behind COM_PORT unless another is
// installed with ComUseDevice.
ComDevice& ComSystemDevice();

// The system's millisecond counter; 32 bits, so it wraps every 49.7 days.
uint32_t ComTickCount();
// Sleeps the thread for about `ms` milliseconds (a signal may end it early).
void ComSleep(uint32_t ms);

// The read time-out rule shared by both back ends (milliseconds).
constexpr uint32_t ReadIntervalTimeoutMs = 200;
constexpr uint32_t ReadTotalTimeoutConstantMs = 200;
constexpr uint32_t ReadTotalTimeoutMultiplier(int32_t baud) { return static_cast<uint32_t>(40000 / baud + 1); }
