#pragma once
// How the simulator's options, faults, memories and frames travel between
// the Windows test program and the peer.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "PeerWire.h"
#include "Simulator.h"

void PutFaults(WireWriter& out, const sim::Faults& faults);
sim::Faults GetFaults(WireReader& in);

// Paths in the options are the peer's own (Linux) paths.
void PutOptions(WireWriter& out, const sim::Options& options);
sim::Options GetOptions(WireReader& in);

using WireFrame = std::array<uint8_t, 11>;
void PutFrames(WireWriter& out, const std::vector<WireFrame>& frames);
std::vector<WireFrame> GetFrames(WireReader& in);

// A scripted device's replies: a frame, or nothing for "no answer".
void PutReplies(WireWriter& out, const std::vector<std::optional<WireFrame>>& replies);
std::vector<std::optional<WireFrame>> GetReplies(WireReader& in);

// The four memory spaces in the order of their space numbers.
std::vector<uint8_t>& MemorySpace(sim::Memories& memories, int space);
constexpr int kMemorySpaces = 4;

// A run of changed bytes in one space.
struct MemoryPatch {
  uint8_t space = 0;
  uint32_t offset = 0;
  std::vector<uint8_t> bytes;
};
// The runs in which `after` differs from `before`.
std::vector<MemoryPatch> DiffMemories(sim::Memories& before, sim::Memories& after);
void ApplyPatches(sim::Memories& memories, const std::vector<MemoryPatch>& patches);
void PutPatches(WireWriter& out, const std::vector<MemoryPatch>& patches);
std::vector<MemoryPatch> GetPatches(WireReader& in);
