// The serial port against real pseudo-terminals: the test holds the master
// side and plays the recorder.
#include <atomic>
#include <chrono>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include "COM_PORT.h"
#include "LinkTestSupport.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

const std::vector<uint8_t> kFrame = {0xAA, 1, 2, 3, 4, 5, 6, 7, 8, 0x55, 0x10};

long long MsSince(Clock::time_point start) {
  return std::chrono::duration_cast<milliseconds>(Clock::now() - start).count();
}

// The port's waits read the system's millisecond counter, which on Windows
// moves in steps of up to 16 ms: each wait may end that much early.
#ifdef _WIN32
constexpr long long kTickStepMs = 16;
#else
constexpr long long kTickStepMs = 1;
#endif

// COM1 and COM5 are the first pseudo-terminal, COM3 the second; COM2 and
// COM4 are missing.
class ComPortTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(recorder.ok() && other.ok());
    const std::string a = recorder.slavePath(), b = other.slavePath();
    ports.emplace("KAMEYA7_PORTS", a + "::" + b + "::" + a);
  }
  void TearDown() override { ComClose(); }

  // Both directions work: a frame out, its bytes seen by the peer, and one back.
  void ExpectRoundTrip() {
    EXPECT_TRUE(ComWrite(kFrame.data(), static_cast<int32_t>(kFrame.size())));
    EXPECT_EQ(recorder.Read(kFrame.size()), kFrame);
    recorder.Write(kFrame);
    uint8_t reply[11] = {};
    EXPECT_TRUE(ComRead(reply, 11));
    EXPECT_EQ(std::vector<uint8_t>(reply, reply + 11), kFrame);
  }

  PseudoTerminal recorder, other;
  std::optional<ScopedEnv> ports;
};

TEST_F(ComPortTest, ZeroCountsSucceedAndOtherCallsAreHarmlessWhileClosed) {
  uint8_t byte = 0;
  EXPECT_TRUE(ComRead(&byte, 0));
  EXPECT_TRUE(ComWrite(&byte, 0));
  EXPECT_FALSE(ComRead(&byte, 1));
  EXPECT_FALSE(ComWrite(&byte, 1));
  ComPurge();
  ComSetDtr();
  ComClearRts();
  ComClose();
  ComClose();
  EXPECT_FALSE(ComIsOpen());
  EXPECT_FALSE(ComReopen());
}

TEST_F(ComPortTest, EverySupportedRateOpensRaw8N2WithoutFlowControl) {
  // Rates without a standard termios code are set as custom rates, which
  // the kernel's termios2 shows as well. Wine sets no custom rate on a pty
  // (the line keeps the rate it had), so there only the standard ones show.
  const struct {
    int32_t baud;
    bool standard;
  } rates[] = {{110, true},    {300, true},   {600, true},    {1200, true},    {2400, true},
               {4800, true},   {9600, true},  {14400, false}, {19200, true},   {38400, true},
               {56000, false}, {57600, true}, {115200, true}, {128000, false}, {256000, false}};
#ifdef _WIN32
  const bool customRatesShow = false;
#else
  const bool customRatesShow = true;
#endif
  for (const auto& rate : rates) {
    SCOPED_TRACE(rate.baud);
    ASSERT_TRUE(ComOpen(1, rate.baud, true, false));
    EXPECT_EQ(ComBaudRate, rate.baud);
    const std::optional<LineSettings> line = LineSettingsOf(recorder);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->eightDataBits);
    EXPECT_TRUE(line->twoStopBits);
    EXPECT_TRUE(line->ignoresModemStatus);
    EXPECT_TRUE(line->receiverOn);
    EXPECT_FALSE(line->parity);
    EXPECT_FALSE(line->hardwareFlowControl);
    EXPECT_FALSE(line->softwareFlowControl);
    EXPECT_FALSE(line->inputProcessing);
    EXPECT_FALSE(line->lineDiscipline);
    EXPECT_FALSE(line->outputProcessing);
    if (rate.standard || customRatesShow) {
      EXPECT_EQ(line->baud, rate.baud);
    }
    ComClose();
  }
}

// The read paths: the one wake-up for a whole frame, and byte by byte as
// the bytes come. Each must keep the time-out rule. Win32 has one path.
#ifdef _WIN32
const bool kReadPaths[] = {true};
#else
const bool kReadPaths[] = {true, false};
#endif

