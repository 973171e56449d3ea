// The search over COM1..COM16 with real pseudo-terminals behind the ports.
#include "LinkFixture.h"
#include "SilentPty.h"

namespace {

// Runs the whole search against ports set up by each test and compares the listener's log, its
// progress values and the link state left behind. One test passes a silent port and a missing one
// before reaching the recorder; the other finds no port at all. TearDown closes the link because a
// successful search leaves the port open.
class FindRecorderTest : public ::testing::Test {
 protected:
  void TearDown() override { CloseLink(); }
  ScriptedInteraction ui;
  RecordingListener listener;
};

TEST_F(FindRecorderTest, SilentPortMissingPortThenTheRecorder) {
  sim::SilentPty silent;
  sim::Simulator simulator(StillCrane());
  ASSERT_TRUE(silent.Start());
  ASSERT_TRUE(simulator.Start());
  // The empty path makes COM2 a missing port, so the simulator is found as COM3.
  SetPorts({silent.DevicePath(), "", simulator.DevicePath()});

  EXPECT_TRUE(FindRecorder(listener));

  EXPECT_EQ(listener.lines, (std::vector<std::string>{
                                "Проверка наличия COM1",
                                " COM1 открыт",
                                "  Поиск прибора на COM1",
                                "   Прибор на COM1 не обнаружен",
                                "Проверка наличия COM2",
                                " COM2 недоступен",
                                "Проверка наличия COM3",
                                " COM3 открыт",
                                "  Поиск прибора на COM3",
                                "   ПРИБОР ПОДКЛЮЧЕН К COM3",
                            }));
  // The silent COM1 uses up six attempts, 6 down to 1. COM2 never opens and reports nothing. COM3
  // answers on its first attempt, 6, and the closing 0 follows the success.
  EXPECT_EQ(listener.progress, (std::vector<int>{6, 5, 4, 3, 2, 1, 6, 0}));
  EXPECT_EQ(listener.shows, 1);
  EXPECT_EQ(ui.processEventsCalls, 1);
  EXPECT_TRUE(LinkOpen);
  EXPECT_FALSE(SearchActive);
  EXPECT_EQ(CurrentFindListener(), nullptr);
  EXPECT_TRUE(ComIsOpen());
  EXPECT_EQ(ComPortNumber, 3);
  // Bytes did reach the silent port, so it was passed over for want of an answer, not skipped.
  EXPECT_GT(silent.BytesReceived(), 0u);
  const auto probe = simulator.ReceivedFrames();
  ASSERT_EQ(probe.size(), 1u);
  // The probe is command 0 at address 0, and with all else zero its checksum equals the marker
  // 0xAA.
  EXPECT_EQ(probe[0], (Frame{0, 0, 0, 0, 0, 0, 0, 0, 0, 0xAA, 0xAA}));
}

TEST_F(FindRecorderTest, NoPortsAtAll) {
  SetPorts({});
  EXPECT_FALSE(FindRecorder(listener));
  std::vector<std::string> expected;
  // Every port costs two lines, 32 in all, and none gets as far as an attempt, so the progress
  // list stays empty.
  for (int n = 1; n <= 16; ++n) {
    expected.push_back("Проверка наличия COM" + std::to_string(n));
    expected.push_back(" COM" + std::to_string(n) + " недоступен");
  }
  EXPECT_EQ(listener.lines, expected);
  EXPECT_TRUE(listener.progress.empty());
  EXPECT_FALSE(LinkOpen);
  EXPECT_FALSE(SearchActive);
  EXPECT_EQ(ui.processEventsCalls, 0);
}

}  // namespace
