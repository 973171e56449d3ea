/*
 * Opens the master side of a pseudo-terminal, prepares its line and publishes the slave's path
 * under a stable link. The caller owns the returned master descriptor and has to close it.
 * RemoveLink needs the same target that was given to CreateLink, because it compares the two
 * before deleting.
 */
#include "PseudoTerminal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace sim {

namespace {
void SetRaw(int fd) {
  termios settings{};
  if (tcgetattr(fd, &settings) != 0) return;
  cfmakeraw(&settings);
  // CSTOPB selects two stop bits, and CLOCAL makes the line ignore modem control signals.
  settings.c_cflag |= CSTOPB | CLOCAL | CREAD;
  cfsetispeed(&settings, B38400);
  cfsetospeed(&settings, B38400);
  tcsetattr(fd, TCSANOW, &settings);
}

bool MakeParents(const std::string& path) {
  // Starting at index 1 skips the root slash. For /a/b/c the loop creates /a and /a/b, but not the
  // last component.
  std::string::size_type slash = path.find('/', 1);
  while (slash != std::string::npos) {
    const std::string folder = path.substr(0, slash);
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return false;
    slash = path.find('/', slash + 1);
  }
  return true;
}

std::string LinkTarget(const std::string& link) {
  std::vector<char> buffer(4096);
  const ssize_t length = readlink(link.c_str(), buffer.data(), buffer.size() - 1);
  // A name that is missing or is no symbolic link gives an empty string.
  return length < 0 ? std::string() : std::string(buffer.data(), std::size_t(length));
}
}  // namespace

std::optional<PseudoTerminal> OpenPseudoTerminal() {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0) return std::nullopt;
  const char* name = nullptr;
  if (grantpt(master) != 0 || unlockpt(master) != 0 || (name = ptsname(master)) == nullptr) {
    close(master);
    return std::nullopt;
  }
  // The path is copied into the struct at once, as ptsname may reuse its buffer on a later call.
  PseudoTerminal pty{master, name};
  // The line settings live with the slave: set them through a short-lived
  // slave descriptor, and raw mode on the master side as well.
  const int slave = open(pty.slavePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (slave >= 0) {
    SetRaw(slave);
    close(slave);
  }
  SetRaw(master);
  // With a non-blocking master, a full buffer makes a write return EAGAIN instead of hanging.
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  fcntl(master, F_SETFD, FD_CLOEXEC);
  return pty;
}

bool CreateLink(const std::string& link, const std::string& target) {
  if (link.empty() || !MakeParents(link)) return false;
  // The process id keeps simulators that start at the same time from using one another's temporary
  // link.
  const std::string temporary = link + ".new-" + std::to_string(getpid());
  unlink(temporary.c_str());
  if (symlink(target.c_str(), temporary.c_str()) != 0) return false;
  // rename replaces the old name atomically, so a program opening the link never finds it absent.
  if (rename(temporary.c_str(), link.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

void RemoveLink(const std::string& link, const std::string& target) {
  if (!link.empty() && LinkTarget(link) == target) unlink(link.c_str());
}

}  // namespace sim
