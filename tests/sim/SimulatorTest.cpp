// The simulator through its pseudo-terminal, as a program sees it.
#include "Simulator.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "RawPort.h"
#include "SilentPty.h"

using namespace sim;
namespace fs = std::filesystem;

namespace {
// Each test that uses one declares it before the simulator, so it is destroyed last and the folder
// outlives whatever the simulator does in it.
class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/k7simtest-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array and
    // not a pointer to a literal.
    path_ = mkdtemp(pattern);
  }
  ~TempDir() { fs::remove_all(path_); }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

Options Still() {
  Options options;
  options.craneMoves = false;
  return options;
}

// Polls every 10 ms. The condition is tested before the deadline, so it runs at least once, and
// the steady clock keeps wall-clock changes out of the wait.
bool WaitFor(const std::function<bool()>& condition, int ms = 5000) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}
}  // namespace

TEST(Simulator, AnswersTheVersionFrameThroughThePty) {
  Options options = Still();
  options.firmwareVersion = 0x0201;
  Simulator simulator(options);
  ASSERT_TRUE(simulator.Start());
  RawPort port(simulator.DevicePath());
  ASSERT_TRUE(port.open());
  // The last byte is the sum of the ten before it: 0x13 + 0xAA = 0xBD.
  const Bytes frame{0x13, 0, 0, 0, 0, 0, 0, 0, 0, 0xAA, 0xBD};
  const Bytes got = port.Exchange(frame);
  // The frame comes back as an 11-byte echo, then the 11-byte reply. So got[12] and got[13] are
  // bytes 1 and 2 of the reply, the version with its low byte first: 0x0201 gives 01, 02.
  ASSERT_EQ(got.size(), 22u);
  EXPECT_EQ(Bytes(got.begin(), got.begin() + 11), frame);
  EXPECT_TRUE(ValidReply(got));
  EXPECT_EQ(got[12], 0x01);
  EXPECT_EQ(got[13], 0x02);
  EXPECT_EQ(simulator.ReceivedFrames().size(), 1u);
  simulator.ClearReceived();
  EXPECT_TRUE(simulator.ReceivedFrames().empty());
}

TEST(Simulator, WriteReadRoundTripsInEverySpace) {
  struct Case {
    uint8_t write, read;
    uint16_t address;
    uint32_t value;
    int space;
  };
  // `space` indexes the `spaces` array below: 0 ram, 1 storage, 2 settings, 3 clock. The two must
  // stay in the same order.
  const Case cases[] = {{4, 0, 1000, 0xA1B2C3D4, 0},
                        {11, 7, 40000, 0x01020304, 1},
                        {16, 12, 4936, 0xCAFEF00D, 2},
                        {6, 5, 8, 0x01105730, 3}};
  Simulator simulator(Still());
  ASSERT_TRUE(simulator.Start());
  RawPort port(simulator.DevicePath());
  for (const Case& c : cases) {
    ASSERT_TRUE(ValidReply(port.Exchange(CommandFrame(c.write, c.address, c.value))));
    const auto data = ReplyData(port.Exchange(CommandFrame(c.read, c.address)));
    // The low byte comes first: 0xA1B2C3D4 arrives as D4 C3 B2 A1. The top byte is widened before
    // the shift because 0xA1 << 24 does not fit a signed int.
    EXPECT_EQ(uint32_t(data[0] | data[1] << 8 | data[2] << 16 | uint32_t(data[3]) << 24), c.value);
    simulator.WithMemories([&](Memories& m) {
      const std::vector<uint8_t>* spaces[] = {&m.ram, &m.storage, &m.settings, &m.clock};
      // Looks past the protocol at the memory itself: a write and a read that agreed on a wrong
      // space would still pass the line above. Only the low byte is compared, 0xD4 at address 1000
      // in the first case.
      EXPECT_EQ((*spaces[c.space])[c.address], uint8_t(c.value));
    });
  }
}

