// The crane model: converter codes the program can make sense of, and what
// the firmware registers as the crane lifts.
#include "CraneModel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "CapacityChart.h"
#include "DefaultCrane.h"
#include "LiftRecording.h"
#include "MemoryAccess.h"
#include "RecorderLayout.h"
#include "WorkCycle.h"

using namespace sim;
using namespace sim::layout;

namespace {
// Packed decimal in the order seconds, minutes, hours, weekday, day, month, year, so this stands
// for 10:57:30 on Monday 21.12.26. The log test looks for these eight bytes in the stored records.
const ClockRecord kStamp{0x30, 0x57, 0x10, 0x01, 0x21, 0x12, 0x26, 0x00};

// Every call fills a new image, so the lifts of one test never reach another, and a second call
// gives untouched values to compare with.
Memories Defaults() {
  Memories memories;
  FillDefaultMemories(memories);
  return memories;
}

// Codes are 16 bits wide and lie two bytes apart, so channel 3 is at kConverterCodes + 6, the
// address the pinning test reads directly.
std::array<uint16_t, 8> Codes(const Memories& m) {
  std::array<uint16_t, 8> codes{};
  for (int k = 0; k < 8; ++k) codes[k] = Get16(m.ram, kConverterCodes + 2 * k);
  return codes;
}

// Runs the model from 0 to seconds in steps of step seconds.
void RunCrane(CraneModel& model, Memories& memories, double seconds, double step = 0.05, bool hold = false) {
  // Adding step again and again gathers rounding errors; the small margin keeps the update that
  // should fall on seconds itself from being lost.
  for (double t = 0; t <= seconds + 1e-9; t += step) model.Update(t, memories, kStamp, hold);
}

// A value through a line of three collinear calibration points read from
// the settings memory, as the program's interpolation gives it for them.
double ThroughPoints(const Memories& m, uint32_t volts, uint32_t values, double v) {
  // Stored floats take three bytes, so + 6 reaches the third point. The middle one can be skipped
  // because the points are collinear: from (1, 10) to (3, 30), v = 2 gives 10 + 20 * 1 / 2 = 20.
  const double x1 = GetFloat24(m.settings, volts), x3 = GetFloat24(m.settings, volts + 6);
  const double y1 = GetFloat24(m.settings, values), y3 = GetFloat24(m.settings, values + 6);
  return y1 + (y3 - y1) * (v - x1) / (x3 - x1);
}
}  // namespace

TEST(CraneModel, CodesMoveWhileTheCraneWorks) {
  Memories memories = Defaults();
  CraneModel model(true, false);
  model.Update(0, memories, kStamp, false);
  const auto first = Codes(memories);
  const uint8_t firstStatus = At(memories.ram, kStatusByte);
  // The flags gather over the whole run, since a code may be back near its first value at any
  // single moment. Channel 0 is the reference and has to stay constant while the others move.
  bool loadMoved = false, angleMoved = false, statusMoved = false;
  for (double t = 0; t < 40; t += 0.1) {
    model.Update(t, memories, kStamp, false);
    const auto codes = Codes(memories);
    loadMoved |= std::abs(codes[1] - first[1]) > 100;
    angleMoved |= std::abs(codes[3] - first[3]) > 100;
    statusMoved |= At(memories.ram, kStatusByte) != firstStatus;
    EXPECT_EQ(codes[0], crane::kReferenceCode);
  }
  EXPECT_TRUE(loadMoved);
  EXPECT_TRUE(angleMoved);
  EXPECT_TRUE(statusMoved);
}

