// The device core without a pty: frames in, echo and replies out.
#include "Recorder.h"

#include <gtest/gtest.h>

#include <random>

#include "MemoryAccess.h"
#include "RawPort.h"

using namespace sim;

namespace {
constexpr int64_t kNoon = 1766404800;  // a fixed naive local time: 22.12.2025 12:00:00

struct Sent {
  Bytes echo, reply, noise;
  int delay = 0;
  bool replyBeforeEcho = false;
};

Sent Split(const LineOutput& out) {
  Sent sent;
  for (const Transmission& t : out.transmissions) {
    if (t.kind == Transmission::kReply && sent.echo.empty()) sent.replyBeforeEcho = true;
    Bytes& into = t.kind == Transmission::kEcho ? sent.echo : t.kind == Transmission::kReply ? sent.reply : sent.noise;
    into.insert(into.end(), t.bytes.begin(), t.bytes.end());
    if (t.kind == Transmission::kReply) sent.delay = t.delayMsBefore;
  }
  return sent;
}

Sent Send(Recorder& recorder, const Bytes& bytes) { return Split(recorder.Receive(bytes.data(), bytes.size(), kNoon)); }

std::array<uint8_t, 8> Data(const Bytes& reply) {
  std::array<uint8_t, 8> data{};
  for (int i = 0; i < 8 && i + 1 < int(reply.size()); ++i) data[i] = reply[1 + i];
  return data;
}

bool Valid(const Bytes& reply) { return reply.size() == 11 && reply[9] == 0x55 && reply[10] == Checksum(reply); }
}  // namespace

TEST(Recorder, VersionFrameIsEchoedThenAnswered) {
  Recorder recorder(0x0103);
  const Bytes frame{0x13, 0, 0, 0, 0, 0, 0, 0, 0, 0xAA, 0xBD};
  const Sent sent = Send(recorder, frame);
  EXPECT_EQ(sent.echo, frame);
  EXPECT_EQ(sent.reply, (Bytes{0x13, 0x03, 0x01, 0, 0, 0, 0, 0, 0, 0x55, 0x6C}));
}

struct SpaceCase {
  uint8_t readCode;
  std::vector<std::pair<uint8_t, int>> writes;  // code, width
};

