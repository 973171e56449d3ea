/*
 * Plays the far end of a serial line on a pseudo-terminal and reads back what was done to it. The
 * master descriptor carries the test's bytes and also reports the slave's line settings. Claims
 * are tested apart from that, by opening the device path and trying to lock it.
 */
#include "LinkTestSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "TerminalRate.h"

PseudoTerminal::PseudoTerminal() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0) return;
  const char* name = nullptr;
  if (grantpt(master_) != 0 || unlockpt(master_) != 0 || (name = ptsname(master_)) == nullptr) {
    // Back to -1, so ok() reports the failure and the destructor does not close the descriptor
    // twice.
    close(master_);
    master_ = -1;
    return;
  }
  slavePath_ = name;
}

PseudoTerminal::~PseudoTerminal() {
  if (master_ >= 0) close(master_);
}

void PseudoTerminal::Write(const std::vector<uint8_t>& bytes) const {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = write(master_, bytes.data() + done, bytes.size() - done);
    if (put <= 0) return;
    done += static_cast<size_t>(put);
  }
}

std::vector<uint8_t> PseudoTerminal::Read(size_t count, int timeoutMs) const {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  std::vector<uint8_t> bytes;
  while (bytes.size() < count) {
    // The timeout covers the whole read: each round waits only for what is left of it.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd entry{master_, POLLIN, 0};
    if (left <= 0 || poll(&entry, 1, static_cast<int>(left)) <= 0) break;
    uint8_t chunk[256];
    // Asks for no more than is still missing: with 4 of 11 bytes in, at most 7, and the rest stays
    // for the next Read.
    const ssize_t got = read(master_, chunk, std::min(sizeof(chunk), count - bytes.size()));
    if (got <= 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  return bytes;
}

std::optional<LineSettings> LineSettingsOf(const PseudoTerminal& pty) {
  termios tio{};
  if (tcgetattr(pty.master(), &tio) != 0) return std::nullopt;  // a master reports its slave's settings
  LineSettings line;
  line.baud = TerminalOutputRate(pty.master());
  line.eightDataBits = (tio.c_cflag & CSIZE) == CS8;
  line.twoStopBits = tio.c_cflag & CSTOPB;
  line.parity = tio.c_cflag & PARENB;
  line.ignoresModemStatus = tio.c_cflag & CLOCAL;
  line.receiverOn = tio.c_cflag & CREAD;
  line.hardwareFlowControl = tio.c_cflag & CRTSCTS;
  line.softwareFlowControl = tio.c_iflag & (IXON | IXOFF);
  line.inputProcessing = tio.c_iflag & (ICRNL | ISTRIP | INPCK);
  line.lineDiscipline = tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN);
  line.outputProcessing = tio.c_oflag & OPOST;
  return line;
}

bool ClaimedByOthers(const std::string& path) {
  const PortHolder other(path);
  // The probe's own claim ends with `other` on return.
  return !other.holds();
}

PortHolder::PortHolder(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return;
  // A flock belongs to one open of the file, so this conflicts even with a holder in the same
  // process.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return;
  }
  handle_ = fd;
}

PortHolder::~PortHolder() {
  if (handle_ != -1) close(static_cast<int>(handle_));
}
