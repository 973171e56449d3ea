// POSIX back end of the serial port: termios, raw 8N2 without flow control,
// exclusive use (given up again before every close), poll() for the read
// time-outs (woken once for a whole frame where VMIN says when), tcdrain()
// after each write.
#ifndef _WIN32

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <limits>
#include <optional>

#include "ComPortBackend.h"
#include "LinuxCustomBaud.h"
#include "SystemReason.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

volatile sig_atomic_t comFd = -1;  // the open port; -1 while closed (read by ComReleaseAtExit)
int32_t comBaud = 0;               // its rate, for the read time-outs

// A write that makes no progress for this long fails. A line without flow
// control always drains at its rate, so only a stuck driver or a pseudo-
// terminal nobody reads ever gets here; without it the program would hang.
constexpr int WriteStallLimitMs = 5000;

// The termios code of a rate, or nothing when termios has none for it.
std::optional<speed_t> TermiosSpeed(int32_t baud) {
  switch (baud) {
    case 110: return B110;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: break;
  }
#if defined(__linux__)
  return std::nullopt;
#else
  // The BSDs and macOS take the rate itself as the speed value.
  return static_cast<speed_t>(baud);
#endif
}

// Raw 8 data bits, no parity, 2 stop bits, no flow control in either
// direction, receiver on, modem status lines ignored.
void MakeLineFormat(termios& tio) {
  cfmakeraw(&tio);
  tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CRTSCTS);
  tio.c_cflag |= CS8 | CSTOPB | CLOCAL | CREAD;
  tio.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK);
  tio.c_cc[VMIN] = 1;
  tio.c_cc[VTIME] = 0;
}

bool SetLineFormat(int fd, int32_t baud) {
  termios tio{};
  if (tcgetattr(fd, &tio) != 0) return false;
  MakeLineFormat(tio);
  const std::optional<speed_t> speed = TermiosSpeed(baud);
  // A rate without a termios code is set right after, as a custom rate.
  const speed_t placeholder = speed.value_or(B38400);
  if (cfsetispeed(&tio, placeholder) != 0 || cfsetospeed(&tio, placeholder) != 0) return false;
  if (tcsetattr(fd, TCSANOW, &tio) != 0) return false;
  if (!speed) return SetCustomBaudRate(fd, baud);
  return true;
}

// Claims the device: flock() keeps out every other opener that locks
// (another program, or a second descriptor of this one), TIOCEXCL keeps out
// those that do not. The lock goes with the descriptor; the exclusive flag
// belongs to the terminal and, on a pseudo-terminal, outlives the close, so
// ReleaseAndClose clears it. 0 when claimed, else the errno.
int ClaimExclusive(int fd) {
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) return errno == EWOULDBLOCK ? EBUSY : errno;
  if (ioctl(fd, TIOCEXCL) != 0) return errno;
  return 0;
}

// Gives up the exclusive use this program claimed, then closes.
void ReleaseAndClose(int fd) {
  ioctl(fd, TIOCNXCL);
  close(fd);
}

ComOpenStatus StatusOf(int error) {
  switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO: return ComOpenStatus::Missing;
    case EBUSY: return ComOpenStatus::Busy;
    case ENOTTY:
    case EISDIR: return ComOpenStatus::NotATty;
    case EACCES:
    case EPERM: return ComOpenStatus::NoPermission;
    default: return ComOpenStatus::Failed;
  }
}

ComOpenResult Failure(int error) { return {StatusOf(error), error}; }

void SetModemLine(unsigned long request, int line) {
  int bits = line;
  ioctl(comFd, request, &bits);  // a pseudo-terminal has no modem lines: ignored
}

int RemainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<Milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 1LL << 30));
}

// Waits for `events` on the port at most `timeoutMs`; true when ready.
bool WaitReady(short events, int timeoutMs) {
  pollfd entry{comFd, events, 0};
  const int ready = poll(&entry, 1, timeoutMs);
  return ready > 0;
}

// The read time-out rule of one read: the total allowance runs from the
// call; once a byte has come, more than the interval time-out of silence
// ends the read too.
class ReadDeadline {
 public:
  ReadDeadline(int32_t count, int32_t baud)
      : total_(Clock::now() + Milliseconds(ReadTotalTimeoutConstantMs +
                                           static_cast<long long>(count) * ReadTotalTimeoutMultiplier(baud))),
        next_(total_) {}
  void ByteArrived() { next_ = std::min(total_, Clock::now() + Milliseconds(ReadIntervalTimeoutMs)); }
  int LeftMs() const { return RemainingMs(next_); }

 private:
  Clock::time_point total_;
  Clock::time_point next_;
};

// Reads what waits of the `count - received` bytes still wanted; the bytes
// read, 0 when none, -1 when the port has gone.
ssize_t ReadWaiting(uint8_t* bytes, int32_t received, int32_t count) {
  const ssize_t got = read(comFd, bytes + received, static_cast<size_t>(count - received));
  if (got >= 0) return got == 0 ? -1 : got;  // 0: end of file, the port has gone
  return (errno == EAGAIN || errno == EINTR) ? 0 : -1;
}

// Waits for the bytes one at a time: each wake-up reads what has come and
// restarts the silence from then.
bool ReadByteByByte(uint8_t* bytes, int32_t received, int32_t count, ReadDeadline& deadline) {
  while (received < count) {
    const int waitMs = deadline.LeftMs();
    if (waitMs == 0) break;
    if (!WaitReady(POLLIN, waitMs)) continue;  // time-out or signal: the deadline decides
    const ssize_t got = ReadWaiting(bytes, received, count);
    if (got < 0) break;
    if (got == 0) continue;
    received += static_cast<int32_t>(got);
    deadline.ByteArrived();
  }
  return received == count;
}