TEST(Recorder, WritesStoreLittleEndianAndReadsReturnEightBytes) {
  const SpaceCase cases[] = {
      {0, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
      {7, {{8, 1}, {9, 2}, {10, 3}, {11, 4}}},
      {12, {{13, 1}, {14, 2}, {15, 3}, {16, 4}}},
      {5, {{6, 4}}},
  };
  for (const SpaceCase& c : cases) {
    for (const auto& [code, width] : c.writes) {
      Recorder recorder;
      const uint16_t address = 0x3000;
      Send(recorder, CommandFrame(c.readCode, address));  // make sure it reads before
      const Bytes before = Send(recorder, CommandFrame(c.readCode, address)).reply;
      const Sent written = Send(recorder, CommandFrame(code, address, 0x44332211));
      ASSERT_TRUE(Valid(written.reply)) << int(code);
      const auto after = Data(Send(recorder, CommandFrame(c.readCode, address)).reply);
      const uint8_t expected[4] = {0x11, 0x22, 0x33, 0x44};
      for (int i = 0; i < 8; ++i) {
        if (i < width) EXPECT_EQ(after[i], expected[i]) << "code " << int(code) << " byte " << i;
        else EXPECT_EQ(after[i], before[1 + i]) << "code " << int(code) << " byte " << i << " must not change";
      }
    }
  }
}

TEST(Recorder, AddressesWrapAtSixteenBits) {
  Recorder recorder;
  Send(recorder, CommandFrame(11, 0xFFFE, 0xDDCCBBAA));
  EXPECT_EQ(recorder.memories().storage[0xFFFE], 0xAA);
  EXPECT_EQ(recorder.memories().storage[0xFFFF], 0xBB);
  EXPECT_EQ(recorder.memories().storage[0x0000], 0xCC);
  EXPECT_EQ(recorder.memories().storage[0x0001], 0xDD);
  const auto data = Data(Send(recorder, CommandFrame(7, 0xFFFC)).reply);
  EXPECT_EQ(data[2], 0xAA);
  EXPECT_EQ(data[5], 0xDD);
}

TEST(Recorder, CommandsWithoutMemoryAreCountedAndUnknownCodesGetZeros) {
  Recorder recorder;
  Send(recorder, CommandFrame(17, 0));
  Send(recorder, CommandFrame(18, 0));
  Send(recorder, CommandFrame(17, 0));
  EXPECT_EQ(recorder.StorageReadBegins(), 2);
  EXPECT_EQ(recorder.StorageReadEnds(), 1);
  for (uint8_t code = 20; code < 32; ++code) {
    const Bytes reply = Send(recorder, CommandFrame(code, 0x1234, 0xFFFFFFFF)).reply;
    ASSERT_TRUE(Valid(reply));
    EXPECT_EQ(reply[0], code);
    EXPECT_EQ(Data(reply), (std::array<uint8_t, 8>{}));
  }
}

TEST(Recorder, FindsFramesAgainAfterGarbage) {
  Recorder recorder;
  const Bytes frame = CommandFrame(19, 0);
  // Garbage with a marker in it, a frame cut short, then a whole frame.
  Bytes stream{0x01, 0xAA, 0x55, 0x13, 0x00};
  const Bytes broken = CommandFrame(0, 32);
  stream.insert(stream.end(), broken.begin(), broken.begin() + 6);
  stream.insert(stream.end(), frame.begin(), frame.end());
  // Fed one byte at a time, as a slow line delivers it.
  Bytes echo, replies;
  for (const uint8_t byte : stream) {
    const Sent sent = Send(recorder, {byte});
    echo.insert(echo.end(), sent.echo.begin(), sent.echo.end());
    replies.insert(replies.end(), sent.reply.begin(), sent.reply.end());
  }
  EXPECT_EQ(echo, stream);
  ASSERT_EQ(replies.size(), 11u);
  EXPECT_EQ(replies[0], 19);
  EXPECT_EQ(recorder.ReceivedFrames().size(), 1u);
}

TEST(Recorder, SurvivesRandomBytes) {
  Recorder recorder;
  std::mt19937 random(7);
  Bytes noise(200000);
  for (uint8_t& b : noise) b = uint8_t(random());
  const Sent sent = Send(recorder, noise);
  EXPECT_EQ(sent.echo.size(), noise.size());
  // Still in step afterwards: flush the scanner with a whole frame twice.
  const Bytes frame = CommandFrame(19, 0);
  Send(recorder, frame);
  EXPECT_TRUE(Valid(Send(recorder, frame).reply));
}

struct FaultCase {
  const char* name;
  Faults faults;
  void (*check)(const std::vector<Sent>&);
};

TEST(Recorder, FaultsBendTheAnswers) {
  const FaultCase cases[] = {
      {"noEcho",
       [] {
         Faults f;
         f.noEcho = true;
         return f;
       }(),
       [](const std::vector<Sent>& s) {
         EXPECT_TRUE(s[0].echo.empty());
         EXPECT_TRUE(Valid(s[0].reply));
       }},
      {"silence",
       [] {
         Faults f;
         f.silence = true;
         return f;
       }(),
       [](const std::vector<Sent>& s) {
         EXPECT_TRUE(s[0].echo.empty());
         EXPECT_TRUE(s[0].reply.empty());
       }},
      {"shortReply",
       [] {
         Faults f;
         f.shortReply = true;
         return f;
       }(),
       [](const std::vector<Sent>& s) {
         EXPECT_EQ(s[0].echo.size(), 11u);
         EXPECT_EQ(s[0].reply.size(), 10u);
       }},
      {"badChecksumEvery",
       [] {
         Faults f;
         f.badChecksumEvery = 2;
         return f;
       }(),
       [](const std::vector<Sent>& s) {
         EXPECT_TRUE(Valid(s[0].reply));
         EXPECT_FALSE(Valid(s[1].reply));
         EXPECT_TRUE(Valid(s[2].reply));
         EXPECT_FALSE(Valid(s[3].reply));
         EXPECT_EQ(s[1].reply[9], 0x55);
       }},
      {"wrongMarker",
       [] {
         Faults f;
         f.wrongMarker = true;
         return f;
       }(),
       [](const std::vector<Sent>& s) {
         ASSERT_EQ(s[0].reply.size(), 11u);
         EXPECT_EQ(s[0].reply[9], 0x54);
         EXPECT_EQ(s[0].reply[10], Checksum(s[0].reply));
       }},
      {"replyDelay",
       [] {
         Faults f;
         f.replyDelayMs = 40;
         return f;
       }(),
       [](const std::vector<Sent>& s) {
         EXPECT_EQ(s[0].delay, 40);
         EXPECT_TRUE(Valid(s[0].reply));
       }},
      {"failFirstAttempts",
       [] {
         Faults f;
         f.failFirstAttempts = 2;
         return f;
       }(),
       [](const std::vector<Sent>& s) {
         EXPECT_EQ(s[0].echo.size(), 11u);
         EXPECT_TRUE(s[0].reply.empty());
         EXPECT_TRUE(s[1].reply.empty());
         EXPECT_TRUE(Valid(s[2].reply));
         EXPECT_TRUE(Valid(s[3].reply));
       }},
      {"alteredEcho",
       [] {
         Faults f;
         f.alteredEcho = true;
         return f;
       }(),
       [](const std::vector<Sent>& s) {
         EXPECT_EQ(s[0].echo, Bytes({0x12, 1, 1, 1, 1, 1, 1, 1, 1, 0xAB, 0xBC}));
         EXPECT_TRUE(Valid(s[0].reply));
       }},
      {"lateReplies",
       [] {
         Faults f;
         f.lateReplies = 1;
         return f;
       }(),
       [](const std::vector<Sent>& s) {
         EXPECT_EQ(s[0].echo.size(), 11u);
         EXPECT_TRUE(s[0].reply.empty());
         ASSERT_EQ(s[1].reply.size(), 22u);  // the first reply, ahead of the echo, then its own
         EXPECT_TRUE(s[1].replyBeforeEcho);
         EXPECT_TRUE(Valid(Bytes(s[1].reply.begin(), s[1].reply.begin() + 11)));
         EXPECT_FALSE(s[2].replyBeforeEcho);
       }},
      {"noise",
       [] {
         Faults f;
         f.noiseBetweenFrames = true;
         return f;
       }(),
       [](const std::vector<Sent>& s) {
         EXPECT_TRUE(Valid(s[0].reply));
         EXPECT_FALSE(s[0].noise.empty());
       }},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    Recorder recorder(0x0103, c.faults);
    std::vector<Sent> sent;
    for (int i = 0; i < 4; ++i) sent.push_back(Send(recorder, CommandFrame(19, 0)));
    c.check(sent);
  }
}

TEST(Recorder, FailingAddressIsNeitherAnsweredNorExecuted) {
  Faults faults;
  faults.failSpace = 1;  // storage
  faults.failAddress = 4096;
  Recorder recorder(0x0103, faults);
  recorder.memories().storage[4096] = 0x5A;
  EXPECT_TRUE(Send(recorder, CommandFrame(7, 4096)).reply.empty());
  EXPECT_TRUE(Send(recorder, CommandFrame(8, 4096, 0x11)).reply.empty());
  EXPECT_EQ(recorder.memories().storage[4096], 0x5A);
  EXPECT_TRUE(Valid(Send(recorder, CommandFrame(7, 4088)).reply));   // other addresses answer
  EXPECT_TRUE(Valid(Send(recorder, CommandFrame(12, 4096)).reply));  // and other spaces
}

TEST(Recorder, ClockWritesSetTheRunningClock) {
  Recorder recorder;
  // WriteClock's order: date word at 4, then time word at 0, then the copy.
  const uint32_t date = 0x00261221;  // 21.12.26
  const uint32_t time = 0x01105730;  // 10:57:30, Monday
  Send(recorder, CommandFrame(6, 4, date));
  Send(recorder, CommandFrame(6, 0, time));
  Send(recorder, CommandFrame(6, 12, date));
  Send(recorder, CommandFrame(6, 8, time));
  const auto record = Data(Send(recorder, CommandFrame(5, 0)).reply);
  EXPECT_EQ(record, (std::array<uint8_t, 8>{0x30, 0x57, 0x10, 0x01, 0x21, 0x12, 0x26, 0x00}));
  // The clock runs on from there with the host clock.
  const auto later = recorder.Receive(CommandFrame(5, 0).data(), 11, kNoon + 95);
  EXPECT_EQ(Data(Split(later).reply), (std::array<uint8_t, 8>{0x05, 0x59, 0x10, 0x01, 0x21, 0x12, 0x26, 0x00}));
  EXPECT_EQ(Data(Send(recorder, CommandFrame(5, 8)).reply),
            (std::array<uint8_t, 8>{0x30, 0x57, 0x10, 0x01, 0x21, 0x12, 0x26, 0x00}));
  EXPECT_EQ(recorder.clock().Offset(), NaiveSeconds(2026, 12, 21, 10, 57, 30) - kNoon);
}

TEST(Recorder, InvalidClockRecordStopsTheClockAtThoseBytes) {
  Recorder recorder;
  Send(recorder, CommandFrame(6, 0, 0x01105780));  // seconds with bit 7: not valid
  const auto first = Data(Send(recorder, CommandFrame(5, 0)).reply);
  const auto later = Data(Split(recorder.Receive(CommandFrame(5, 0).data(), 11, kNoon + 30)).reply);
  EXPECT_EQ(first[0], 0x80);
  EXPECT_EQ(first, later);
}

TEST(RecorderClock, WeekdaysRunMondayToSunday) {
  EXPECT_EQ(RecordOfNaiveSeconds(NaiveSeconds(2026, 12, 21, 0, 0, 0))[3], 1);  // Monday
  EXPECT_EQ(RecordOfNaiveSeconds(NaiveSeconds(2026, 12, 27, 23, 59, 59))[3], 7);
  EXPECT_EQ(RecordOfNaiveSeconds(NaiveSeconds(2024, 2, 29, 12, 0, 0))[4], 0x29);
  EXPECT_FALSE(NaiveSecondsOfRecord({0x00, 0x00, 0x00, 1, 0x31, 0x04, 0x26, 0}));  // 31 April
  EXPECT_FALSE(NaiveSecondsOfRecord({0x00, 0x00, 0x24, 1, 0x01, 0x01, 0x26, 0}));  // hour 24
  EXPECT_FALSE(NaiveSecondsOfRecord({0x0A, 0x00, 0x00, 1, 0x01, 0x01, 0x26, 0}));  // not decimal
}
