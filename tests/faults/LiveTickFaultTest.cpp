// The measurement tick (three reads of the recorder's working memory)
// against every line fault: what could not be read keeps its last value,
// the live values are computed from what the recorder last reported, and a
// bad line never passes for a missing converter reference.
#include <algorithm>

#include "FaultLine.h"
#include "LiveComputation.h"
#include "LiveTick.h"
#include "LiveValues.h"
#include "Pribor_Fun.h"
#include "RecorderMemory.h"
#include "SettingsImage.h"

namespace {

using Words = std::array<uint16_t, LiveAdcCount>;

struct Inputs {
  Words words;
  uint8_t flags;
};
constexpr Inputs kBefore = {{4000, 400, 2000, 2889, 787, 400, 0, 0}, 0xFE};
constexpr Inputs kAfter = {{3900, 1200, 1900, 2300, 900, 450, 7, 9}, 0x82};

// The live values computed from these words with the image, as a tick would.
LiveValues ExpectedValues(const Words& words, uint8_t flags) {
  const LiveReadings readings{words, flags};
  return ComputeLiveValues(CurrentSettings(), readings, 0);
}

void ExpectSameValues(const LiveValues& actual, const LiveValues& expected) {
  EXPECT_EQ(actual.readings.adc, expected.readings.adc);
  EXPECT_EQ(actual.readings.flags, expected.readings.flags);
  using Field = const Extended LiveValues::*;
  const Field fields[] = {&LiveValues::voltScale,  &LiveValues::loadSensorVolts, &LiveValues::lengthVolts,
                          &LiveValues::angleVolts, &LiveValues::windVolts,       &LiveValues::rodVolts,
                          &LiveValues::loadVolts,  &LiveValues::boomLength,      &LiveValues::boomAngle,
                          &LiveValues::weight,     &LiveValues::corrAngle,       &LiveValues::reach,
                          &LiveValues::capacity,   &LiveValues::loadPercent,     &LiveValues::wind};
  for (const auto field : fields) EXPECT_EQ(actual.*field, expected.*field);
  EXPECT_EQ(actual.modeIndex, expected.modeIndex);
}

class LiveTickFaults : public FaultCell {
 protected:
  void SetUp() override {
    FaultCell::SetUp();
    line.Sim().WithMemories([](sim::Memories& m) {
      std::copy(m.settings.begin(), m.settings.begin() + SettingsImageSize, SettingsImage.begin());
    });
    AssignLiveValues(LiveValues{});
    Report(kBefore);
    LiveMeasurementTick(window);
    ASSERT_EQ(LiveAdc, kBefore.words);
    Report(kAfter);
  }
  void TearDown() override {
    AssignLiveValues(LiveValues{});
    FaultCell::TearDown();
  }
  void Report(const Inputs& inputs) {
    for (int channel = 0; channel < LiveAdcCount; ++channel)
      line.Sim().SetConverterCode(channel, inputs.words[channel]);
    line.Sim().SetStatusByte(inputs.flags);
  }
};

TEST_P(LiveTickFaults, KeepsWhatCouldNotBeReadAndComputesFromTheRest) {
  const LiveValues previous = CurrentLiveValues();
  BeginNow({msRam, RamConverterWordsAddr});
  const double seconds = SecondsOf([&] { LiveMeasurementTick(window); });

  // The first read (words 0..3) is the one a single failure meets.
  Words words = kAfter.words;
  uint8_t flags = kAfter.flags;
  if (Fault().outcome == Outcome::FailsToTheEnd) {
    words = kBefore.words;
    flags = kBefore.flags;
  } else if (Fault().outcome == Outcome::FailsOnce) {
    std::copy(kBefore.words.begin(), kBefore.words.begin() + 4, words.begin());
  }
  ExpectSameValues(CurrentLiveValues(), ExpectedValues(words, flags));
  // A tick that read nothing computes what the previous one did.
  if (Fault().outcome == Outcome::FailsToTheEnd) ExpectSameValues(CurrentLiveValues(), previous);
  EXPECT_EQ(ui.messages, std::vector<std::string>{});
  EXPECT_EQ(window.liveTimerStops, 0);
  EXPECT_LT(seconds, 3 * kFailingExchangeBoundSeconds);

  // The next tick on a good line reads everything, unless the port was lost:
  // then it fails at once and keeps the values.
  Heal();
  const LiveValues kept = CurrentLiveValues();
  const double again = SecondsOf([&] { LiveMeasurementTick(window); });
  if (PortLost()) {
    ExpectSameValues(CurrentLiveValues(), kept);
    EXPECT_LT(again, kFailingExchangeBoundSeconds);
  } else {
    ExpectSameValues(CurrentLiveValues(), ExpectedValues(kAfter.words, kAfter.flags));
  }
  EXPECT_EQ(ui.messages, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Line, LiveTickFaults, testing::ValuesIn(LineFaultTable()), LineFaultName);

}  // namespace
