/*
 * Asks the kernel's termios2 for the output rate in baud.
 */
#include "TerminalRate.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

int TerminalOutputRate(int fd) {
  struct termios2 tio = {};
  if (ioctl(fd, TCGETS2, &tio) != 0) return 0;
  return static_cast<int>(tio.c_ospeed);
}