// A frame that stops part-way: after a byte, more than 200 ms of silence
// ends the read, however long its total allowance (574 ms for 11 bytes at
// 1200 baud); the rest arriving within 200 ms keeps it going.
TEST_F(ComPortTest, SilenceAfterAByteEndsTheReadInEitherPath) {
  const struct {
    const char* name;
    int32_t baud;
    int sentFirst;    // bytes already waiting when the read begins
    int restAfterMs;  // the rest follows this long after; -1: never
    bool complete;
    long long minMs, maxMs;  // when the read ends
  } cases[] = {
      {"stops half-way", 38400, 5, -1, false, 195, 3000},
      {"ten of eleven", 38400, 10, -1, false, 195, 3000},
      {"rest within the silence limit", 1200, 5, 100, true, 95, 3000},
      {"rest after more than 200 ms of silence", 1200, 5, 350, false, 195, 340},
  };
  for (const bool wakeOnce : kReadPaths) {
    ComSetReadWakesOnce(wakeOnce);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (wakeOnce ? ", one wake-up" : ", byte by byte"));
      ASSERT_TRUE(ComOpen(1, c.baud, true, false));
      recorder.Write(std::vector<uint8_t>(kFrame.begin(), kFrame.begin() + c.sentFirst));
      std::thread rest([&] {
        if (c.restAfterMs < 0) return;
        std::this_thread::sleep_for(milliseconds(c.restAfterMs));
        recorder.Write(std::vector<uint8_t>(kFrame.begin() + c.sentFirst, kFrame.end()));
      });
      uint8_t reply[11] = {};
      const auto start = Clock::now();
      EXPECT_EQ(ComRead(reply, 11), c.complete);
      const long long elapsed = MsSince(start);
      rest.join();
      EXPECT_GE(elapsed, c.minMs - kTickStepMs);
      EXPECT_LT(elapsed, c.maxMs);
      EXPECT_EQ(std::vector<uint8_t>(reply, reply + c.sentFirst),
                std::vector<uint8_t>(kFrame.begin(), kFrame.begin() + c.sentFirst));
      ComClose();
    }
  }
  ComSetReadWakesOnce(true);
}

TEST_F(ComPortTest, ReadWithNothingArrivingWaitsTheTotalTimeout) {
  ASSERT_TRUE(ComOpen(1, 38400, true, false));
  uint8_t reply[11] = {};
  const auto start = Clock::now();
  EXPECT_FALSE(ComRead(reply, 11));
  const long long elapsed = MsSince(start);
  EXPECT_GE(elapsed, 222);  // 200 + 11 * (40000 / 38400 + 1)
  EXPECT_LT(elapsed, 3000);
}

// Bytes 100 ms apart keep a slow read going (its total allowance is long);
// bytes that keep trickling cannot stretch a read beyond its total allowance.
TEST_F(ComPortTest, IntervalAndTotalTimeoutsBoundATricklingRead) {
  const struct {
    int32_t baud;
    int32_t count;
    bool complete;
    long long minMs;
  } cases[] = {
      {110, 8, true, 600},       // total 200 + 8 * 364 ms: all 8 bytes arrive
      {38400, 100, false, 395},  // total 200 + 100 * 2 ms: ends while bytes still come
  };
  for (const bool wakeOnce : kReadPaths) {
    ComSetReadWakesOnce(wakeOnce);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.baud) + (wakeOnce ? ", one wake-up" : ", byte by byte"));
      ASSERT_TRUE(ComOpen(1, c.baud, true, false));
      std::atomic<bool> stop = false;
      std::thread trickle([&] {  // up to 4 s of bytes unless the read ends first
        for (int32_t i = 0; i < c.count && i < 40 && !stop; ++i) {
          recorder.Write({static_cast<uint8_t>(i)});
          std::this_thread::sleep_for(milliseconds(100));
        }
      });
      std::vector<uint8_t> buffer(static_cast<size_t>(c.count));
      const auto start = Clock::now();
      EXPECT_EQ(ComRead(buffer.data(), c.count), c.complete);
      const long long elapsed = MsSince(start);
      stop = true;
      trickle.join();
      EXPECT_GE(elapsed, c.minMs);
      EXPECT_LT(elapsed, 3000);
      EXPECT_EQ(buffer[1], 1);
      ComClose();
    }
  }
  ComSetReadWakesOnce(true);
}

