/*
 * Sets a terminal's line rate as a plain number by reading its termios2 settings, replacing the
 * speeds and writing the rest back unchanged.
 */
#include "LinuxCustomBaud.h"

#if defined(__linux__)

#include <asm/termbits.h>
#include <sys/ioctl.h>

bool SetCustomBaudRate(int fd, int32_t baud) {
  struct termios2 tio = {};
  if (ioctl(fd, TCGETS2, &tio) != 0) return false;
  tio.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
  tio.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
  tio.c_ispeed = static_cast<speed_t>(baud);
  tio.c_ospeed = static_cast<speed_t>(baud);
  return ioctl(fd, TCSETS2, &tio) == 0;
}

#elif !defined(_WIN32)

bool SetCustomBaudRate(int, int32_t) { return false; }

#endif
