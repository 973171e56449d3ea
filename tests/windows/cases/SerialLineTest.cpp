// The Win32 serial port under Wine, on a pseudo-terminal of the peer: what
// only the Windows build can show. The modem lines (kept by the serial
// shim, since a pty has none), and the time-outs and waits measured on the
// performance counter rather than the coarse millisecond counter.
#include <gtest/gtest.h>

#include <numeric>

#include "COM_PORT.h"
#include "LinkTestSupport.h"
#include "QpcTimer.h"
#include "WineModemLines.h"

namespace {

class SerialLineTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(recorder.ok()); }
  void TearDown() override { ComClose(); }

  std::optional<ModemLines> Lines() const { return PeerModemLines(recorder.slavePath()); }

  PseudoTerminal recorder;
  ScopedEnv ports{"KAMEYA7_PORTS", recorder.slavePath()};  // COM1
};

TEST_F(SerialLineTest, OpenSetsTheRequestedLinesAndReopenKeepsThem) {
  struct LineStates {
    bool dtr, rts;
  };
  const LineStates cases[] = {{true, false}, {false, true}, {true, true}, {false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "DTR " << c.dtr << " RTS " << c.rts);
    const QpcTimer open;
    ASSERT_TRUE(ComOpen(1, 38400, c.dtr, c.rts));
    EXPECT_GE(open.ElapsedMs(), 200 - 2 * kTickStepMs);  // two settling delays
    auto lines = Lines();
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->dtr, c.dtr);
    EXPECT_EQ(lines->rts, c.rts);

    ASSERT_TRUE(ComReopen());
    lines = Lines();
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->dtr, c.dtr);
    EXPECT_EQ(lines->rts, c.rts);
    ComClose();
  }
}

TEST_F(SerialLineTest, LineOperationsDriveEachLineAlone) {
  ASSERT_TRUE(ComOpen(1, 38400, true, false));
  const struct {
    void (*operation)();
    bool dtr, rts;
  } steps[] = {
      {ComSetRts, true, true}, {ComClearDtr, false, true}, {ComClearRts, false, false}, {ComSetDtr, true, false}};
  for (const auto& step : steps) {
    step.operation();
    const auto lines = Lines();
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->dtr, step.dtr);
    EXPECT_EQ(lines->rts, step.rts);
  }
}

// Nothing arrives: the read ends after 200 + n * (40000 div baud + 1) ms,
// and never earlier.
TEST_F(SerialLineTest, SilentReadLastsItsTotalTimeOut) {
  const struct {
    int32_t baud;
    int32_t count;
    double totalMs;
  } cases[] = {{38400, 11, 222}, {9600, 11, 255}, {1200, 11, 574}, {115200, 11, 211}, {38400, 1, 202}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.baud);
    ASSERT_TRUE(ComOpen(1, c.baud, true, false));
    uint8_t buffer[16];
    const QpcTimer read;
    EXPECT_FALSE(ComRead(buffer, c.count));
    const double elapsed = read.ElapsedMs();
    EXPECT_GE(elapsed, c.totalMs - 1);
    EXPECT_LT(elapsed, c.totalMs + 1000);
    ComClose();
  }
}

// Bytes that stop coming end a long read 200 ms after the last one, long
// before its total time-out (200 + 100 * 34 ms at 1200 baud).
TEST_F(SerialLineTest, SilenceAfterSomeBytesEndsAReadAfterTheInterval) {
  ASSERT_TRUE(ComOpen(1, 1200, true, false));
  recorder.Write({1, 2, 3, 4, 5});
  std::vector<uint8_t> buffer(100);
  const QpcTimer read;
  EXPECT_FALSE(ComRead(buffer.data(), 100));
  const double elapsed = read.ElapsedMs();
  EXPECT_GE(elapsed, 200 - 1);
  EXPECT_LT(elapsed, 2000);
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 5), std::vector<uint8_t>({1, 2, 3, 4, 5}));
}

TEST_F(SerialLineTest, WriteReturnsWithEverythingSent) {
  ASSERT_TRUE(ComOpen(1, 38400, true, false));
  std::vector<uint8_t> block(3000);
  std::iota(block.begin(), block.end(), uint8_t{0});
  EXPECT_TRUE(ComWrite(block.data(), static_cast<int32_t>(block.size())));
  EXPECT_EQ(recorder.Read(block.size()), block);
}

TEST(ComDelayTest, WaitsOnTheMillisecondCounter) {
  for (const uint32_t ms : {0u, 1u, 50u, 100u}) {
    SCOPED_TRACE(ms);
    const QpcTimer wait;
    ComDelay(ms);
    const double elapsed = wait.ElapsedMs();
    EXPECT_GE(elapsed, ms - kTickStepMs);
    EXPECT_LT(elapsed, ms + 1000.0);
  }
}

}  // namespace
