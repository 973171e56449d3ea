// Bytes left on the line from an earlier exchange (a late echo and reply)
// are thrown away before a command goes out, so they are never taken for
// the new command's echo and reply. The recorder here is a bare
// pseudo-terminal whose master side the test holds: Linux only.
#include <algorithm>
#include <chrono>
#include <thread>

#include "LinkFixture.h"
#include "LinkTestSupport.h"
#include "ScriptedDevice.h"

TEST(StaleInputTest, AnEarlierReplyStillOnTheLineIsNotTakenForTheNewOne) {
  ScriptedInteraction ui;
  PseudoTerminal recorder;
  ASSERT_TRUE(recorder.ok());
  ASSERT_TRUE(OpenLinkOn(recorder.slavePath()));

  // A version request's echo and a valid reply to it (version 02.01) that
  // arrived after their exchange had given up, behind one more byte. They
  // go out in one write: once the first byte is here, the rest is too.
  const Frame versionRequest = {0x13, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xAA, 0xBD};
  const Frame staleReply = ValidReply(0x00, {0x01, 0x02, 0, 0, 0, 0, 0, 0});
  std::vector<uint8_t> stale = {0x7E};
  stale.insert(stale.end(), versionRequest.begin(), versionRequest.end());
  stale.insert(stale.end(), staleReply.begin(), staleReply.end());
  recorder.Write(stale);
  uint8_t first = 0;
  ASSERT_TRUE(ComRead(&first, 1));
  ASSERT_EQ(first, 0x7E);

  // The recorder echoes the new request and answers version 01.03.
  const Frame freshReply = ValidReply(0x00, {0x03, 0x01, 0, 0, 0, 0, 0, 0});
  std::vector<uint8_t> command;
  std::thread device([&] {
    command = recorder.Read(versionRequest.size());
    recorder.Write(command);
    recorder.Write(std::vector<uint8_t>(freshReply.begin(), freshReply.end()));
  });
  uint16_t version = 0;
  EXPECT_TRUE(ReadVersion(version));
  device.join();

  EXPECT_EQ(command, std::vector<uint8_t>(versionRequest.begin(), versionRequest.end()));
  EXPECT_EQ(version, 0x0103);
  EXPECT_EQ(AttemptsLeft, 6);  // at the first of the six attempts
  CloseLink();
}

