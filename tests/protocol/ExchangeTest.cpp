// The frame exchange against the simulator and a scripted device: the frames
// on the wire, the reply taken from the line, and what happens without a link.
#include <filesystem>
#include <fstream>
#include <regex>

#include <unistd.h>

#include "LinkFixture.h"
#include "ProtocolTrace.h"
#include "ScriptedDevice.h"
#include "TempDirectory.h"

namespace {

// Checks one exchange from end to end: the eleven bytes sent, the reply taken back, the behaviour
// with no link or a vanished device, and the optional trace file. Most tests talk to the simulator
// and read the frames it recorded. ScriptedDevice stands in where the reply bytes themselves have
// to be fixed. The trace tests steer the log through an environment variable and reset it around
// each change.
struct FrameCase {
  uint8_t code;
  uint16_t address;
  uint32_t data;
  Frame expected;
};

// Byte 0 is the code, 1 to 4 the data and 7 and 8 the address, both lowest byte first, then the
// marker 0xAA and the low byte of the sum of the first ten. For code 12 at address 4936 = 0x1348
// the sum is 0x0C + 0x48 + 0x13 + 0xAA = 0x111, so 0x11 is sent.
const FrameCase kFrameCases[] = {
    {0, 0, 0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xAA, 0xAA}},
    {12, 4936, 0, {0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x48, 0x13, 0xAA, 0x11}},
    {13, 2943, 255, {0x0D, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7F, 0x0B, 0xAA, 0x40}},
    {16, 100, 0x0403, {0x10, 0x03, 0x04, 0x00, 0x00, 0x00, 0x00, 0x64, 0x00, 0xAA, 0x25}},
    {19, 0, 0, {0x13, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xAA, 0xBD}},
    // Only the low five bits of the code go out: 33 is sent as 1.
    {33, 0x1234, 0x12345678, {0x01, 0x78, 0x56, 0x34, 0x12, 0x00, 0x00, 0x34, 0x12, 0xAA, 0x05}},
};

using ExchangeTest = SimulatorTest;

TEST_F(ExchangeTest, FramesGoOutByteForByte) {
  for (const auto& c : kFrameCases) {
    simulator.ClearReceived();
    ASSERT_TRUE(SendCommand(c.code, c.address, c.data)) << int(c.code);
    const auto frames = Frames();
    // Exactly one frame also shows that the first attempt was answered, since a retry would send
    // the frame again.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0], c.expected) << "code " << int(c.code);
  }
}

TEST_F(ExchangeTest, OnlyTheLowSixteenAddressBitsGoOut) {
  const struct {
    int32_t address;
    // 65536 + 0x0107 loses its seventeenth bit and goes out as 0x0107; -1 has all its low sixteen
    // bits set and goes out as 0xFFFF.
    uint16_t sent;
  } cases[] = {{65536, 0}, {65536 + 0x0107, 0x0107}, {-1, 0xFFFF}};
  for (const auto& c : cases) {
    simulator.ClearReceived();
    uint8_t value = 0;
    ASSERT_TRUE(ReadByte(msSettings, c.address, value));
    const auto frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0][7] | frames[0][8] << 8, c.sent) << c.address;
  }
}

TEST_F(ExchangeTest, NoLinkSendsNothing) {
  // Only the flag is cleared and the port stays open, so the flag alone must stop every call
  // below.
  LinkOpen = false;
  uint16_t version = 0xBEEF;
  uint8_t block[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  Extended value = 1.5L;
  double dateTime = 7.25;
  EXPECT_FALSE(SendCommand(0, 0, 0));
  EXPECT_FALSE(ReadVersion(version));
  EXPECT_FALSE(ReadBlock(msRam, 0, block));
  EXPECT_FALSE(ReadFloat(msSettings, 0, value));
  EXPECT_FALSE(ReadClock(msClock, 0, dateTime));
  EXPECT_FALSE(WriteLong(msSettings, 0, 1));
  EXPECT_FALSE(StorageReadBegin());
  // The outputs still hold their starting values: a failed read must not touch what the caller
  // passed in.
  EXPECT_EQ(version, 0xBEEF);
  EXPECT_EQ(block[7], 8);
  EXPECT_EQ(value, 1.5L);
  EXPECT_EQ(dateTime, 7.25);
  EXPECT_TRUE(Frames().empty());
}

TEST_F(ExchangeTest, StorageReadCommands) {
  EXPECT_TRUE(StorageReadBegin());
  EXPECT_TRUE(StorageReadEnd());
  const auto frames = Frames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0][0], 17);
  EXPECT_EQ(frames[1][0], 18);
  // The simulator's own counters confirm that it acted on codes 17 and 18 as a begin and an end,
  // beyond receiving them.
  EXPECT_EQ(simulator.StorageReadBegins(), 1);
  EXPECT_EQ(simulator.StorageReadEnds(), 1);
}

