/*
 * Moves the simulated crane along its work cycle and writes the results into the recorder's
 * memories. Update turns host time into a bounded step, registers the lift events passed in it,
 * adds whole operating seconds, and finally writes converter codes, status and load percent. Pins
 * replace only these written values; the cycle and its logged events go on from the unpinned
 * state.
 */
#include "CraneModel.h"

#include <algorithm>
#include <cmath>

#include "LiftRecording.h"
#include "MemoryAccess.h"
#include "RecorderLayout.h"
#include "WorkCycle.h"

namespace sim {

using namespace layout;

namespace {
constexpr double kLongestStep = 1.0;  // a stalled host does not replay minutes of work at once
}

CraneModel::CraneModel(bool moves, bool missingReference)
    : moves_(moves), missingReference_(missingReference), state_(WorkCycle::RestState()) {}

void CraneModel::PinCode(int channel, uint16_t code) {
  if (channel >= 0 && channel < kConverterChannels) pinnedCodes_[std::size_t(channel)] = code;
}

void CraneModel::ReleaseCode(int channel) {
  if (channel >= 0 && channel < kConverterChannels) pinnedCodes_[std::size_t(channel)].reset();
}

bool CraneModel::Update(double hostSeconds, Memories& memories, const ClockRecord& now, bool holdRecording) {
  // The first call only sets the time base, and a clock running backwards gives a zero step.
  const double step = lastHostSeconds_ ? std::clamp(hostSeconds - *lastHostSeconds_, 0.0, kLongestStep) : 0.0;
  lastHostSeconds_ = hostSeconds;
  bool storageChanged = false;
  if (moves_ && step > 0.0) {
    const double from = workTime_;
    workTime_ += step;
    state_ = WorkCycle::StateAt(workTime_);
    for (const LiftEvent& event : WorkCycle::EventsBetween(from, workTime_)) {
      // Held events are dropped, not postponed, because workTime_ has already moved past them.
      if (holdRecording) continue;
      const double percent = FirmwareLoadPercent(memories.settings, event.state);
      // Only a set-down counts as a lift, but each event kind gets a log record.
      if (event.kind == LiftEvent::kSetDown) CountLift(memories, event.state, percent);
      AppendLogRecord(memories, event.state, percent, now);
      storageChanged = true;
    }
    unaccountedSeconds_ += step;
    // The fraction is carried over: three steps of 0.4 s add 1 second and leave 0.2.
    const double whole = std::floor(unaccountedSeconds_);
    if (whole >= 1.0) {
      Put32(memories.ram, kOperatingSeconds, Get32(memories.ram, kOperatingSeconds) + uint32_t(whole));
      unaccountedSeconds_ -= whole;
    }
  }
  WriteInputs(memories);
  WriteLoadPercent(memories);
  return storageChanged;
}

void CraneModel::WriteLoadPercent(Memories& memories) const {
  const double percent = pinnedLoadPercent_ ? *pinnedLoadPercent_ : FirmwareLoadPercent(memories.settings, state_);
  PutFloat24(memories.ram, kCurrentLoadPercent, percent);
}

void CraneModel::WriteInputs(Memories& memories) const {
  std::array<uint16_t, 8> codes = ConverterCodes(state_, missingReference_);
  for (int channel = 0; channel < kConverterChannels; ++channel) {
    uint16_t code = codes[std::size_t(channel)];
    // Channel 0 and zero codes stay steady; skipping zero also keeps the -1 from wrapping to
    // 65535.
    if (moves_ && channel > 0 && code > 0) {
      // A live converter flickers by a code or so.
      const uint32_t noise = (ditherSeed_ * uint32_t(channel + 1) + uint32_t(workTime_ * 10.0) * 2654435761u) >> 29;
      code = uint16_t(code + (noise % 3) - 1);
    }
    // Applied after the flicker, so a pinned channel reads exactly its pinned code.
    if (pinnedCodes_[std::size_t(channel)]) code = *pinnedCodes_[std::size_t(channel)];
    Put16(memories.ram, kConverterCodes + 2 * uint32_t(channel), code);
  }
  At(memories.ram, kStatusByte) = pinnedStatus_ ? *pinnedStatus_ : StatusByteOf(state_);
}

}  // namespace sim