TEST(CraneModel, StandsStillAndKeepsPinnedChannels) {
  Memories memories = Defaults();
  CraneModel still(false, false);
  still.Update(0, memories, kStamp, false);
  const auto rest = Codes(memories);
  RunCrane(still, memories, 60);
  EXPECT_EQ(Codes(memories), rest);
  // The model has been writing to memories for 60 seconds, so the expected count comes from a
  // newly filled image.
  EXPECT_EQ(Get32(memories.storage, kTotalCycles), Get32(Defaults().storage, kTotalCycles));

  CraneModel moving(true, false);
  // Pinned before the first Update, so the sample at t = 0 must already show the pinned values.
  moving.PinCode(3, 777);
  moving.PinStatus(0x12);
  for (double t = 0; t < 40; t += 0.5) {
    moving.Update(t, memories, kStamp, false);
    EXPECT_EQ(Get16(memories.ram, kConverterCodes + 6), 777);
    EXPECT_EQ(At(memories.ram, kStatusByte), 0x12);
  }
  moving.ReleaseCode(3);
  // The released channel is looked at after one more Update, because it is Update that writes the
  // codes into memory.
  moving.Update(40.5, memories, kStamp, false);
  EXPECT_NE(Get16(memories.ram, kConverterCodes + 6), 777);
}

TEST(CraneModel, MissingReferenceIsBelowTheThreshold) {
  Memories memories = Defaults();
  CraneModel model(false, true);
  model.Update(0, memories, kStamp, false);
  EXPECT_LE(Get16(memories.ram, kConverterCodes), 200);
}

// The program turns codes into values through the default settings; along
// the whole cycle that must give back what the model holds.
TEST(CraneModel, DefaultSettingsReadTheModelsValuesBack) {
  Memories memories = Defaults();
  for (double t = 0; t < 2 * 3 * WorkCycle::kPeriod; t += 0.7) {
    const CraneState state = WorkCycle::StateAt(t);
    const auto codes = ConverterCodes(state, false);
    // Value per converter count, taken from the reference channel. If the supply setting were 5
    // and the reference code 1000, a count would be 0.005 and a code of 400 would read 2.
    const double scale = GetFloat24(memories.settings, kSupplyVoltage) / codes[0];
    // The load channel has no point table here: the zero-load reading is subtracted first, then
    // the two factors turn the rest into a weight.
    const double weight = (codes[1] * scale - GetFloat24(memories.settings, kZeroLoadTable)) *
                          GetFloat24(memories.settings, kNormalisationTable) *
                          GetFloat24(memories.settings, kWeightMultiplier);
    EXPECT_NEAR(weight, state.load, 0.01) << t;
    EXPECT_NEAR(ThroughPoints(memories, kLengthVolts, kLengthPoints, codes[2] * scale), state.boomLength, 0.01);
    EXPECT_NEAR(ThroughPoints(memories, kAngleVolts, kAnglePoints, codes[3] * scale), state.boomAngle, 0.03);
    // The settings give five times the model's wind figure, so a state.wind of 2 has to read back
    // as 10, within 0.1.
    EXPECT_NEAR(ThroughPoints(memories, kWindVolts, kWindSpeeds, codes[4] * scale), 5 * state.wind, 0.1);
    EXPECT_GE(state.boomAngle, 29.9);
    EXPECT_LE(state.boomAngle, 70.1);
    const double percent = FirmwareLoadPercent(memories.settings, state);
    EXPECT_GE(percent, 0.0);
    // Overload is part of the cycle's allowed range, hence a limit above 100.
    EXPECT_LT(percent, 130.0);
  }
}