// The echo and reply of the previous block's read arrive only after the next
// block's read has been sent: the reply carries no address, so taking it
// would put the previous block's bytes in this block's place. The attempt
// fails on the foreign echo and the next one, after the reopen, gets this
// block's own reply.
TEST(StaleInputTest, TheLateReplyOfThePreviousBlockIsNotTakenForThisBlocksOwn) {
  ScriptedInteraction ui;
  PseudoTerminal recorder;
  ASSERT_TRUE(recorder.ok());
  ASSERT_TRUE(OpenLinkOn(recorder.slavePath()));

  constexpr uint8_t storageRead = 12;
  const Frame previousRequest = {storageRead, 0, 0, 0, 0, 0, 0, 0xF8, 0x0F, 0xAA, 0xBD};  // the block at 4088
  const Frame previousReply = ValidReply(storageRead, {1, 2, 3, 4, 5, 6, 7, 8});
  const Frame ownReply = ValidReply(storageRead, {11, 12, 13, 14, 15, 16, 17, 18});
  // A command frame, read whole across the reopen between two attempts
  // (while the port is closed the master reads nothing).
  auto readCommand = [&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::vector<uint8_t> command;
    while (command.size() < Frame().size() && std::chrono::steady_clock::now() < deadline) {
      const auto got = recorder.Read(Frame().size() - command.size(), 100);
      if (got.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      command.insert(command.end(), got.begin(), got.end());
    }
    return command;
  };
  std::vector<uint8_t> first, second;
  std::thread device([&] {
    first = readCommand();
    std::vector<uint8_t> late(previousRequest.begin(), previousRequest.end());
    late.insert(late.end(), previousReply.begin(), previousReply.end());
    recorder.Write(late);
    second = readCommand();
    recorder.Write(second);
    recorder.Write(std::vector<uint8_t>(ownReply.begin(), ownReply.end()));
  });
  const bool answered = SendCommand(storageRead, 4096, 0);
  device.join();

  const Frame request = {storageRead, 0, 0, 0, 0, 0, 0, 0x00, 0x10, 0xAA, 0xC6};  // the block at 4096
  EXPECT_EQ(first, std::vector<uint8_t>(request.begin(), request.end()));
  EXPECT_EQ(second, first);
  ASSERT_TRUE(answered);
  EXPECT_TRUE(std::equal(ReplyFrame, ReplyFrame + 11, ownReply.begin()));
  EXPECT_EQ(AttemptsLeft, 5);  // at the second attempt
  CloseLink();
}

// What comes ahead of the echo of the first attempt: bytes that cannot
// begin the frame sent are skipped, one frame's length at most, and the
// attempt goes on to its reply; more than that, or an echo that differs,
// fails the attempt, and the next one (answered plainly) gets the reply. An
// echo that differs while a valid reply follows is told to the listener.
TEST(StaleInputTest, BytesAheadOfTheEchoAreSkippedUpToOneFrame) {
  const Frame request = {0x13, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xAA, 0xBD};  // version read
  const Frame reply = ValidReply(0x00, {0x03, 0x01, 0, 0, 0, 0, 0, 0});
  const std::vector<uint8_t> echo(request.begin(), request.end());
  auto join = [](std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  std::vector<uint8_t> altered = echo;
  altered[5] ^= 0x01;
  const struct {
    const char* name;
    std::vector<uint8_t> ahead;  // what the first attempt gets before its echo ...
    bool echoFollows;            // ... and whether its own echo follows
    int attemptsLeft;            // when the reply is taken
    bool echoDiffered;
  } cases[] = {
      {"three bytes of noise", {0x7E, 0x00, 0x55}, true, 6, false},
      {"a late reply", std::vector<uint8_t>(reply.begin(), reply.end()), true, 6, false},
      {"the frame's first bytes", {0x13, 0x00, 0x00, 0x00}, true, 6, false},
      {"twelve bytes of noise", std::vector<uint8_t>(12, 0x7E), true, 5, false},
      {"an echo with one bit changed", altered, false, 5, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedInteraction ui;
    PseudoTerminal recorder;
    ASSERT_TRUE(recorder.ok());
    ASSERT_TRUE(OpenLinkOn(recorder.slavePath()));
    struct : EchoMismatchListener {
      int told = 0;
      void EchoDiffered() override { ++told; }
    } listener;
    SetEchoMismatchListener(&listener);
    const int attempts = MaxAttempts + 1 - c.attemptsLeft;
    std::thread device([&] {
      for (int attempt = 0; attempt < attempts; ++attempt) {
        std::vector<uint8_t> command;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (command.size() < request.size() && std::chrono::steady_clock::now() < deadline) {
          const auto got = recorder.Read(request.size() - command.size(), 100);
          command.insert(command.end(), got.begin(), got.end());
        }
        const std::vector<uint8_t> line =
            attempt == 0 ? join(c.echoFollows ? join(c.ahead, command) : c.ahead, {reply.begin(), reply.end()})
                         : join(command, {reply.begin(), reply.end()});
        recorder.Write(line);
      }
    });
    uint16_t version = 0;
    EXPECT_TRUE(ReadVersion(version));
    device.join();
    CloseLink();
    SetEchoMismatchListener(nullptr);
    EXPECT_EQ(version, 0x0103);
    EXPECT_EQ(AttemptsLeft, c.attemptsLeft);
    EXPECT_EQ(listener.told, c.echoDiffered ? 1 : 0);
  }
}
