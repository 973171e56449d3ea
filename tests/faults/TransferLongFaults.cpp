// The long cells of the fault matrix, run by scripts/faults-long rather
// than in CI: faults the program gets through, lasting a whole download or
// bulk write (minutes of retries and delays), and a storage read-out on a
// recorder that answers nothing from the very start (every exchange of the
// preparation fails in turn).
#include <algorithm>

#include "FaultLine.h"
#include "Pribor_Fun.h"
#include "SettingsImage.h"
#include "StorageDump.h"
#include "Transfers.h"

namespace {

constexpr double kLongBoundSeconds = 600;

class WholeDownload : public FaultCell {};

TEST_P(WholeDownload, ReadsEveryBlock) {
  const auto recorder = RandomBytes(sim::kMemorySize, 618);
  line.Sim().WithMemories([&](sim::Memories& m) { m.settings = recorder; });
  BeginNow({});
  const double seconds = SecondsOf([&] { DownloadSettingsCommand(window); });
  EXPECT_EQ(ui.messages, std::vector<std::string>{});
  EXPECT_TRUE(std::equal(recorder.begin(), recorder.begin() + 4944, SettingsImage.begin()));
  EXPECT_FALSE(SettingsDirty);
  EXPECT_LT(seconds, kLongBoundSeconds);
}

class WholeBulkWrite : public FaultCell {};

TEST_P(WholeBulkWrite, WritesEveryWord) {
  const auto image = RandomBytes(SettingsImageSize, 1235);
  std::copy(image.begin(), image.end(), SettingsImage.begin());
  SettingsDirty = true;
  BeginNow({});
  bool written = false;
  const double seconds = SecondsOf([&] { written = WriteSettingsToRecorder(); });
  EXPECT_TRUE(written);
  EXPECT_EQ(ui.messages, std::vector<std::string>{});
  const auto settings = line.Sim().WithMemories([](sim::Memories& m) { return m.settings; });
  EXPECT_TRUE(std::equal(image.begin(), image.begin() + 4940, settings.begin()));
  EXPECT_FALSE(SettingsDirty);
  EXPECT_LT(seconds, kLongBoundSeconds);
}

INSTANTIATE_TEST_SUITE_P(Long, WholeDownload, testing::ValuesIn(WholeTransferFaults()), LineFaultName);
INSTANTIATE_TEST_SUITE_P(Long, WholeBulkWrite, testing::ValuesIn(WholeTransferFaults()), LineFaultName);

class DeadFromTheStart : public FaultCell {};

TEST_F(DeadFromTheStart, StorageReadOutReportsTheFirstBlockAndSavesNoFile) {
  line.Sim().SetFaults({.silence = true});
  const std::string path = line.Folder() + "/dead.nkp";
  ui.saveFiles = {path};
  ui.expectedMessages = {std::string(StorageReadFailedMessage) + "0"};
  const double seconds = SecondsOf([&] { DumpStorageCommand(window); });
  EXPECT_EQ(ui.messages, std::vector<std::string>{std::string(StorageReadFailedMessage) + "0"});
  EXPECT_FALSE(FileExistsAt(path));
  EXPECT_FALSE(TemporaryLeftIn(line.Folder()));
  EXPECT_FALSE(progress.visible);
  EXPECT_LT(seconds, kLongBoundSeconds);
}

}  // namespace
