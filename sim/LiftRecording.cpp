/*
 * Computes the load in percent from the settings memory and books lifts into the storage and RAM
 * images. CountLift and AppendLogRecord take the percentage from their caller, so both can
 * register the same figure. Counters are read, raised and written back in place, as little-endian
 * 32-bit numbers.
 */
#include "LiftRecording.h"

#include <algorithm>
#include <cmath>

#include "CapacityChart.h"
#include "MemoryAccess.h"
#include "RecorderLayout.h"

namespace sim {

using namespace layout;

namespace {
void Increment(std::vector<uint8_t>& memory, uint32_t address, uint32_t by = 1) {
  Put32(memory, address, Get32(memory, address) + by);
}

// A group begins with its four-byte total, followed by one four-byte counter per class: class 2
// lies 12 bytes after the base.
void CountInGroup(std::vector<uint8_t>& storage, uint32_t group, int histogramClass) {
  const uint32_t base = kStatisticsGroups + kStatisticsGroupSize * group;
  Increment(storage, base);
  Increment(storage, base + 4 + 4 * uint32_t(histogramClass));
}
}  // namespace

double FirmwareLoadPercent(const std::vector<uint8_t>& settings, const CraneState& state) {
  return LoadPercent(state.load, RatedCapacity(settings, state.boomLength, ReachOf(state)));
}

int HistogramClass(double percent) {
  // The negated comparison also sends a NaN to class 0.
  if (!(percent > 10.0)) return 0;
  // Upper limits belong to the lower class: 100 % gives ceil(10) - 1 = 9, while 101 % gives 10.
  return std::min(kHistogramClasses - 1, int(std::ceil(percent / 10.0)) - 1);
}

void CountLift(Memories& memories, const CraneState& state, double percent) {
  std::vector<uint8_t>& storage = memories.storage;
  const int histogramClass = HistogramClass(percent);
  const double share = std::max(0.0, percent) / 100.0;
  Increment(storage, kTotalCycles);
  Increment(storage, kCyclesSinceReadOut);
  if (percent > 100.0) Increment(storage, kOverloadCycles);
  // The peak is kept in 1/256 of a percent, so 87.5 % is stored as 22400. Negative loads are
  // raised to zero before the conversion to unsigned.
  const auto percentFixed = uint32_t(std::lround(std::max(0.0, percent) * 256.0));
  Put32(storage, kPeakLoadPercent, std::max(Get32(storage, kPeakLoadPercent), percentFixed));
  const auto tenths = uint32_t(std::lround(std::max(0.0, state.load) * 10.0));
  Increment(storage, kLiftedTonnes, tenths);
  // The load share enters cubed, in units of 1/256: a lift at 50 % adds 32, one at 100 % adds 256.
  Increment(storage, kCharacteristicNumber, uint32_t(std::lround(share * share * share * 256.0)));
  CountInGroup(storage, 0, histogramClass);
  CountInGroup(storage, 1, histogramClass);

  std::vector<uint8_t>& ram = memories.ram;
  Increment(ram, kLiftCount);
  if (percent > 100.0) Increment(ram, kOverloadCount);
  Increment(ram, kLiftedTenthsOfTonne, tenths);
}

void AppendLogRecord(Memories& memories, const CraneState& state, double percent, const ClockRecord& now) {
  uint16_t position = Get16(memories.ram, kLogPosition);
  if (position >= kLogRecords) position = 0;
  const uint32_t record = kLog + kLogRecordSize * position;
  std::vector<uint8_t>& storage = memories.storage;
  // Clearing the slot first keeps bytes of the overwritten record from showing through where no
  // field is written.
  for (uint32_t b = 0; b < kLogRecordSize; ++b) At(storage, record + b) = 0;
  At(storage, record + kLogFlags) = uint8_t(state.commands & 0x7F);
  for (uint32_t b = 0; b < now.size(); ++b) At(storage, record + kLogTime + b) = now[b];
  PutFloat24(storage, record + kLogReach, ReachOf(state));
  PutFloat24(storage, record + kLogWeight, state.load);
  PutFloat24(storage, record + kLogLoad, percent);
  PutFloat24(storage, record + kLogAzimuth, std::fmod(state.azimuth, 360.0));
  // After the last slot the stored position equals kLogRecords; the wrap to slot 0 happens only at
  // the next append.
  Put16(memories.ram, kLogPosition, uint16_t(position + 1));
  Increment(memories.ram, kLogRecordsWritten);
}

}  // namespace sim
