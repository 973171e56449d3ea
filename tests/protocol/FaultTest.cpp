// Exchanges that fail: each failed attempt costs a read time-out and a port
// reopen, so these few tests take seconds and run in their own program.
#include "LinkFixture.h"
#include "ScriptedDevice.h"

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

}  // namespace
