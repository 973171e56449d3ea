// The bulk write of the settings image into the recorder
// (WriteSettingsToRecorder) against every line fault, met at the long word
// at 2000.
#include <algorithm>

#include "FaultLine.h"
#include "Pribor_Fun.h"
#include "SettingsImage.h"
#include "Transfers.h"

namespace {

constexpr int kFaultPump = 500;         // pump n follows the word at 4 (n - 1)
constexpr int32_t kFailingWord = 2000;  // so the fault meets this word first
constexpr int32_t kWriteEnd = 4940;     // words 0..4936 carry bytes 0..4939

class BulkWriteFaults : public FaultCell {
 protected:
  void SetUp() override {
    FaultCell::SetUp();
    image = RandomBytes(SettingsImageSize, 2000);
    std::copy(image.begin(), image.end(), SettingsImage.begin());
    ClearRecorderSettings();
    SettingsDirty = true;
  }
  void ClearRecorderSettings() {
    line.Sim().WithMemories([](sim::Memories& m) { std::fill(m.settings.begin(), m.settings.end(), 0); });
  }
  std::vector<uint8_t> RecorderSettings() {
    return line.Sim().WithMemories([](sim::Memories& m) { return m.settings; });
  }
  bool RecorderHoldsImage(int32_t from, int32_t to) {
    return SameBytes(RecorderSettings(), from, image, from, to - from);
  }
  bool RecorderClearFrom(int32_t from) {
    const auto settings = RecorderSettings();
    return std::all_of(settings.begin() + from, settings.begin() + kWriteEnd, [](uint8_t b) { return b == 0; });
  }

  std::vector<uint8_t> image;
};

TEST_P(BulkWriteFaults, WritesEverythingOrReportsTheFailureAndStaysDirty) {
  Schedule(kFaultPump, {msSettings, kFailingWord});
  if (Fails(Fault())) ui.expectedMessages = {WriteFailedMessage};
  bool written = false;
  const double seconds = SecondsOf([&] { written = WriteSettingsToRecorder(); });

  EXPECT_FALSE(progress.visible);
  EXPECT_FALSE(SettingsChanged);
  EXPECT_EQ(std::count(progress.positions.begin(), progress.positions.end(), 100), 0);
  if (Fails(Fault())) {
    EXPECT_FALSE(written);
    EXPECT_EQ(ui.messages, std::vector<std::string>{WriteFailedMessage});
    EXPECT_TRUE(SettingsDirty);
    EXPECT_TRUE(RecorderHoldsImage(0, kFailingWord));
    // The failed word may have reached the recorder unanswered; nothing
    // after it was sent.
    EXPECT_TRUE(RecorderClearFrom(kFailingWord + 4));
    EXPECT_LT(seconds, kFailingExchangeBoundSeconds + 5);
  } else {
    EXPECT_TRUE(written);
    EXPECT_EQ(ui.messages, std::vector<std::string>{});
    EXPECT_FALSE(SettingsDirty);
    EXPECT_TRUE(RecorderHoldsImage(0, kWriteEnd));
    EXPECT_LT(seconds, kOperationBoundSeconds);
  }

  // Written again on a good line: complete, unless the port was lost, when
  // the first word fails at once and the image stays dirty.
  Heal();
  ui.messages.clear();
  ClearRecorderSettings();
  SettingsDirty = true;
  if (PortLost()) ui.expectedMessages = {WriteFailedMessage};
  const double again = SecondsOf([&] { written = WriteSettingsToRecorder(); });
  EXPECT_EQ(written, !PortLost());
  EXPECT_EQ(SettingsDirty, PortLost());
  if (PortLost()) {
    EXPECT_EQ(ui.messages, std::vector<std::string>{WriteFailedMessage});
    EXPECT_TRUE(RecorderClearFrom(0));
    EXPECT_LT(again, kFailingExchangeBoundSeconds);
  } else {
    EXPECT_EQ(ui.messages, std::vector<std::string>{});
    EXPECT_TRUE(RecorderHoldsImage(0, kWriteEnd));
  }
}

INSTANTIATE_TEST_SUITE_P(Line, BulkWriteFaults, testing::ValuesIn(LineFaultTable()), LineFaultName);

}  // namespace
