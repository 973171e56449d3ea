// Transfers that fail part-way on the line. Each failure costs the six
// attempts of an exchange (a few seconds), so these cases are kept few and
// in their own program.
#include <gtest/gtest.h>

#include <algorithm>

#include "FaultyFiles.h"
#include "RecorderMemory.h"
#include "SettingsFiles.h"
#include "StorageDump.h"
#include "TransferTestRecorder.h"
#include "Transfers.h"

namespace {

class TransferFailureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(line.Open());
    SettingsDirty = SettingsChanged = false;
  }
  // Makes the simulated recorder fail at one address of one memory. The tests rely on the
  // exchanges before that address still working, and expect the bytes below it to have moved and
  // those from it on to be untouched.
  void FailAt(TMemorySpace space, int address) {
    sim::Faults faults;
    faults.failSpace = space;
    faults.failAddress = address;
    line.sim.SetFaults(faults);
    line.sim.ClearReceived();
  }

  RecorderLine line;
  ScriptedInteraction ui;
  RecordingProgress progress;
  RecordingTransferHooks hooks;
  TempFolder folder;
};

// A download that breaks off is not rolled back: the image is then part recorder and part old
// bytes. Both flags, false at the start, must therefore end up set.
TEST_F(TransferFailureTest, DownloadFailingAt800KeepsTheBlocksReadBeforeIt) {
  const auto recorder = RandomBytes(sim::kMemorySize, 11);
  line.sim.WithMemories([&](sim::Memories& m) { m.settings = recorder; });
  SettingsImage.fill(0xC3);
  FailAt(msSettings, 800);
  ui.expectedMessages = {DownloadFailedMessage};
  DownloadSettingsCommand(hooks);
  EXPECT_EQ(ui.messages, std::vector<std::string>{DownloadFailedMessage});
  EXPECT_TRUE(std::equal(SettingsImage.begin(), SettingsImage.begin() + 800, recorder.begin()));
  EXPECT_TRUE(std::all_of(SettingsImage.begin() + 800, SettingsImage.end(), [](uint8_t b) { return b == 0xC3; }));
  EXPECT_TRUE(SettingsDirty);
  EXPECT_TRUE(SettingsChanged);
  // The progress shows per cent: 800 of some 4940 bytes is 16.
  EXPECT_EQ(progress.positions.end()[-2], 16);  // at the failed block, then 0
  EXPECT_FALSE(progress.visible);
}

// The recorder is left with 2000 new bytes, 500 long words, and old ones after them. SettingsDirty
// has to stay set, since image and recorder still differ; SettingsChanged is not touched by a
// write.
TEST_F(TransferFailureTest, BulkWriteFailingStopsThereAndLeavesSettingsDirty) {
  const auto image = RandomBytes(SettingsImageSize, 12);
  std::copy(image.begin(), image.end(), SettingsImage.begin());
  // Zeros in the recorder make the bytes that were never written recognisable among the random
  // ones.
  line.sim.WithMemories([](sim::Memories& m) { std::fill(m.settings.begin(), m.settings.end(), 0); });
  SettingsDirty = true;
  FailAt(msSettings, 2000);
  ui.expectedMessages = {WriteFailedMessage};
  EXPECT_FALSE(WriteSettingsToRecorder());
  EXPECT_EQ(ui.messages, std::vector<std::string>{WriteFailedMessage});
  EXPECT_TRUE(SettingsDirty);
  EXPECT_FALSE(SettingsChanged);
  const auto recorder = line.sim.WithMemories([](sim::Memories& m) { return m.settings; });
  EXPECT_TRUE(std::equal(recorder.begin(), recorder.begin() + 2000, image.begin()));
  EXPECT_TRUE(std::all_of(recorder.begin() + 2000, recorder.begin() + 4940, [](uint8_t b) { return b == 0; }));
}

// A read-out that fails part-way leaves the file it was to replace as it
// was, byte for byte, and no temporary beside it.
TEST_F(TransferFailureTest, StorageDumpFailingAt4096KeepsTheOldFileAndResetsNothing) {
  const auto original = RandomBytes(sim::kMemorySize, 13);
  line.sim.WithMemories([&](sim::Memories& m) { m.storage = original; });
  FailAt(msStorage, 4096);
  const auto old = RandomBytes(sim::kMemorySize, 14);
  WriteBytes(folder.File("good.nkp"), old);
  ui.saveFiles = {folder.File("good.nkp")};
  ui.answers = {Answer::Yes};
  ui.expectedMessages = {"Ошибка чтения из накопителя !4096"};
  DumpStorageCommand(hooks);
  const auto after = line.sim.WithMemories([](sim::Memories& m) { return m.storage; });
  EXPECT_EQ(FileBytes(folder.File("good.nkp")), old);
  EXPECT_EQ(FolderEntries(folder.Path()), std::set<std::string>{"good.nkp"});
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], "Ошибка чтения из накопителя !4096");
  EXPECT_EQ(line.sim.StorageReadEnds(), 1);
  EXPECT_EQ(ui.beeps, 0);
  EXPECT_FALSE(progress.visible);
  // The read-out's copies were made; the per-read-out values were not reset.
  EXPECT_TRUE(std::equal(after.begin() + 826, after.begin() + 830, original.begin() + 826));
  EXPECT_TRUE(std::equal(after.begin() + 902, after.begin() + 966, original.begin() + 902));
}

}  // namespace