TEST_F(ComPortTest, OpenIsRefusedWhileOpenAndThePortKeepsWorking) {
  ASSERT_TRUE(ComOpen(1, 38400, true, false));
  EXPECT_FALSE(ComOpen(3, 9600, false, true));
  EXPECT_TRUE(ComIsOpen());
  EXPECT_EQ(ComPortNumber, 1);
  EXPECT_EQ(ComBaudRate, 38400);
  EXPECT_TRUE(ComDtrOn);
  EXPECT_FALSE(ComRtsOn);
  EXPECT_FALSE(ClaimedByOthers(other.slavePath()));
  ExpectRoundTrip();
}

TEST_F(ComPortTest, UnsupportedRateOpensNothingAndReopenThenFails) {
  ASSERT_TRUE(ComOpen(1, 9600, false, false));
  ComClose();
  EXPECT_FALSE(ComOpen(3, 12345, true, false));
  EXPECT_FALSE(ComIsOpen());
  EXPECT_EQ(ComPortNumber, 3);   // the number is taken before the rate is checked
  EXPECT_EQ(ComBaudRate, 9600);  // an unsupported rate is not kept
  EXPECT_FALSE(ClaimedByOthers(other.slavePath()));
  EXPECT_FALSE(ComReopen());
}

TEST_F(ComPortTest, ReopenKeepsTheParametersOfTheLastOpen) {
  ASSERT_TRUE(ComOpen(5, 38400, true, false));
  const auto start = Clock::now();
  EXPECT_TRUE(ComReopen());
  EXPECT_GE(MsSince(start), 400 - 4 * kTickStepMs);  // two settling delays around a full open
  EXPECT_TRUE(ComIsOpen());
  EXPECT_EQ(ComPortNumber, 5);
  EXPECT_EQ(ComBaudRate, 38400);
  EXPECT_TRUE(ComDtrOn);
  EXPECT_FALSE(ComRtsOn);
  ExpectRoundTrip();
}

TEST_F(ComPortTest, ReopenOfAVanishedPortLeavesItClosed) {
  ASSERT_TRUE(ComOpen(3, 38400, true, false));
  ScopedEnv gone("KAMEYA7_PORTS", recorder.slavePath());
  EXPECT_FALSE(ComReopen());
  EXPECT_FALSE(ComIsOpen());
  EXPECT_FALSE(ClaimedByOthers(other.slavePath()));
}

TEST_F(ComPortTest, CloseTwiceIsHarmlessAndThePortOpensAgain) {
  ASSERT_TRUE(ComOpen(1, 38400, true, false));
  ComClose();
  ComClose();
  EXPECT_FALSE(ComIsOpen());
  EXPECT_FALSE(ClaimedByOthers(recorder.slavePath()));
  ASSERT_TRUE(ComOpen(1, 38400, true, false));
  ExpectRoundTrip();
}

TEST_F(ComPortTest, PurgeDiscardsPendingInput) {
  ASSERT_TRUE(ComOpen(1, 38400, true, false));
  recorder.Write({'X', 'A', 'B'});  // one write: once X is here, A and B are too
  uint8_t byte = 0;
  ASSERT_TRUE(ComRead(&byte, 1));
  ASSERT_EQ(byte, 'X');
  ComPurge();
  recorder.Write({'C'});
  ASSERT_TRUE(ComRead(&byte, 1));
  EXPECT_EQ(byte, 'C');
}

TEST_F(ComPortTest, APortInUseOrMissingDoesNotOpen) {
  {  // Held by another opener.
    const PortHolder holder(recorder.slavePath());
    ASSERT_TRUE(holder.holds());
    const ComOpenResult busy = ComOpen(1, 38400, true, false);
    EXPECT_EQ(busy.status, ComOpenStatus::Busy) << busy.systemError;
    EXPECT_FALSE(ComIsOpen());
  }
  // Missing: an empty entry, a path that does not exist, no entry at all.
  const auto expectMissing = [](uint8_t port) {
    const ComOpenResult missing = ComOpen(port, 38400, true, false);
    EXPECT_FALSE(missing);
#ifndef _WIN32
    // Wine opens a COM port with nothing behind it and fails only its line
    // settings, so there it looks like a device that is no serial port.
    EXPECT_EQ(missing.status, ComOpenStatus::Missing) << "COM" << int(port) << ": " << missing.systemError;
#endif
  };
  expectMissing(2);
  expectMissing(9);
  {
    ScopedEnv nowhere("KAMEYA7_PORTS", "/nonexistent/tty");
    expectMissing(1);
  }
  // Once open, nobody else can claim it.
  ASSERT_TRUE(ComOpen(1, 38400, true, false));
  EXPECT_TRUE(ClaimedByOthers(recorder.slavePath()));
}

