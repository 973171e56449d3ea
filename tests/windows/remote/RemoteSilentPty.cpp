// The Windows build's silent pseudo-terminal: it lives in the peer. The
// descriptor member holds the peer's id for it.
#include <exception>
#include <iostream>

#include "PeerClient.h"
#include "SilentPty.h"
#include "WineHost.h"

namespace sim {

namespace {
WireWriter Request(PeerCommand command, int id) { return PeerRequest(command).U32(static_cast<uint32_t>(id)); }
}  // namespace

// Converted once here, because the peer uses the path on the Linux side.
SilentPty::SilentPty(std::string linkPath) : linkPath_(UnixPathOf(linkPath)) {}

// Destroys the peer's object if Start got an id; an error is printed, since it must not leave a
// destructor.
SilentPty::~SilentPty() {
  if (masterFd_ < 0) return;
  try {
    PeerCall(Request(PeerCommand::SilentDestroy, masterFd_));
  } catch (const std::exception& error) {
    std::cerr << "silent pty not destroyed: " << error.what() << '\n';
  }
}

bool SilentPty::Start() {
  // A second start would create another object in the peer and overwrite the id of the running
  // one.
  if (running_) return true;
  WireReader answer = PeerCall(PeerRequest(PeerCommand::SilentStart).Text(linkPath_));
  running_ = answer.Bool();
  masterFd_ = static_cast<int>(answer.U32());
  devicePath_ = answer.Text();
  return running_;
}

void SilentPty::Stop() {
  if (masterFd_ < 0) return;
  // Cleared before the call, so the flag is down even if the call throws. The id stays, because
  // BytesReceived and the destructor still need it.
  running_ = false;
  PeerCall(Request(PeerCommand::SilentStop, masterFd_));
}

std::string SilentPty::DevicePath() const { return devicePath_; }

std::size_t SilentPty::BytesReceived() const {
  // No id yet means that no bytes can have arrived.
  if (masterFd_ < 0) return 0;
  return static_cast<std::size_t>(PeerCall(Request(PeerCommand::SilentBytesReceived, masterFd_)).I64());
}

}  // namespace sim
