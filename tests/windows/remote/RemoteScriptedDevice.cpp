// The Windows build's scripted device: it plays its script in the peer. The
// descriptor member holds the peer's id for it.
#include <exception>
#include <iostream>

#include "PeerClient.h"
#include "ScriptedDevice.h"
#include "SimulatorWire.h"

namespace {
WireWriter Request(PeerCommand command, int id) { return PeerRequest(command).U32(static_cast<uint32_t>(id)); }
}  // namespace

ScriptedDevice::ScriptedDevice(std::vector<std::optional<Frame>> replies) : replies_(std::move(replies)) {}

// A failure is only printed: destructors are noexcept by default, so an exception leaving this one
// would end the test program.
ScriptedDevice::~ScriptedDevice() {
  if (masterFd_ < 0) return;
  try {
    PeerCall(Request(PeerCommand::ScriptedDestroy, masterFd_));
  } catch (const std::exception& error) {
    std::cerr << "scripted device not destroyed: " << error.what() << '\n';
  }
}

bool ScriptedDevice::Start() {
  WireWriter request = PeerRequest(PeerCommand::ScriptedStart);
  PutReplies(request, replies_);
  WireReader answer = PeerCall(request);
  // Read in the order the peer wrote them: flag, id, path. The id is kept even when the start
  // failed, so the destructor still removes the peer's object.
  running_ = answer.Bool();
  masterFd_ = static_cast<int>(answer.U32());
  devicePath_ = answer.Text();
  return running_;
}

std::vector<Frame> ScriptedDevice::Received() const {
  // Without an id from Start there is nothing to ask the peer about.
  if (masterFd_ < 0) return {};
  WireReader answer = PeerCall(Request(PeerCommand::ScriptedReceived, masterFd_));
  return GetFrames(answer);
}
