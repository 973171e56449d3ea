#include "ScriptedDevice.h"

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#endif

uint8_t SumOfFirstTen(const Frame& frame) {
  uint8_t sum = 0;
  for (int i = 0; i < 10; ++i) sum = static_cast<uint8_t>(sum + frame[i]);
  return sum;
}

Frame ValidReply(uint8_t byte0, const std::array<uint8_t, 8>& data) {
  Frame reply{};
  reply[0] = byte0;
  for (int i = 0; i < 8; ++i) reply[1 + i] = data[i];
  reply[9] = 0x55;
  reply[10] = SumOfFirstTen(reply);
  return reply;
}

// The device on its pseudo-terminal. The Windows build of the tests has the
// device play its script on the Linux side, behind a Wine COM port
// (tests/windows).
#ifndef _WIN32

ScriptedDevice::ScriptedDevice(std::vector<std::optional<Frame>> replies) : replies_(std::move(replies)) {}

ScriptedDevice::~ScriptedDevice() {
  running_ = false;
  if (thread_.joinable()) thread_.join();
  if (masterFd_ >= 0) close(masterFd_);
}

bool ScriptedDevice::Start() {
  masterFd_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (masterFd_ < 0 || grantpt(masterFd_) != 0 || unlockpt(masterFd_) != 0) return false;
  const char* name = ptsname(masterFd_);
  if (!name) return false;
  devicePath_ = name;
  termios raw{};
  tcgetattr(masterFd_, &raw);
  cfmakeraw(&raw);
  tcsetattr(masterFd_, TCSANOW, &raw);
  running_ = true;
  thread_ = std::thread([this] { Serve(); });
  return true;
}

std::vector<Frame> ScriptedDevice::Received() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

void ScriptedDevice::Send(const uint8_t* bytes, size_t count) {
  while (count > 0 && running_) {
    const ssize_t n = write(masterFd_, bytes, count);
    if (n > 0) {
      bytes += n;
      count -= static_cast<size_t>(n);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
}

void ScriptedDevice::Answer(const Frame& command) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    received_.push_back(command);
  }
  Send(command.data(), command.size());
  if (nextReply_ < replies_.size()) {
    const std::optional<Frame> reply = replies_[nextReply_++];
    if (reply) Send(reply->data(), reply->size());
  }
}

// Collects command frames byte by byte. While the program has the port
// closed (between two attempts) the master reads fail; the loop just waits.
void ScriptedDevice::Serve() {
  Frame pending{};
  size_t have = 0;
  while (running_) {
    pollfd fd{masterFd_, POLLIN, 0};
    if (poll(&fd, 1, 20) <= 0) continue;
    uint8_t byte;
    if (!(fd.revents & POLLIN) || read(masterFd_, &byte, 1) != 1) {
      have = 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      continue;
    }
    pending[have++] = byte;
    if (have == pending.size()) {
      Answer(pending);
      have = 0;
    }
  }
}

#endif  // _WIN32
