// Exchanges that fail: each failed attempt costs a read time-out and a port
// reopen, so these few tests take seconds and run in their own program.
#include <fstream>
#include <sstream>

#include "LinkFixture.h"
#include "ProtocolTrace.h"
#include "ScriptedDevice.h"
#include "TempDirectory.h"

namespace {

class NoEchoTest : public SimulatorTest {
 protected:
  static sim::Options WithoutEcho() {
    sim::Options options = StillCrane();
    options.faults.noEcho = true;
    return options;
  }
  NoEchoTest() : SimulatorTest(WithoutEcho()) {}
};

TEST_F(NoEchoTest, SixAttemptsThenFalseWithThePortStillOpen) {
  RecordingListener listener;
  uint16_t version = 0x7777;
  {
    FindSearchScope search(listener);
    EXPECT_FALSE(ReadVersion(version));
  }
  EXPECT_EQ(listener.progress, (std::vector<int>{6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(AttemptsLeft, 0);
  EXPECT_EQ(version, 0x7777);
  EXPECT_EQ(Frames().size(), 6u);
  EXPECT_TRUE(ComIsOpen());
  EXPECT_TRUE(LinkOpen);  // a failed exchange does not end the link
}

Frame WithMarker(Frame frame, uint8_t marker) {
  frame[9] = marker;
  frame[10] = SumOfFirstTen(frame);
  return frame;
}

Frame ChecksumOverNine(Frame frame) {
  uint8_t sum = 0;
  for (int i = 0; i < 9; ++i) sum = static_cast<uint8_t>(sum + frame[i]);
  frame[10] = sum;
  return frame;
}

// Silence, then a wrong marker, then a checksum without the marker: each
// attempt must fail, so the valid reply (with a byte 0 of its own) is taken on
// the fourth attempt.
TEST(RejectedRepliesTest, OnlyAValidReplyEndsTheRetries) {
  ScriptedInteraction ui;
  const Frame good = ValidReply(0x77, {0x03, 0x01, 0, 0, 0, 0, 0, 0});
  ScriptedDevice device({std::nullopt, WithMarker(good, 0x54), ChecksumOverNine(good), good});
  ASSERT_TRUE(device.Start());
  ASSERT_TRUE(OpenLinkOn(device.DevicePath()));

  RecordingListener listener;
  uint16_t version = 0;
  {
    FindSearchScope search(listener);
    EXPECT_TRUE(ReadVersion(version));
  }
  EXPECT_EQ(version, 0x0103);
  EXPECT_EQ(listener.progress, (std::vector<int>{6, 5, 4, 3}));
  EXPECT_EQ(AttemptsLeft, 3);
  EXPECT_EQ(Frame(std::to_array(ReplyFrame)), good);
  EXPECT_EQ(device.Received().size(), 4u);
  CloseLink();
}

// The protocol trace of a test, in a file of its own.
class TraceFile {
 public:
  TraceFile() : path_(dir_.Path("trace.txt")), env_("KAMEYA7_TRACE", path_) { ResetProtocolTrace(); }
  ~TraceFile() { ResetProtocolTrace(); }
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;
  // Each line's entry and bytes, without the time stamp ("echo 00 ...").
  std::vector<std::string> Entries() const {
    std::ifstream in(path_);
    std::vector<std::string> entries;
    for (std::string line; std::getline(in, line);) entries.push_back(line.substr(line.find(' ') + 1));
    return entries;
  }

 private:
  TempDir dir_;
  std::string path_;
  ScopedEnv env_;
};

// Every attempt found the echo of its own frame: no attempt failed on a
// late reply of an earlier one taken for its echo.
void ExpectEveryEchoOfItsOwnFrame(const std::vector<std::string>& entries) {
  std::string sent;
  for (const std::string& entry : entries) {
    if (entry.rfind("send ", 0) == 0) sent = entry.substr(entry.find_first_not_of(' ', 5));
    if (entry.rfind("echo ", 0) == 0) {
      EXPECT_EQ(entry.substr(entry.find_first_not_of(' ', 5)), sent);
    }
    EXPECT_NE(entry, "no echo");
  }
}

// A reply that comes after its attempt gave up reaches the attempts after
// it: thrown away when it comes before the next frame goes out, skipped
// when it comes ahead of that frame's echo. Either way the retries find
// their own echoes, and the next command gets its own reply at its first
// attempt. Rows: a reply held back until the next frame, and replies
// delayed around the reply's time-out (222 ms at 38400 baud).
class LateReplyTest : public SimulatorTest {};

TEST_F(LateReplyTest, NeverLocksTheRetriesNorAnswersTheNextCommand) {
  const struct {
    const char* name;
    sim::Faults faults;
  } cases[] = {
      {"held until the next frame", {.lateReplies = 1}},
      {"200 ms late", {.replyDelayMs = 200}},
      {"250 ms late", {.replyDelayMs = 250}},
      {"300 ms late", {.replyDelayMs = 300}},
  };
  SetStorage(4088, {1, 2, 3, 4, 5, 6, 7, 8});
  SetStorage(4096, {11, 12, 13, 14, 15, 16, 17, 18});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TraceFile trace;
    simulator.SetFaults(c.faults);
    uint8_t block[8] = {};
    const bool first = ReadBlock(msStorage, 4088, block);
    if (first) {
      EXPECT_EQ(std::vector<uint8_t>(block, block + 8), Storage(4088, 8));
    }
    simulator.SetFaults({});
    EXPECT_TRUE(ReadBlock(msStorage, 4096, block));
    EXPECT_EQ(AttemptsLeft, 6);
    EXPECT_EQ(std::vector<uint8_t>(block, block + 8), Storage(4096, 8));
    const std::vector<std::string> entries = trace.Entries();
    ExpectEveryEchoOfItsOwnFrame(entries);
    if (c.faults.lateReplies > 0) {
      // The first command's reply, held back, came ahead of its second
      // attempt's echo: skipped, and that attempt answered.
      EXPECT_TRUE(first);
      EXPECT_NE(
          std::find_if(entries.begin(), entries.end(),
                       [](const std::string& e) { return e.rfind("skipped ", 0) == 0 && e.size() == 8 + 3 * 11 - 1; }),
          entries.end());
    }
  }
}

}  // namespace