TEST(CraneModel, EachCycleRegistersALiftAndTwoLogRecords) {
  Memories memories = Defaults();
  // Taken before the run; the checks below compare against it, so they hold whatever counts the
  // defaults start with.
  const Memories before = memories;
  CraneModel model(true, false);
  RunCrane(model, memories, WorkCycle::kPeriod);  // exactly one cycle

  EXPECT_EQ(Get32(memories.storage, kTotalCycles), Get32(before.storage, kTotalCycles) + 1);
  EXPECT_EQ(Get32(memories.ram, kLiftCount), Get32(before.ram, kLiftCount) + 1);
  int changedClasses = 0;
  // The 32-bit class counters start four bytes into the group, so class 2 is at + 12. One lift
  // must change exactly one of them.
  for (int k = 0; k < kHistogramClasses; ++k)
    changedClasses +=
        Get32(memories.storage, kStatisticsGroups + 4 + 4 * k) != Get32(before.storage, kStatisticsGroups + 4 + 4 * k);
  EXPECT_EQ(changedClasses, 1);
  EXPECT_GT(Get32(memories.storage, kCharacteristicNumber), Get32(before.storage, kCharacteristicNumber));

  // The position is the index of the next slot to fill: starting from 5, the cycle writes records
  // 5 and 6 and leaves 7.
  const uint16_t position = Get16(before.ram, kLogPosition);
  EXPECT_EQ(Get16(memories.ram, kLogPosition), position + 2);
  for (uint32_t i = position; i < position + 2u; ++i) {
    const uint32_t record = kLog + kLogRecordSize * i;
    // A written record has bit 7 of its first byte clear, while an empty slot reads 0xFF there.
    // The time stamp follows in bytes 1 to 8.
    EXPECT_EQ(At(memories.storage, record) & 0x80, 0);
    for (int b = 0; b < 8; ++b) EXPECT_EQ(At(memories.storage, record + 1 + b), kStamp[b]);
    const double reach = GetFloat24(memories.storage, record + kLogReach);
    const double weight = GetFloat24(memories.storage, record + kLogWeight);
    EXPECT_GT(reach, 5.0);
    EXPECT_LT(reach, 42.0);
    EXPECT_GT(weight, 0.1);
    // The load field is a percentage of the rated capacity at the recorded reach: a weight of 10
    // where 40 is allowed gives 25.
    EXPECT_NEAR(GetFloat24(memories.storage, record + kLogLoad),
                weight / RatedCapacity(memories.settings, 30.0, reach) * 100.0, 0.5);
  }
  EXPECT_EQ(At(memories.storage, kLog + kLogRecordSize * (position + 2u)), 0xFF);  // the next slot is still empty
}

TEST(CraneModel, RecordingIsHeldDuringAReadOut) {
  Memories memories = Defaults();
  const Memories before = memories;
  CraneModel model(true, false);
  // The same run that registers a lift in the test above, but with hold set: storage must stay
  // equal byte for byte.
  RunCrane(model, memories, WorkCycle::kPeriod, 0.05, true);
  EXPECT_EQ(memories.storage, before.storage);
  EXPECT_EQ(Get16(memories.ram, kLogPosition), Get16(before.ram, kLogPosition));
}

TEST(LiftRecording, LogWrapsToTheFirstSlot) {
  Memories memories = Defaults();
  // A position equal to kLogRecords means the log is full. The next record goes to slot 0 and the
  // position becomes 1, not kLogRecords + 1.
  Put16(memories.ram, kLogPosition, kLogRecords);  // the last slot was written last
  AppendLogRecord(memories, CraneState{}, 12.5, kStamp);
  EXPECT_EQ(Get16(memories.ram, kLogPosition), 1);
  EXPECT_EQ(At(memories.storage, kLog), 0);
  EXPECT_DOUBLE_EQ(GetFloat24(memories.storage, kLog + kLogLoad), 12.5);
}

TEST(LiftRecording, HistogramClassesByTenPercent) {
  // A class includes its upper bound: 10 is still class 0 and 10.01 is class 1. Values outside the
  // range go to the end classes, 300 to 12 and -4 to 0.
  const std::pair<double, int> cases[] = {{0, 0},   {5, 0},      {10, 0},   {10.01, 1}, {55, 5},
                                          {100, 9}, {100.5, 10}, {129, 12}, {300, 12},  {-4, 0}};
  for (const auto& [percent, expected] : cases) EXPECT_EQ(HistogramClass(percent), expected) << percent;
}
