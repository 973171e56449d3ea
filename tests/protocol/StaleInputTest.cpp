// Bytes left on the line from an earlier exchange (a late echo and reply)
// are thrown away before a command goes out, so they are never taken for
// the new command's echo and reply. The recorder here is a bare
// pseudo-terminal whose master side the test holds: Linux only.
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