// Whether reads wait for their bytes in one wake-up (see Read).
bool wakeOnce = true;
// The input count at which the terminal reports the port readable (VMIN).
cc_t readThreshold = 1;

// Makes poll() report the port readable only once `count` bytes wait (Linux
// counts VMIN so while VTIME is 0); true when set.
bool SetReadThreshold(cc_t count) {
  if (readThreshold == count) return true;
  termios tio{};
  if (tcgetattr(comFd, &tio) != 0) return false;
  tio.c_cc[VMIN] = count;
  tio.c_cc[VTIME] = 0;
  if (tcsetattr(comFd, TCSANOW, &tio) != 0) return false;
  readThreshold = count;
  return true;
}

// How long the one wake-up waits for a whole frame: twice its bytes' time
// on the line and 2 ms, 20 ms at most.
int WholeFrameWaitMs(int32_t count, int32_t baud) {
  const long long lineMs = static_cast<long long>(count) * 11 * 1000 / baud;
  return static_cast<int>(std::min<long long>(2 * lineMs + 2, 20));
}

class PosixPort final : public ComDevice {
 public:
  ComOpenResult Open(const std::string& path, int32_t baud) override;
  bool IsOpen() const override { return comFd >= 0; }
  void Close() override;
  void Purge() override { tcflush(comFd, TCIOFLUSH); }
  void SetDtr(bool on) override { SetModemLine(on ? TIOCMBIS : TIOCMBIC, TIOCM_DTR); }
  void SetRts(bool on) override { SetModemLine(on ? TIOCMBIS : TIOCMBIC, TIOCM_RTS); }
  bool Read(void* buffer, int32_t count) override;
  bool Write(const void* buffer, int32_t count) override;
};

}  // namespace

ComDevice& ComSystemDevice() {
  static PosixPort port;
  return port;
}

uint32_t ComTickCount() {
  const auto ms = std::chrono::duration_cast<Milliseconds>(Clock::now().time_since_epoch());
  return static_cast<uint32_t>(ms.count());
}

void ComSleep(uint32_t ms) {
  const timespec wait{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  nanosleep(&wait, nullptr);
}

ComOpenResult PosixPort::Open(const std::string& path, int32_t baud) {
  if (path.empty()) return Failure(ENOENT);
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Failure(errno);
  if (!isatty(fd)) {
    close(fd);
    return Failure(ENOTTY);
  }
  // Not claimed: someone else holds the device, and its flag stays theirs.
  if (const int error = ClaimExclusive(fd); error != 0) {
    close(fd);
    return Failure(error);
  }
  if (!SetLineFormat(fd, baud)) {
    const int error = errno;
    ReleaseAndClose(fd);
    return Failure(error);
  }
  comFd = fd;
  comBaud = baud;
  readThreshold = 1;  // as MakeLineFormat left it
  return {ComOpenStatus::Opened, 0};
}

std::string ComSystemErrorText(int systemError) { return SystemReason(systemError); }

void ComReleaseAtExit() {
  const int fd = comFd;
  if (fd < 0) return;
  comFd = -1;
  ReleaseAndClose(fd);  // ioctl and close: both async-signal-safe
}

void PosixPort::Close() {
  ReleaseAndClose(comFd);
  comFd = -1;
}

void ComSetReadWakesOnce(bool on) { wakeOnce = on; }

// Follows the time-out rule: returns when all `count` bytes arrived, when
// more than the interval time-out passed after a received byte, or when the
// total time-out for `count` bytes has passed since the call. A frame that
// comes at once is waited for in one wake-up: poll() reports the port only
// when all its bytes are there. One that has not come whole within that
// first wait is read byte by byte, as they come, so that every silence is
// timed from its last byte; bytes already waiting then count as arrived at
// that moment (at most the first wait, 8 ms at 38400 baud, after they
// did), so such a read never ends before the rule says.
bool PosixPort::Read(void* buffer, int32_t count) {
  auto* bytes = static_cast<uint8_t*>(buffer);
  ReadDeadline deadline(count, comBaud);
  int32_t received = 0;
  if (wakeOnce && count <= std::numeric_limits<cc_t>::max() && SetReadThreshold(static_cast<cc_t>(count))) {
    if (WaitReady(POLLIN, std::min(deadline.LeftMs(), WholeFrameWaitMs(count, comBaud)))) {
      const ssize_t got = ReadWaiting(bytes, 0, count);
      if (got < 0) return false;
      received = static_cast<int32_t>(got);
      if (received == count) return true;
      if (received > 0) deadline.ByteArrived();
    }
    if (!SetReadThreshold(1)) return false;
  }
  return ReadByteByByte(bytes, received, count, deadline);
}

// Writes every byte, then waits until the driver has sent them.
bool PosixPort::Write(const void* buffer, int32_t count) {
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  int32_t sent = 0;
  while (sent < count) {
    const ssize_t put = write(comFd, bytes + sent, static_cast<size_t>(count - sent));
    if (put > 0) {
      sent += static_cast<int32_t>(put);
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && errno == EAGAIN && WaitReady(POLLOUT, WriteStallLimitMs)) continue;
    break;
  }
  while (tcdrain(comFd) != 0 && errno == EINTR) {
  }
  return sent == count;
}

#endif  // _WIN32
