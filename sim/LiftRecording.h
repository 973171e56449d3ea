#pragma once
// What the recorder's firmware registers as the crane works: the current load
// in percent (RAM 311), the counters in RAM, the statistics and load
// histogram in the storage, and the operational log.
#include <cstdint>
#include <vector>

#include "CraneState.h"
#include "RecorderClock.h"
#include "Simulator.h"

namespace sim {

// The load in percent as the firmware computes it, from the capacity table
// of its settings memory and the measured jib length, reach and weight.
double FirmwareLoadPercent(const std::vector<uint8_t>& settings, const CraneState& state);

// Histogram class (0..12) of a load: class k holds loads above k x 10 % up
// to (k + 1) x 10 %; 130 % and more fall into the last class.
int HistogramClass(double percent);

// Counts one finished lift: total cycles, overloads, peak load, tonnage,
// characteristic number, group 0 (since clearing) and group 1 (since the
// last read-out), and the RAM counters.
void CountLift(Memories& memories, const CraneState& state, double percent);

// Writes the next operational log record and advances the log position
// (RAM 184): the record goes to the slot the position names (slot 0 once
// the position has reached the end), and the position becomes its index + 1.
void AppendLogRecord(Memories& memories, const CraneState& state, double percent, const ClockRecord& now);

}  // namespace sim