TEST(Simulator, FaultsChangedWhileServing) {
  Simulator simulator(Still());
  ASSERT_TRUE(simulator.Start());
  RawPort port(simulator.DevicePath());
  Faults faults;
  faults.silence = true;
  simulator.SetFaults(faults);
  EXPECT_TRUE(port.Exchange(CommandFrame(19, 0), 22, 300).empty());
  // Back to the defaults first, or the silence would stay on beside the next fault.
  faults = {};
  faults.noEcho = true;
  simulator.SetFaults(faults);
  const Bytes reply = port.Exchange(CommandFrame(19, 0), 11);
  ASSERT_EQ(reply.size(), 11u);
  // Byte 9 tells the two directions apart: 0x55 in a reply, 0xAA in a command. Without this an
  // echo, also 11 bytes long, could pass for the reply.
  EXPECT_EQ(reply[9], 0x55);
  simulator.SetFaults({});
  EXPECT_TRUE(ValidReply(port.Exchange(CommandFrame(19, 0))));
}

TEST(Simulator, PacedRepliesStillArriveWhole) {
  Options options = Still();
  options.paced = true;
  Simulator simulator(options);
  ASSERT_TRUE(simulator.Start());
  RawPort port(simulator.DevicePath());
  const auto start = std::chrono::steady_clock::now();
  const Bytes got = port.Exchange(CommandFrame(12, 0));
  // Covers the whole exchange and is only held to a lower bound, so a slow machine cannot fail the
  // test. 22 x 286.5 us is 6303 us, which leaves about 300 us of slack.
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(ValidReply(got));
  // 22 bytes at 286.5 us cannot arrive sooner than 6.3 ms.
  EXPECT_GE(elapsed, std::chrono::microseconds(6000));
}

TEST(Simulator, StateDirKeepsWhatWasWritten) {
  TempDir dir;
  Options options = Still();
  options.stateDir = dir.path();
  {
    // The inner block ends this simulator and its port before a second one starts on the same
    // folder.
    Simulator simulator(options);
    ASSERT_TRUE(simulator.Start());
    RawPort port(simulator.DevicePath());
    // Stored low byte first, so 0x00002081 is read back below as 81 20 00.
    ASSERT_TRUE(ValidReply(port.Exchange(CommandFrame(16, 2894, 0x00002081))));  // 5.0 as Float24 and a zero
    ASSERT_TRUE(ValidReply(port.Exchange(CommandFrame(8, 1126, 0xFF))));
    ASSERT_TRUE(ValidReply(port.Exchange(CommandFrame(6, 4, 0x00150301))));  // 01.03.15
    // Saved while still serving, so that even a killed simulator keeps it.
    EXPECT_TRUE(WaitFor([&] {
      std::ifstream file(dir / "storage.bin", std::ios::binary);
      std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      // The size is tested first: a missing or half-written file gives fewer bytes, and indexing
      // 1126 would then run past the end.
      return bytes.size() == 65536 && uint8_t(bytes[1126]) == 0xFF;
    }));
  }
  EXPECT_TRUE(fs::exists(dir / "settings.bin"));
  Simulator again(options);
  ASSERT_TRUE(again.Start());
  RawPort port(again.DevicePath());
  const auto settings = ReplyData(port.Exchange(CommandFrame(12, 2894)));
  EXPECT_EQ(settings[0], 0x81);
  EXPECT_EQ(settings[1], 0x20);
  EXPECT_EQ(settings[2], 0x00);
  EXPECT_EQ(ReplyData(port.Exchange(CommandFrame(7, 1126)))[0], 0xFF);
  // The date was written at address 4 as 0x00150301, low byte first. A read from address 0
  // therefore shows it at offsets 4 to 6 as 01 03 15.
  const auto clock = ReplyData(port.Exchange(CommandFrame(5, 0)));
  EXPECT_EQ(clock[4], 0x01);
  EXPECT_EQ(clock[5], 0x03);
  EXPECT_EQ(clock[6], 0x15);
}

TEST(Simulator, UnplugTakesTheDeviceAwayAndPlugBringsItBack) {
  TempDir dir;
  Options options = Still();
  // Nothing here creates the `dev` folder, so the link can only appear if the simulator makes the
  // missing parent itself.
  options.linkPath = dir / "dev/COM1";
  Simulator simulator(options);
  ASSERT_TRUE(simulator.Start());
  ASSERT_EQ(fs::read_symlink(options.linkPath), simulator.DevicePath());
  // Held open across the unplugging, to show that an existing connection dies along with the link.
  RawPort before(options.linkPath);
  ASSERT_TRUE(ValidReply(before.Exchange(CommandFrame(19, 0))));

  simulator.Unplug();
  EXPECT_FALSE(simulator.IsPlugged());
  EXPECT_FALSE(fs::is_symlink(options.linkPath));
  EXPECT_TRUE(before.Exchange(CommandFrame(19, 0), 22, 300).empty());  // the open port is dead
  EXPECT_FALSE(RawPort(options.linkPath).open());

  ASSERT_TRUE(simulator.Plug());
  // DevicePath is asked again, not remembered from before, since plugging in may give another
  // pseudo-terminal. The link has to follow it.
  EXPECT_EQ(fs::read_symlink(options.linkPath), simulator.DevicePath());
  RawPort after(options.linkPath);
  EXPECT_TRUE(ValidReply(after.Exchange(CommandFrame(19, 0))));
  simulator.Stop();
  EXPECT_FALSE(fs::is_symlink(options.linkPath));
}

