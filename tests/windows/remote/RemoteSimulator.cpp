// The Windows build's simulator: every call goes to the peer.
#include <exception>
#include <iostream>

#include "PeerClient.h"
#include "Simulator.h"
#include "SimulatorWire.h"
#include "WineHost.h"

namespace sim {

namespace {

WireWriter Request(PeerCommand command, uint32_t id) { return PeerRequest(command).U32(id); }

// Paths in the options name the test's folders; the peer wants Linux paths.
Options ForThePeer(Options options) {
  // An empty path stays empty, as UnixPathOf returns it unchanged.
  options.linkPath = UnixPathOf(options.linkPath);
  options.stateDir = UnixPathOf(options.stateDir);
  options.tracePath = UnixPathOf(options.tracePath);
  return options;
}

}  // namespace

Simulator::Simulator(Options options) {
  WireWriter request = PeerRequest(PeerCommand::SimulatorCreate);
  PutOptions(request, ForThePeer(std::move(options)));
  // The peer's id names this simulator in the later calls. If the call throws, construction fails
  // and the destructor does not run, so no destroy request is sent.
  id_ = PeerCall(request).U32();
}

Simulator::~Simulator() {
  // An exception must not leave the destructor, so a lost peer only produces a message.
  try {
    PeerCall(Request(PeerCommand::SimulatorDestroy, id_));
  } catch (const std::exception& error) {
    std::cerr << "simulator " << id_ << " not destroyed: " << error.what() << '\n';
  }
}

bool Simulator::Start() {
  WireReader answer = PeerCall(Request(PeerCommand::SimulatorStart, id_));
  const bool started = answer.Bool();
  // The path is cached here and in Plug, so DevicePath needs no call to the peer.
  devicePath_ = answer.Text();
  return started;
}

// Stops the simulator but keeps it in the peer under the same id, so later calls still find it.
void Simulator::Stop() { PeerCall(Request(PeerCommand::SimulatorStop, id_)); }

std::string Simulator::DevicePath() const { return devicePath_; }

// Fetches the spaces into fetched_ and copies them to memories, which the caller edits. The
// untouched fetched_ is the baseline for the comparison in the destructor, so it must not change
// in between.
Simulator::MemoriesCopy::MemoriesCopy(Simulator& owner) : owner_(owner) {
  WireReader answer = PeerCall(Request(PeerCommand::SimulatorGetMemories, owner.id_));
  for (int space = 0; space < kMemorySpaces; ++space) MemorySpace(fetched_, space) = answer.Bytes();
  memories = fetched_;
}

// Only the bytes the caller changed go back, so what the simulator changed
// meanwhile (its crane model, its clock) stays.
Simulator::MemoriesCopy::~MemoriesCopy() noexcept(false) {
  // Compares the edited copy with the baseline; a caller that only read the memories causes no
  // request.
  const std::vector<MemoryPatch> patches = DiffMemories(fetched_, memories);
  if (patches.empty()) return;
  WireWriter request = Request(PeerCommand::SimulatorPatchMemories, owner_.id_);
  PutPatches(request, patches);
  // While another exception unwinds the stack, a second one leaving this destructor would
  // terminate the program, so the failure is swallowed. Otherwise it goes on to the caller, which
  // noexcept(false) permits.
  if (std::uncaught_exceptions() > 0) {
    try {
      PeerCall(request);
    } catch (const std::exception&) {
    }
    return;
  }
  PeerCall(request);
}

void Simulator::SetFaults(const Faults& faults) {
  WireWriter request = Request(PeerCommand::SimulatorSetFaults, id_);
  PutFaults(request, faults);
  PeerCall(request);
}

void Simulator::Unplug() { PeerCall(Request(PeerCommand::SimulatorUnplug, id_)); }

bool Simulator::Plug() {
  WireReader answer = PeerCall(Request(PeerCommand::SimulatorPlug, id_));
  const bool plugged = answer.Bool();
  // Replaces the path cached by Start with the one reported after plugging in, so callers should
  // ask DevicePath again.
  devicePath_ = answer.Text();
  return plugged;
}

std::vector<std::array<uint8_t, 11>> Simulator::ReceivedFrames() const {
  WireReader answer = PeerCall(Request(PeerCommand::SimulatorReceivedFrames, id_));
  return GetFrames(answer);
}

void Simulator::ClearReceived() { PeerCall(Request(PeerCommand::SimulatorClearReceived, id_)); }

void Simulator::SetConverterCode(int channel, uint16_t code) {
  // The channel goes first and the code second, matching the order in which the peer reads them.
  PeerCall(Request(PeerCommand::SimulatorSetConverterCode, id_).I32(channel).U16(code));
}

void Simulator::ReleaseConverterCode(int channel) {
  PeerCall(Request(PeerCommand::SimulatorReleaseConverterCode, id_).I32(channel));
}

void Simulator::SetStatusByte(uint8_t value) { PeerCall(Request(PeerCommand::SimulatorSetStatusByte, id_).U8(value)); }

void Simulator::ReleaseStatusByte() { PeerCall(Request(PeerCommand::SimulatorReleaseStatusByte, id_)); }

void Simulator::SetCraneMoves(bool moves) { PeerCall(Request(PeerCommand::SimulatorSetCraneMoves, id_).Bool(moves)); }

int64_t Simulator::ClockOffsetSeconds() const {
  return PeerCall(Request(PeerCommand::SimulatorClockOffset, id_)).I64();
}

void Simulator::SetClockOffsetSeconds(int64_t seconds) {
  PeerCall(Request(PeerCommand::SimulatorSetClockOffset, id_).I64(seconds));
}

int Simulator::StorageReadBegins() const {
  // The answer holds two counts, and the first is the begins. StorageReadEnds makes a call of its
  // own, so the two values can come from different moments.
  return PeerCall(Request(PeerCommand::SimulatorStorageReadCounts, id_)).I32();
}

int Simulator::StorageReadEnds() const {
  WireReader answer = PeerCall(Request(PeerCommand::SimulatorStorageReadCounts, id_));
  // Skips the begins count to reach the ends.
  answer.I32();
  return answer.I32();
}

bool Simulator::IsPlugged() const { return PeerCall(Request(PeerCommand::SimulatorIsPlugged, id_)).Bool(); }

void Simulator::FlushState() { PeerCall(Request(PeerCommand::SimulatorFlushState, id_)); }

}  // namespace sim
