/*
 * Opens a pseudo-terminal and empties it on a thread, so a sender does not stall on a full buffer.
 * Start hands the descriptor to Drain, which adds up the byte count; Stop ends the thread before
 * it closes the descriptor.
 */
#include "SilentPty.h"

#include <poll.h>
#include <unistd.h>

#include "PseudoTerminal.h"

namespace sim {

SilentPty::SilentPty(std::string linkPath) : linkPath_(std::move(linkPath)) {}

SilentPty::~SilentPty() { Stop(); }

bool SilentPty::Start() {
  if (running_) return true;
  const auto pty = OpenPseudoTerminal();
  if (!pty) return false;
  masterFd_ = pty->masterFd;
  devicePath_ = pty->slavePath;
  if (!linkPath_.empty()) CreateLink(linkPath_, devicePath_);
  running_ = true;
  thread_ = std::thread(&SilentPty::Drain, this);
  return true;
}

void SilentPty::Stop() {
  running_ = false;
  // The thread must be gone before the close, or Drain could poll a descriptor number that is
  // already reused.
  if (thread_.joinable()) thread_.join();
  if (masterFd_ >= 0) {
    RemoveLink(linkPath_, devicePath_);
    close(masterFd_);
    masterFd_ = -1;
  }
}

std::string SilentPty::DevicePath() const { return devicePath_; }

std::size_t SilentPty::BytesReceived() const { return received_; }

void SilentPty::Drain() {
  uint8_t buffer[256];
  while (running_) {
    pollfd waiting{masterFd_, POLLIN, 0};
    // The 20 ms limit lets the loop notice Stop on a quiet line.
    if (poll(&waiting, 1, 20) <= 0) continue;
    if (!(waiting.revents & POLLIN)) {
      usleep(5000);  // nobody holds the slave open
      continue;
    }
    const ssize_t got = read(masterFd_, buffer, sizeof buffer);
    if (got > 0) received_ += std::size_t(got);
  }
}

}  // namespace sim
