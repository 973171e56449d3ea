#pragma once
// Drives the working memory from the simulated crane: converter codes, the
// status byte, the current load, the operating time, and at each lift the
// statistics and the log. Channels and the status byte can be pinned to
// fixed values for tests.
#include <array>
#include <cstdint>
#include <optional>

#include "CraneState.h"
#include "RecorderClock.h"
#include "Simulator.h"

namespace sim {

class CraneModel {
 public:
  CraneModel(bool moves, bool missingReference);

  void SetMoves(bool moves) { moves_ = moves; }
  bool moves() const { return moves_; }
  void PinCode(int channel, uint16_t code);
  void ReleaseCode(int channel);
  void PinStatus(uint8_t value) { pinnedStatus_ = value; }
  void ReleaseStatus() { pinnedStatus_.reset(); }
  // Fixes the current load in percent that the firmware reports (RAM 311).
  void PinLoadPercent(double percent) { pinnedLoadPercent_ = percent; }
  void ReleaseLoadPercent() { pinnedLoadPercent_.reset(); }

  // Advances the model to host time hostSeconds (any monotonic clock) and
  // writes its values into the memories. While recording is held (a storage
  // read-out runs) lifts are not registered. Returns true when the storage
  // changed.
  bool Update(double hostSeconds, Memories& memories, const ClockRecord& now, bool holdRecording);
  // Writes the current state's codes and status byte (pins included).
  void WriteInputs(Memories& memories) const;
  // Writes the current load in percent (pin included).
  void WriteLoadPercent(Memories& memories) const;

  const CraneState& state() const { return state_; }
  double workTime() const { return workTime_; }

 private:
  bool moves_;
  bool missingReference_;
  std::array<std::optional<uint16_t>, 8> pinnedCodes_;
  std::optional<uint8_t> pinnedStatus_;
  std::optional<double> pinnedLoadPercent_;
  std::optional<double> lastHostSeconds_;
  double workTime_ = 0.0;          // seconds the crane has worked
  double unaccountedSeconds_ = 0;  // operating time not yet in RAM 164
  CraneState state_;
  uint32_t ditherSeed_ = 0x9E3779B9u;
};

}  // namespace sim
