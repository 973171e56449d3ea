// The storage read-out into a file ("Прочитать данные накопителя в файл")
// against every line fault, met at the block at 4096; and a failing read
// while the read-out is being prepared.
#include <algorithm>

#include "AddressMap.h"
#include "FaultLine.h"
#include "Pribor_Fun.h"
#include "RecorderMemory.h"
#include "StorageDump.h"

namespace {

constexpr int kFaultPump = 513;          // pump n comes before the block at 8 (n - 1)
constexpr int32_t kFailingBlock = 4096;  // so the fault meets this block first
constexpr uint8_t kStorageReadEndCode = 18;

// The fields a complete read-out resets afterwards.
struct Range {
  int32_t from, to;
};
constexpr Range kResetCounterCopy = {StorageResetCounterCopyAddr, StorageResetCounterCopyAddr + 4};
constexpr Range kResetStatisticsValue = {StorageResetStatisticsValueAddr, StorageResetStatisticsValueAddr + 4};
constexpr Range kGroup1 = {StorageStatisticsGroup1Addr, StorageStatisticsGroup1Addr + StorageStatisticsGroupSize};
constexpr Range kGroup1Counters = {StorageStatisticsGroup1Addr, StorageStatisticsGroup1StampAddr};

bool Inside(int32_t a, Range r) { return a >= r.from && a < r.to; }

class StorageDumpFaults : public FaultCell {
 protected:
  void SetUp() override {
    FaultCell::SetUp();
    line.Sim().WithMemories([](sim::Memories& m) {
      const auto random = RandomBytes(sim::kMemorySize, 4096);
      std::copy(random.begin(), random.end(), m.storage.begin());
    });
    before = Storage();
  }

