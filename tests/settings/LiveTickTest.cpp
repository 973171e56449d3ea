// The measurement tick against the simulated recorder: what it reads, the
// missing-reference stop, and reads that fail.
#include <gtest/gtest.h>

#include "AddressMap.h"
#include "LiveComputation.h"
#include "LiveTick.h"
#include "LiveValues.h"
#include "TransferTestRecorder.h"

namespace {

// Each hook call is logged with the state at that moment, the number of messages shown so far and
// whether either settings flag is still set, so a test can check the order of the tick's steps and
// not just their outcome.
struct RecordingTickHooks : LiveTickHooks {
  explicit RecordingTickHooks(ScriptedInteraction& ui) : ui(ui) {}
  void StopLiveTimer() override { events.push_back("stop timer, messages " + std::to_string(ui.messages.size())); }
  void CloseSettingsDialogs() override {
    events.push_back(std::string("close dialogs, flags ") + (SettingsDirty || SettingsChanged ? "set" : "clear") +
                     ", messages " + std::to_string(ui.messages.size()));
  }
  ScriptedInteraction& ui;
  std::vector<std::string> events;
};

class LiveTickTest : public ::testing::Test {
 protected:
  // Channel k reads 1000 + 10k, so each word identifies its channel. Frames received so far are
  // dropped last, leaving only the tick's own to be counted.
  void SetUp() override {
    ASSERT_TRUE(line.Open());
    SettingsImage.fill(0);
    SetValue(ReferenceVoltageAddr, 5.0L);
    AssignLiveValues(LiveValues{});
    for (int k = 0; k < LiveAdcCount; ++k) line.sim.SetConverterCode(k, static_cast<uint16_t>(1000 + 10 * k));
    line.sim.SetStatusByte(0xA5);
    line.sim.ClearReceived();
  }

  RecorderLine line;
  ScriptedInteraction ui;
  RecordingTickHooks hooks{ui};
};

TEST_F(LiveTickTest, ReadsTheConverterWordsAndTheStatusByteInThreeExchanges) {
  LiveMeasurementTick(hooks);
  for (int k = 0; k < LiveAdcCount; ++k) EXPECT_EQ(LiveAdc[k], 1000 + 10 * k) << k;
  EXPECT_EQ(LiveFlags, 0xA5);
  // The scale is the reference voltage over channel 0's code: 5 / 1000 = 0.005 V per count, so
  // channel 1 gives 1010 * 0.005 = 5.05 V.
  EXPECT_EQ(LiveVoltScale, 5.0L / 1000);
  EXPECT_EQ(LiveLoadSensorVolts, 1010 * (5.0L / 1000));
  EXPECT_EQ(LiveRodVolts, 1050 * (5.0L / 1000));
  EXPECT_EQ(LiveCapacity, MinCapacityMagnitude);
  const auto frames = line.sim.ReceivedFrames();
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(FrameCode(frames[0]), 0);
  EXPECT_EQ(FrameAddress(frames[0]), 32);
  EXPECT_EQ(FrameAddress(frames[1]), 40);
  EXPECT_EQ(FrameAddress(frames[2]), 6);
  EXPECT_TRUE(hooks.events.empty());
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(LiveTickTest, MissingReferenceStopsTheTimerClosesTheDialogsAndKeepsTheOldScale) {
  // A good first tick sets the scale that the second one must keep.
  LiveMeasurementTick(hooks);
  line.sim.SetConverterCode(0, 200);
  line.sim.SetConverterCode(1, 400);
  SettingsDirty = SettingsChanged = true;
  ui.expectedMessages = {MissingReferenceMessage};
  LiveMeasurementTick(hooks);
  // Zero messages in both events means the timer stops and the dialogs close before the message
  // appears; the flags are cleared before the closing.
  EXPECT_EQ(hooks.events,
            (std::vector<std::string>{"stop timer, messages 0", "close dialogs, flags clear, messages 0"}));
  EXPECT_EQ(ui.messages, std::vector<std::string>{"Отсутствует опорное напряжение АЦП !"});
  EXPECT_FALSE(SettingsDirty);
  EXPECT_FALSE(SettingsChanged);
  EXPECT_EQ(LiveAdc[0], 200);
  EXPECT_EQ(LiveVoltScale, 5.0L / 1000);
  // 400 * 0.005 = 2 V; a scale taken from the code 200 would give 10 V.
  EXPECT_EQ(LiveLoadSensorVolts, 400 * (5.0L / 1000));  // the tick went on
}

TEST_F(LiveTickTest, FailedReadsKeepThePreviousWordsAndSettingsEditsStillTakeEffect) {
  LiveMeasurementTick(hooks);
  const auto words = LiveAdc;
  LinkOpen = false;  // every read fails at once
  SetValue(ReferenceVoltageAddr, 10.0L);
  LiveMeasurementTick(hooks);
  LinkOpen = true;
  EXPECT_EQ(LiveAdc, words);
  EXPECT_EQ(LiveFlags, 0xA5);
  // The kept code 1000 with the new 10 V reference doubles the scale to 0.01.
  EXPECT_EQ(LiveVoltScale, 10.0L / 1000);
  EXPECT_EQ(LiveLoadSensorVolts, 1010 * (10.0L / 1000));
  // A failed read is not taken for a missing reference.
  EXPECT_TRUE(hooks.events.empty());
}

}  // namespace
