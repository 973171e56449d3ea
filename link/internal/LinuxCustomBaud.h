#pragma once
// Rates termios has no code for (14400, 56000, 128000, 256000) are set on
// Linux through the termios2 interface with a custom rate. Kept apart from
// the termios code because the kernel's and the C library's termios headers
// cannot meet in one file.
#include <cstdint>

// Sets input and output rate of the open terminal `fd` to `baud`; true on
// success. Where the system has no custom rates it returns false.
bool SetCustomBaudRate(int fd, int32_t baud);