// A vanished device: the write fails, the reopen fails, and the call gives up
// at once with the port closed.
// The port is opened through a link, as an adapter's device is: once the
// recorder is unplugged the link is gone, so the reopen fails even when the
// system hands the old pseudo-terminal's number to another one meanwhile.
TEST(UnpluggedExchangeTest, UnpluggedDeviceEndsTheCallAtTheReopen) {
  ScriptedInteraction ui;
  const std::filesystem::path folder = MakeTempDirectory("k7-unplug-");
  ASSERT_FALSE(folder.empty());
  sim::Options options = StillCrane();
  // The simulator is reached through this path inside a fresh folder, so no other program's device
  // can appear under the same name.
  options.linkPath = (folder / "recorder").string();
  sim::Simulator simulator(options);
  ASSERT_TRUE(simulator.Start());
  ASSERT_TRUE(OpenLinkOn(options.linkPath));
  simulator.Unplug();
  EXPECT_FALSE(SendCommand(0, 0, 0));
  // The count starts at six and drops by one for each failed attempt, so 5 means that the call
  // stopped after the first instead of using up the rest.
  EXPECT_EQ(AttemptsLeft, 5);
  EXPECT_FALSE(ComIsOpen());
  EXPECT_FALSE(SendCommand(0, 0, 0));  // fails quickly on the closed port
  CloseLink();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

class SimulatorVersionTest : public SimulatorTest {
 protected:
  // Static because it runs in the constructor's initializer list, before the base class exists.
  // Version 0x0201 differs from the 0x0103 that the simulator reports in the trace tests, so a
  // fixed answer could not pass.
  static sim::Options Firmware0201() {
    sim::Options options = StillCrane();
    options.firmwareVersion = 0x0201;
    return options;
  }
  SimulatorVersionTest() : SimulatorTest(Firmware0201()) {}
};

TEST_F(SimulatorVersionTest, ReadsTheFirmwareVersion) {
  uint16_t version = 0;
  ASSERT_TRUE(ReadVersion(version));
  EXPECT_EQ(version, 0x0201);
}

TEST(ScriptedReplyTest, ExampleVersionReply) {
  ScriptedInteraction ui;
  // The version stands in bytes 1 and 2, low byte first: 0x03, 0x01 gives 0x0103. A reply carries
  // the marker 0x55, and its last byte is 0x03 + 0x01 + 0x55 = 0x59.
  const Frame reply = {0x00, 0x03, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x55, 0x59};
  ScriptedDevice device({reply});
  ASSERT_TRUE(device.Start());
  ASSERT_TRUE(OpenLinkOn(device.DevicePath()));
  uint16_t version = 0;
  EXPECT_TRUE(ReadVersion(version));
  EXPECT_EQ(version, 0x0103);
  // ReplyFrame keeps the whole accepted reply, marker and checksum included, after the call has
  // returned.
  EXPECT_EQ(Frame(std::to_array(ReplyFrame)), reply);
  CloseLink();
}

class TraceTest : public SimulatorTest {
 protected:
  void TearDown() override {
    // The variable is removed before the reset, so that later tests in the same process do not go
    // on tracing to this test's file.
    SetTestEnv("KAMEYA7_TRACE", std::nullopt);
    ResetProtocolTrace();
    SimulatorTest::TearDown();
  }
  // The process id keeps test programs running at the same time from sharing one file.
  std::string TracePath() const { return ::testing::TempDir() + "k7_trace_" + std::to_string(getpid()) + ".txt"; }
};

TEST_F(TraceTest, RecordsEveryFrameWithTimeAndDirection) {
  const std::string path = TracePath();
  std::remove(path.c_str());
  SetTestEnv("KAMEYA7_TRACE", path);
  ResetProtocolTrace();
  uint16_t version = 0;
  ASSERT_TRUE(ReadVersion(version));
  ResetProtocolTrace();  // closes the file

  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // One exchange answered at once leaves three lines: the frame sent, its echo and the reply.
  ASSERT_EQ(lines.size(), 3u);
  const std::regex stamp(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3} )");
  for (const auto& line : lines) EXPECT_TRUE(std::regex_search(line, stamp)) << line;
  // The version command is code 19, 0x13, with no data or address, so the checksum is 0x13 + 0xAA
  // = 0xBD.
  const std::string frame = "13 00 00 00 00 00 00 00 00 AA BD";
  EXPECT_NE(lines[0].find("send  " + frame), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("echo  " + frame), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("reply "), std::string::npos) << lines[2];
  std::remove(path.c_str());
}

TEST_F(TraceTest, UnwritableTraceDoesNotDisturbTheExchange) {
  // The folder does not exist, so the trace file cannot be opened, and the exchange must still
  // deliver its version.
  SetTestEnv("KAMEYA7_TRACE", "/nonexistent-dir/k7/trace.txt");
  ResetProtocolTrace();
  uint16_t version = 0;
  EXPECT_TRUE(ReadVersion(version));
  EXPECT_EQ(version, 0x0103);
}

}  // namespace
