// The settings download from the recorder ("Загрузить установки из
// регистратора") against every line fault, met at the block at 800.
#include <algorithm>

#include "FaultLine.h"
#include "Pribor_Fun.h"
#include "SettingsFiles.h"
#include "SettingsImage.h"
#include "Transfers.h"

namespace {

constexpr int kFaultPump = 100;         // pump n follows the block at 8 (n - 1)
constexpr int32_t kFailingBlock = 800;  // so the fault meets this block first
constexpr int32_t kDownloadEnd = 4944;  // blocks 0..4936 fill bytes 0..4943
constexpr uint8_t kOldImageByte = 0xC3;

class DownloadFaults : public FaultCell {
 protected:
  void SetUp() override {
    FaultCell::SetUp();
    recorder = RandomBytes(sim::kMemorySize, 800);
    line.Sim().WithMemories([&](sim::Memories& m) { m.settings = recorder; });
    SettingsImage.fill(kOldImageByte);
  }

  std::vector<uint8_t> Image() const { return {SettingsImage.begin(), SettingsImage.end()}; }
  bool ImageHoldsRecorderUpTo(int32_t end) const { return SameBytes(Image(), 0, recorder, 0, end); }
  bool ImageKeepsOldFrom(int32_t from) const {
    return std::all_of(SettingsImage.begin() + from, SettingsImage.end(), [](uint8_t b) { return b == kOldImageByte; });
  }

  std::vector<uint8_t> recorder;
};

TEST_P(DownloadFaults, RecoversOrStopsAtTheFailedBlockWithItsMessage) {
  // Unsaved changes: the image goes to a file first, over an older one.
  SettingsChanged = true;
  const std::string file = line.Folder() + "/crane.krn";
  WriteFile(file, std::vector<uint8_t>(SettingsFileSize, 0x11));
  ui.answers = {Answer::Yes, Answer::Yes};  // save first; replace the file
  ui.saveFiles = {file};
  const std::vector<uint8_t> saved(SettingsImage.begin(), SettingsImage.begin() + SettingsFileSize);

  Schedule(kFaultPump, {msSettings, kFailingBlock});
  if (Fails(Fault())) ui.expectedMessages = {DownloadFailedMessage};
  const double seconds = SecondsOf([&] { DownloadSettingsCommand(window); });

  EXPECT_FALSE(progress.visible);
  EXPECT_EQ(ui.questions, (std::vector<std::string>{SaveSettingsQuestion, ReplaceFileQuestion}));
  EXPECT_EQ(FileBytes(file), saved);  // whatever the line did afterwards
  EXPECT_TRUE(SettingsChanged);
  if (Fails(Fault())) {
    EXPECT_EQ(ui.messages, std::vector<std::string>{DownloadFailedMessage});
    EXPECT_TRUE(ImageHoldsRecorderUpTo(kFailingBlock));
    EXPECT_TRUE(ImageKeepsOldFrom(kFailingBlock));
    EXPECT_TRUE(SettingsDirty);  // the image is not the recorder's
    // The service state is read after the failed block: on a line that
    // stays bad it cannot be, and the button goes off.
    EXPECT_EQ(window.recordingCheck, std::vector<bool>{Fault().outcome == Outcome::FailsOnce});
    EXPECT_LT(seconds, 2 * kFailingExchangeBoundSeconds);
  } else {
    EXPECT_EQ(ui.messages, std::vector<std::string>{});
    EXPECT_TRUE(ImageHoldsRecorderUpTo(kDownloadEnd));
    EXPECT_TRUE(ImageKeepsOldFrom(kDownloadEnd));
    EXPECT_FALSE(SettingsDirty);
    EXPECT_EQ(window.recordingCheck, std::vector<bool>{true});
    EXPECT_LT(seconds, kOperationBoundSeconds);
  }

  // On a good line again the same command reads everything, unless the port
  // was lost: then it fails at the first block, quickly.
  Heal();
  ui.messages.clear();
  ui.answers = {Answer::No};  // "Сохранить в файле установки крана?"
  SettingsImage.fill(kOldImageByte);
  if (PortLost()) ui.expectedMessages = {DownloadFailedMessage};
  const double again = SecondsOf([&] { DownloadSettingsCommand(window); });
  if (PortLost()) {
    EXPECT_EQ(ui.messages, std::vector<std::string>{DownloadFailedMessage});
    EXPECT_TRUE(ImageKeepsOldFrom(0));
    EXPECT_TRUE(SettingsDirty);
    EXPECT_LT(again, kFailingExchangeBoundSeconds);
  } else {
    EXPECT_EQ(ui.messages, std::vector<std::string>{});
    EXPECT_TRUE(ImageHoldsRecorderUpTo(kDownloadEnd));
    EXPECT_FALSE(SettingsDirty);
  }
}

INSTANTIATE_TEST_SUITE_P(Line, DownloadFaults, testing::ValuesIn(LineFaultTable()), LineFaultName);

}  // namespace