  std::vector<uint8_t> Storage() {
    return line.Sim().WithMemories([](sim::Memories& m) { return m.storage; });
  }
  std::string DumpInto(const std::string& name) {
    const std::string path = line.Folder() + "/" + name;
    ui.saveFiles = {path};
    DumpStorageCommand(window);
    return path;
  }
  bool Zero(const std::vector<uint8_t>& bytes, Range r) {
    return std::all_of(bytes.begin() + r.from, bytes.begin() + r.to, [](uint8_t b) { return b == 0; });
  }
  bool LastFrameEndsTheReadout() {
    const auto frames = line.Sim().ReceivedFrames();
    return !frames.empty() && frames.back()[0] == kStorageReadEndCode;
  }
  // A complete read-out: the file holds the storage as it was read, and the
  // per-read-out fields were reset after it.
  void ExpectCompleteReadout(const std::vector<uint8_t>& file) {
    const auto after = Storage();
    ASSERT_EQ(file.size(), static_cast<std::size_t>(StorageSize));
    EXPECT_TRUE(Zero(after, kResetCounterCopy));
    EXPECT_TRUE(Zero(after, kResetStatisticsValue));
    EXPECT_TRUE(Zero(after, kGroup1Counters));
    EXPECT_TRUE(SameBytes(file, kResetStatisticsValue.from, before, kResetStatisticsValue.from, 4));
    EXPECT_TRUE(
        SameBytes(file, kGroup1Counters.from, before, kGroup1Counters.from, kGroup1Counters.to - kGroup1Counters.from));
    int32_t differing = 0;
    for (int32_t a = 0; a < StorageSize; ++a) {
      if (Inside(a, kResetCounterCopy) || Inside(a, kResetStatisticsValue) || Inside(a, kGroup1)) continue;
      if (file[a] != after[a]) ++differing;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(LastFrameEndsTheReadout());
  }

  std::vector<uint8_t> before;
};

// A read-out that fails saves nothing: the blocks read went to the save's
// temporary file, which is removed, and no file takes the name.
TEST_P(StorageDumpFaults, CompleteFileOrNoneAndNothingReset) {
  Schedule(kFaultPump, {msStorage, kFailingBlock});
  if (Fails(Fault())) ui.expectedMessages = {std::string(StorageReadFailedMessage) + "4096"};
  std::string path;
  const double seconds = SecondsOf([&] { path = DumpInto("dump.nkp"); });
  const auto file = FileBytes(path);

  EXPECT_FALSE(progress.visible);
  if (Fails(Fault())) {
    const auto after = Storage();
    EXPECT_EQ(ui.messages, std::vector<std::string>{std::string(StorageReadFailedMessage) + "4096"});
    EXPECT_EQ(ui.beeps, 0);
    EXPECT_FALSE(FileExistsAt(path));
    EXPECT_FALSE(TemporaryLeftIn(line.Folder()));
    EXPECT_TRUE(SameBytes(after, kResetStatisticsValue.from, before, kResetStatisticsValue.from, 4));
    EXPECT_TRUE(SameBytes(after, kGroup1.from, before, kGroup1.from, kGroup1.to - kGroup1.from));
    // The read-out is ended all the same (nothing reaches an unplugged recorder).
    if (!PortLost()) {
      EXPECT_TRUE(LastFrameEndsTheReadout());
    }
    EXPECT_LT(seconds, 2 * kFailingExchangeBoundSeconds);
  } else {
    EXPECT_EQ(ui.messages, std::vector<std::string>{});
    EXPECT_EQ(ui.beeps, 1);
    ExpectCompleteReadout(file);
    EXPECT_LT(seconds, kOperationBoundSeconds);
  }

  // Again on a good line: a complete file, or, with the port lost, the
  // failure at the first block, quickly and with no file.
  Heal();
  ui.messages.clear();
  line.Sim().ClearReceived();
  before = Storage();
  std::string againPath;
  if (PortLost()) ui.expectedMessages = {std::string(StorageReadFailedMessage) + "0"};
  const double again = SecondsOf([&] { againPath = DumpInto("again.nkp"); });
  if (PortLost()) {
    EXPECT_EQ(ui.messages, std::vector<std::string>{std::string(StorageReadFailedMessage) + "0"});
    EXPECT_FALSE(FileExistsAt(againPath));
    EXPECT_FALSE(TemporaryLeftIn(line.Folder()));
    EXPECT_LT(again, kFailingExchangeBoundSeconds);
  } else {
    EXPECT_EQ(ui.messages, std::vector<std::string>{});
    ExpectCompleteReadout(FileBytes(againPath));
  }
}

INSTANTIATE_TEST_SUITE_P(Line, StorageDumpFaults, testing::ValuesIn(LineFaultTable()), LineFaultName);

// A channel message that cannot be read from the recorder's settings while
// the read-out is prepared keeps its copy in the storage as it was: no
// empty or half-read text replaces it. The read-out itself goes on.
class StorageDumpPreparation : public StorageDumpFaults {};

TEST_F(StorageDumpPreparation, UnreadableChannelMessageKeepsItsStorageCopy) {
  constexpr int channel = 2;
  const int32_t copyAddr = StorageChannelTextsAddr + ChannelTextSlotSize * (channel - 1);
  sim::Faults faults;
  faults.failSpace = msSettings;
  faults.failAddress = ChannelTextAddr(channel);
  line.Sim().SetFaults(faults);
  const auto file = FileBytes(DumpInto("prepared.nkp"));

  const auto after = Storage();
  EXPECT_EQ(ui.messages, std::vector<std::string>{});
  EXPECT_TRUE(SameBytes(after, copyAddr, before, copyAddr, ChannelTextSlotSize));
  ExpectCompleteReadout(file);
  // The other messages were copied from the recorder's settings.
  const auto settings = line.Sim().WithMemories([](sim::Memories& m) { return m.settings; });
  const int32_t firstCopy = StorageChannelTextsAddr;
  EXPECT_TRUE(SameBytes(after, firstCopy, settings, ChannelTextAddr(1), 1 + settings[ChannelTextAddr(1)]));
}

}  // namespace