#ifndef _WIN32
// A device opened by its path is opened by that path again, whatever the
// port list says meanwhile.
TEST_F(ComPortTest, ADeviceOpenedByPathReopensByThatPath) {
  ASSERT_TRUE(ComOpenDevice(recorder.slavePath(), 38400, true, false));
  EXPECT_EQ(ComPortNumber, 0);
  ScopedEnv elsewhere("KAMEYA7_PORTS", other.slavePath());
  EXPECT_TRUE(ComReopen());
  EXPECT_TRUE(ClaimedByOthers(recorder.slavePath()));
  EXPECT_FALSE(ClaimedByOthers(other.slavePath()));
  ExpectRoundTrip();
  ComClose();
  EXPECT_EQ(ComOpenDevice(recorder.slavePath() + "-gone", 38400, true, false).status, ComOpenStatus::Missing);
}

TEST_F(ComPortTest, AFileThatIsNoTerminalIsNotATty) {
  ScopedEnv null("KAMEYA7_PORTS", "/dev/null");
  const ComOpenResult opened = ComOpen(1, 38400, true, false);
  EXPECT_EQ(opened.status, ComOpenStatus::NotATty);
  EXPECT_EQ(ComSystemErrorText(opened.systemError), ComSystemErrorText(ENOTTY));
}

// Whether the terminal at `path` is marked for exclusive use (TIOCEXCL). The
// mark is the terminal's, not the descriptor's: root is not kept out by it,
// so asking is how a test run as root sees what an ordinary user would meet.
bool MarkedExclusive(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return errno == EBUSY;
  int exclusive = 0;
  const bool asked = ioctl(fd, TIOCGEXCL, &exclusive) == 0;
  close(fd);
  return !asked || exclusive != 0;
}

// Runs `work` in a child process (another program); true when it succeeded.
template <class Work>
bool InAnotherProcess(Work work) {
  const pid_t child = fork();
  if (child == 0) _exit(work() ? 0 : 1);
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Each way of giving the port up leaves it free for the next open by an
// ordinary user: the exclusive mark goes with the close.
struct GiveUpCase {
  const char* name;
  bool (*giveUp)();  // opens COM1, uses it and closes it; false when a step failed
};

void PrintTo(const GiveUpCase& c, std::ostream* out) { *out << c.name; }

class PortGivenUp : public ComPortTest, public ::testing::WithParamInterface<GiveUpCase> {};

TEST_P(PortGivenUp, OpensAgainAndIsMarkedOnlyWhileOpen) {
  ASSERT_TRUE(GetParam().giveUp());
  EXPECT_FALSE(ComIsOpen());
  EXPECT_FALSE(MarkedExclusive(recorder.slavePath()));
  ASSERT_TRUE(ComOpen(1, 38400, true, false));
  EXPECT_TRUE(MarkedExclusive(recorder.slavePath()));
  ExpectRoundTrip();
  ComClose();
  EXPECT_FALSE(MarkedExclusive(recorder.slavePath()));
}

INSTANTIATE_TEST_SUITE_P(Reopen, PortGivenUp,
                         ::testing::Values(GiveUpCase{"CloseAndOpenAgain",
                                                      [] {
                                                        if (!ComOpen(1, 38400, true, false)) return false;
                                                        ComClose();
                                                        return true;
                                                      }},
                                           GiveUpCase{"ReopenBetweenAttempts",
                                                      [] {
                                                        if (!ComOpen(1, 38400, true, false)) return false;
                                                        const bool reopened = ComReopen();
                                                        ComClose();
                                                        return reopened;
                                                      }},
                                           GiveUpCase{"SecondProgram",
                                                      [] {
                                                        return InAnotherProcess([] {
                                                          if (!ComOpen(1, 38400, true, false)) return false;
                                                          ComClose();
                                                          return true;
                                                        });
                                                      }}),
                         [](const ::testing::TestParamInfo<GiveUpCase>& info) { return std::string(info.param.name); });

// A refused open leaves the program that holds the port its exclusive use.
TEST_F(ComPortTest, ABusyOpenLeavesTheHolderItsExclusiveUse) {
  const int holder = open(recorder.slavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
  ASSERT_EQ(ioctl(holder, TIOCEXCL), 0);
  EXPECT_EQ(ComOpen(1, 38400, true, false).status, ComOpenStatus::Busy);
  EXPECT_TRUE(MarkedExclusive(recorder.slavePath()));
  ioctl(holder, TIOCNXCL);
  close(holder);
}
#endif

}  // namespace
