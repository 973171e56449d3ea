// The clearing of the operational log in the recorder (1984 slot writes,
// then the log position) against every line fault, met at slot 1000.
#include <algorithm>

#include "FaultLine.h"
#include "Pribor_Fun.h"
#include "RecorderMemory.h"
#include "RecordingCheck.h"
#include "StorageReport.h"
#include "Transfers.h"

namespace {

constexpr int kFaultPump = 1000;  // pump n follows the write of slot n - 1
constexpr int kFailingSlot = 1000;

class LogClearFaults : public FaultCell {
 protected:
  void SetUp() override {
    FaultCell::SetUp();
    line.Sim().WithMemories([](sim::Memories& m) {
      const auto random = RandomBytes(sim::kMemorySize, 1984);
      std::copy(random.begin(), random.end(), m.storage.begin());
      m.ram[RamLogPositionAddr] = 0x34;
      m.ram[RamLogPositionAddr + 1] = 0x02;
    });
    before = Memories();
  }
  sim::Memories Memories() {
    return line.Sim().WithMemories([](sim::Memories& m) { return m; });
  }
  static uint8_t Flags(const sim::Memories& m, int slot) {
    return m.storage[StorageLogAddr + StorageLogRecordSize * slot];
  }
  static uint16_t Position(const std::vector<uint8_t>& bytes, int32_t address) {
    return static_cast<uint16_t>(bytes[address] | bytes[address + 1] << 8);
  }
  // Slots from..to-1 are marked empty.
  static bool Cleared(const sim::Memories& m, int from, int to) {
    for (int slot = from; slot < to; ++slot)
      if (Flags(m, slot) != LogSlotEmptyFlags) return false;
    return true;
  }
  // Everything is as before but the flag bytes of the slots below `failed`,
  // which are cleared, and that of the failed slot, which may have been
  // written unanswered.
  bool UntouchedBut(const sim::Memories& m, int failed) {
    std::vector<uint8_t> expected = before.storage;
    for (int slot = 0; slot < failed; ++slot)
      expected[StorageLogAddr + StorageLogRecordSize * slot] = LogSlotEmptyFlags;
    const int32_t failedFlags = StorageLogAddr + StorageLogRecordSize * failed;
    expected[failedFlags] = m.storage[failedFlags];
    return expected == m.storage && m.ram == before.ram;
  }

  sim::Memories before;
};

TEST_P(LogClearFaults, ClearsEverySlotOrStopsAtTheFailedOneAndSaysSo) {
  Schedule(kFaultPump, {msStorage, StorageLogAddr + StorageLogRecordSize * kFailingSlot});
  if (Fails(Fault())) ui.expectedMessages = {WriteFailedMessage};
  bool cleared = false;
  const double seconds = SecondsOf([&] { cleared = ClearLogInRecorder(); });
  const sim::Memories after = Memories();

  EXPECT_FALSE(progress.visible);
  EXPECT_EQ(cleared, !Fails(Fault()));
  if (Fails(Fault())) {
    EXPECT_EQ(ui.messages, std::vector<std::string>{WriteFailedMessage});
    EXPECT_TRUE(Cleared(after, 0, kFailingSlot));
    // Nothing after the failed slot was sent, and the log position stays.
    EXPECT_TRUE(UntouchedBut(after, kFailingSlot));
    EXPECT_LT(seconds, kFailingExchangeBoundSeconds + 5);
  } else {
    EXPECT_EQ(ui.messages, std::vector<std::string>{});
    EXPECT_TRUE(Cleared(after, 0, StorageLogRecordCount));
    EXPECT_EQ(Position(after.ram, RamLogPositionAddr), 0);
    EXPECT_EQ(Position(after.storage, StorageLogPositionCopyAddr), 0);
    EXPECT_LT(seconds, kOperationBoundSeconds);
  }

  // Cleared again on a good line: every slot, unless the port was lost.
  Heal();
  ui.messages.clear();
  if (PortLost()) ui.expectedMessages = {WriteFailedMessage};
  const double again = SecondsOf([&] { cleared = ClearLogInRecorder(); });
  EXPECT_EQ(cleared, !PortLost());
  if (PortLost()) {
    EXPECT_EQ(ui.messages, std::vector<std::string>{WriteFailedMessage});
    EXPECT_LT(again, kFailingExchangeBoundSeconds);
  } else {
    EXPECT_TRUE(Cleared(Memories(), 0, StorageLogRecordCount));
    EXPECT_EQ(Position(Memories().ram, RamLogPositionAddr), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Line, LogClearFaults, testing::ValuesIn(LineFaultTable()), LineFaultName);

// The statistics clearing (about ninety writes, without pumping events) on
// a recorder that has stopped answering ends at its first write, with the
// message, instead of blocking for minutes.
class StatisticsClearOnDeadLine : public LogClearFaults {};

TEST_F(StatisticsClearOnDeadLine, StopsAtTheFirstWriteAndSaysSo) {
  line.Sim().SetFaults({.silence = true});
  line.Sim().ClearReceived();
  bool cleared = true;
  ui.expectedMessages = {WriteFailedMessage};
  const double seconds = SecondsOf([&] { cleared = ClearStatisticsInRecorder(); });
  EXPECT_FALSE(cleared);
  EXPECT_EQ(ui.messages, std::vector<std::string>{WriteFailedMessage});
  EXPECT_EQ(line.Sim().ReceivedFrames().size(), 6u);  // one write, six attempts
  EXPECT_LT(seconds, kFailingExchangeBoundSeconds);
}

}  // namespace
