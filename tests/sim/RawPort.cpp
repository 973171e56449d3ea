/*
 * Moves raw bytes over a terminal descriptor with a deadline on reads, and builds and checks the
 * 11-byte frames sent over it. Exchange writes a command and reads echo and reply into one buffer,
 * whose second half ValidReply and ReplyData look at. If the open failed, writes return false and
 * reads come back empty.
 */
#include "RawPort.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>

RawPort::RawPort(const std::string& path) {
  // Non-blocking, so that a read cannot wait past the deadline; O_NOCTTY keeps the terminal from
  // becoming the test's controlling one.
  fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd_ < 0) return;
  termios settings{};
  tcgetattr(fd_, &settings);
  // Without raw mode the terminal layer would echo input and alter or swallow bytes such as 0x0D
  // and 0x11.
  cfmakeraw(&settings);
  tcsetattr(fd_, TCSANOW, &settings);
}

RawPort::~RawPort() {
  if (fd_ >= 0) close(fd_);
}

bool RawPort::Write(const Bytes& bytes) {
  return fd_ >= 0 && ::write(fd_, bytes.data(), bytes.size()) == ssize_t(bytes.size());
}

Bytes RawPort::Read(std::size_t count, int timeoutMs) {
  Bytes got;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (got.size() < count && fd_ >= 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd waiting{fd_, POLLIN, 0};
    // A time-out or an interrupted wait goes back to the deadline check, which ends the loop.
    if (poll(&waiting, 1, int(left.count())) <= 0) continue;
    if (!(waiting.revents & POLLIN)) break;
    uint8_t buffer[256];
    // Asks for no more than is still missing, so later bytes stay queued for the next Read.
    const ssize_t n = ::read(fd_, buffer, std::min(sizeof buffer, count - got.size()));
    if (n <= 0) break;
    got.insert(got.end(), buffer, buffer + n);
  }
  return got;
}

Bytes RawPort::Collect(int ms) { return Read(1 << 20, ms); }

Bytes RawPort::Exchange(const Bytes& frame, std::size_t expected, int timeoutMs) {
  if (!Write(frame)) return {};
  return Read(expected, timeoutMs);
}

Bytes CommandFrame(uint8_t code, uint16_t address, uint32_t data) {
  Bytes frame{code,
              uint8_t(data),
              uint8_t(data >> 8),
              uint8_t(data >> 16),
              uint8_t(data >> 24),
              0,
              0,
              uint8_t(address),
              uint8_t(address >> 8),
              0xAA,
              0};
  // The sum covers bytes 0 to 9 and leaves out its own place: code 0x13 with zero data and address
  // gives 0x13 + 0xAA = 0xBD.
  frame[10] = Checksum(frame);
  return frame;
}

uint8_t Checksum(const Bytes& frame, std::size_t count) {
  unsigned sum = 0;
  for (std::size_t i = 0; i < count && i < frame.size(); ++i) sum += frame[i];
  return uint8_t(sum);
}

bool ValidReply(const Bytes& exchange) {
  if (exchange.size() != 22) return false;
  const Bytes reply(exchange.begin() + 11, exchange.end());
  return reply[9] == 0x55 && reply[10] == Checksum(reply);
}

std::array<uint8_t, 8> ReplyData(const Bytes& exchange) {
  std::array<uint8_t, 8> data{};
  if (exchange.size() >= 22)
    for (int i = 0; i < 8; ++i) data[i] = exchange[12 + i];
  return data;
}
