#include "SimulatorWire.h"

#include <algorithm>

void PutFaults(WireWriter& out, const sim::Faults& f) {
  out.Bool(f.noEcho).Bool(f.silence).Bool(f.shortReply).I32(f.badChecksumEvery).Bool(f.wrongMarker);
  out.I32(f.failSpace).I32(f.failAddress).I32(f.replyDelayMs).I32(f.failFirstAttempts);
  out.Bool(f.noiseBetweenFrames).Bool(f.alteredEcho).I32(f.lateReplies);
}

sim::Faults GetFaults(WireReader& in) {
  sim::Faults f;
  f.noEcho = in.Bool();
  f.silence = in.Bool();
  f.shortReply = in.Bool();
  f.badChecksumEvery = in.I32();
  f.wrongMarker = in.Bool();
  f.failSpace = in.I32();
  f.failAddress = in.I32();
  f.replyDelayMs = in.I32();
  f.failFirstAttempts = in.I32();
  f.noiseBetweenFrames = in.Bool();
  f.alteredEcho = in.Bool();
  f.lateReplies = in.I32();
  return f;
}

void PutOptions(WireWriter& out, const sim::Options& o) {
  out.Text(o.linkPath).U16(o.firmwareVersion).Text(o.stateDir).Text(o.tracePath);
  out.Bool(o.paced).Bool(o.missingReference).Bool(o.craneMoves);
  PutFaults(out, o.faults);
}

sim::Options GetOptions(WireReader& in) {
  sim::Options o;
  o.linkPath = in.Text();
  o.firmwareVersion = in.U16();
  o.stateDir = in.Text();
  o.tracePath = in.Text();
  o.paced = in.Bool();
  o.missingReference = in.Bool();
  o.craneMoves = in.Bool();
  o.faults = GetFaults(in);
  return o;
}

void PutFrames(WireWriter& out, const std::vector<WireFrame>& frames) {
  out.U32(static_cast<uint32_t>(frames.size()));
  for (const WireFrame& frame : frames) out.Bytes(frame.data(), frame.size());
}

namespace {
WireFrame GetFrame(WireReader& in) {
  const std::vector<uint8_t> bytes = in.Bytes();
  if (bytes.size() != 11) throw WireError("a frame is not 11 bytes");
  WireFrame frame;
  std::copy(bytes.begin(), bytes.end(), frame.begin());
  return frame;
}
}  // namespace

std::vector<WireFrame> GetFrames(WireReader& in) {
  std::vector<WireFrame> frames(in.U32());
  for (WireFrame& frame : frames) frame = GetFrame(in);
  return frames;
}

void PutReplies(WireWriter& out, const std::vector<std::optional<WireFrame>>& replies) {
  out.U32(static_cast<uint32_t>(replies.size()));
  for (const auto& reply : replies) {
    out.Bool(reply.has_value());
    if (reply) out.Bytes(reply->data(), reply->size());
  }
}

std::vector<std::optional<WireFrame>> GetReplies(WireReader& in) {
  std::vector<std::optional<WireFrame>> replies(in.U32());
  for (auto& reply : replies) {
    if (in.Bool()) reply = GetFrame(in);
  }
  return replies;
}

std::vector<uint8_t>& MemorySpace(sim::Memories& memories, int space) {
  switch (space) {
    case 0: return memories.ram;
    case 1: return memories.storage;
    case 2: return memories.settings;
    case 3: return memories.clock;
    default: throw WireError("no such memory space");
  }
}

std::vector<MemoryPatch> DiffMemories(sim::Memories& before, sim::Memories& after) {
  std::vector<MemoryPatch> patches;
  for (int space = 0; space < kMemorySpaces; ++space) {
    const std::vector<uint8_t>& old = MemorySpace(before, space);
    const std::vector<uint8_t>& now = MemorySpace(after, space);
    const size_t size = std::min(old.size(), now.size());
    for (size_t i = 0; i < size;) {
      if (old[i] == now[i]) {
        ++i;
        continue;
      }
      size_t end = i;
      while (end < size && old[end] != now[end]) ++end;
      patches.push_back({static_cast<uint8_t>(space), static_cast<uint32_t>(i),
                         std::vector<uint8_t>(now.begin() + static_cast<std::ptrdiff_t>(i),
                                              now.begin() + static_cast<std::ptrdiff_t>(end))});
      i = end;
    }
  }
  return patches;
}

void ApplyPatches(sim::Memories& memories, const std::vector<MemoryPatch>& patches) {
  for (const MemoryPatch& patch : patches) {
    std::vector<uint8_t>& space = MemorySpace(memories, patch.space);
    if (patch.offset > space.size() || patch.bytes.size() > space.size() - patch.offset)
      throw WireError("memory patch beyond the space");
    std::copy(patch.bytes.begin(), patch.bytes.end(), space.begin() + static_cast<std::ptrdiff_t>(patch.offset));
  }
}

void PutPatches(WireWriter& out, const std::vector<MemoryPatch>& patches) {
  out.U32(static_cast<uint32_t>(patches.size()));
  for (const MemoryPatch& patch : patches) out.U8(patch.space).U32(patch.offset).Bytes(patch.bytes);
}

std::vector<MemoryPatch> GetPatches(WireReader& in) {
  std::vector<MemoryPatch> patches(in.U32());
  for (MemoryPatch& patch : patches) {
    patch.space = in.U8();
    patch.offset = in.U32();
    patch.bytes = in.Bytes();
  }
  return patches;
}