TEST(Simulator, TraceHasALinePerFrame) {
  TempDir dir;
  Options options = Still();
  options.tracePath = dir / "trace.txt";
  {
    // Destroyed before the trace is read, so the checks do not depend on when its lines reach the
    // file.
    Simulator simulator(options);
    ASSERT_TRUE(simulator.Start());
    RawPort port(simulator.DevicePath());
    ASSERT_TRUE(ValidReply(port.Exchange(CommandFrame(19, 0))));
  }
  std::ifstream trace(options.tracePath);
  std::string command, reply;
  std::getline(trace, command);
  std::getline(trace, reply);
  // Searched for, not compared whole, so a line may carry more than the frame. The reply's last
  // byte is again a sum: 0x13 + 0x03 + 0x01 + 0x55 = 0x6C.
  EXPECT_NE(command.find("<- 13 00 00 00 00 00 00 00 00 AA BD"), std::string::npos) << command;
  EXPECT_NE(reply.find("-> 13 03 01 00 00 00 00 00 00 55 6C"), std::string::npos) << reply;
}

TEST(Simulator, PinnedConverterCodesReachTheLine) {
  Simulator simulator;  // the crane moves
  ASSERT_TRUE(simulator.Start());
  simulator.SetConverterCode(1, 1234);
  simulator.SetStatusByte(0x55);
  RawPort port(simulator.DevicePath());
  // Three rounds 60 ms apart, so that a pinned value overwritten while the crane moves would show.
  for (int i = 0; i < 3; ++i) {
    const auto data = ReplyData(port.Exchange(CommandFrame(0, 32)));
    // Two bytes, low one first: 1234 is 0x04D2, so data[2] is 0xD2 and data[3] is 0x04.
    EXPECT_EQ(data[2] | data[3] << 8, 1234);
    EXPECT_EQ(ReplyData(port.Exchange(CommandFrame(0, 6)))[0], 0x55);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  }
}

TEST(SilentPty, TakesBytesAndNeverAnswers) {
  SilentPty silent;
  ASSERT_TRUE(silent.Start());
  RawPort port(silent.DevicePath());
  ASSERT_TRUE(port.open());
  EXPECT_TRUE(port.Exchange(CommandFrame(19, 0), 1, 300).empty());
  // 11 bytes are one whole command frame. The count is polled because the bytes may be taken in
  // after the exchange has given up.
  EXPECT_TRUE(WaitFor([&] { return silent.BytesReceived() == 11; }));
}

#ifdef KAMEYA7_SIM_PROGRAM
TEST(SimulatorProgram, ServesAtItsLinkUntilTerminated) {
  TempDir dir;
  const std::string link = dir / "k/COM1";
  const std::string program = KAMEYA7_SIM_PROGRAM;
  std::vector<std::string> args{program, "--link", link, "--firmware", "0x0201", "--still"};
  std::vector<char*> argv;
  // argv only points into the strings of `args`, so `args` must neither change nor go away before
  // the spawn. The list ends with a null pointer, as posix_spawn requires.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ), 0);
  // The link is the sign that the program is up. A successful spawn alone does not mean it is
  // serving yet.
  ASSERT_TRUE(WaitFor([&] { return fs::is_symlink(link); }));
  {
    RawPort port(link);
    const Bytes got = port.Exchange(CommandFrame(19, 0));
    EXPECT_TRUE(ValidReply(got));
    EXPECT_EQ(got[12], 0x01);
    EXPECT_EQ(got[13], 0x02);
  }
  kill(pid, SIGTERM);
  int status = 0;
  // Waits for the end, so the link is looked for only after the program had its chance to remove
  // it. WIFEXITED is false for a process killed by the signal: the program has to handle SIGTERM
  // and return 0.
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(fs::is_symlink(link));
}
#endif
