// The frame exchange: the one primitive every recorder operation goes through.
#include "Pribor_Fun.h"

#include <algorithm>

#include "COM_PORT.h"
#include "CommandCodes.h"
#include "FindRecorder.h"
#include "ProtocolTrace.h"

uint8_t CommandFrame[FrameSize] = {};
uint8_t ReplyFrame[FrameSize] = {};
int32_t AttemptsLeft = 0;
bool LinkOpen = false;
bool SearchActive = false;

namespace {

void BuildCommandFrame(uint8_t code, uint16_t address, uint32_t data) {
  CommandFrame[0] = code & 0x1F;
  CommandFrame[1] = static_cast<uint8_t>(data);
  CommandFrame[2] = static_cast<uint8_t>(data >> 8);
  CommandFrame[3] = static_cast<uint8_t>(data >> 16);
  CommandFrame[4] = static_cast<uint8_t>(data >> 24);
  CommandFrame[5] = 0;
  CommandFrame[6] = 0;
  CommandFrame[7] = static_cast<uint8_t>(address);
  CommandFrame[8] = static_cast<uint8_t>(address >> 8);
  CommandFrame[FrameMarkerByte] = CommandMarker;
  CommandFrame[FrameChecksumByte] = FrameChecksum(CommandFrame);
}

void ReportAttempt() {
  if (!SearchActive) return;
  if (FindListener* listener = CurrentFindListener()) listener->FindProgress(AttemptsLeft);
}

// One attempt: send, wait for the echo of the frame just sent, then the
// reply; true when the reply is valid. The reply carries neither address nor
// data of its command, so only an echo equal to the frame sent ties the
// reply behind it to this command: the late echo and reply of an earlier
// command, arrived after the purge, would otherwise be taken for this one's.
// A different echo fails the attempt, and the reopen throws the rest away.
bool Attempt(uint8_t code, uint16_t address, uint32_t data) {
  ReportAttempt();
  BuildCommandFrame(code, address, data);
  uint8_t sent[FrameSize];
  std::copy(CommandFrame, CommandFrame + FrameSize, sent);
  TraceFrame(TraceDirection::Send, CommandFrame, FrameSize);
  if (!ComWrite(CommandFrame, FrameSize)) {
    TraceFrame(TraceDirection::WriteFailed, CommandFrame, 0);
    return false;
  }
  if (!ComRead(CommandFrame, FrameSize)) {
    TraceFrame(TraceDirection::NoEcho, CommandFrame, 0);
    return false;
  }
  TraceFrame(TraceDirection::Echo, CommandFrame, FrameSize);
  if (!std::equal(sent, sent + FrameSize, CommandFrame)) return false;
  if (!ComRead(ReplyFrame, FrameSize)) {
    TraceFrame(TraceDirection::NoReply, ReplyFrame, 0);
    return false;
  }
  TraceFrame(TraceDirection::Reply, ReplyFrame, FrameSize);
  return ReplyFrameValid(ReplyFrame);
}

}  // namespace

bool SendCommand(uint8_t code, uint16_t address, uint32_t data) {
  if (!LinkOpen) return false;
  AttemptsLeft = MaxAttempts;
  ComPurge();
  for (;;) {
    if (Attempt(code, address, data)) return true;
    --AttemptsLeft;
    if (AttemptsLeft == 0) return false;
    if (!ComReopen()) {
      TraceFrame(TraceDirection::ReopenFailed, CommandFrame, 0);
      return false;
    }
    TraceFrame(TraceDirection::Reopen, CommandFrame, 0);
  }
}

bool ReadVersion(uint16_t& version) {
  if (!SendCommand(VersionReadCode, 0, 0)) return false;
  version = static_cast<uint16_t>(ReplyFrame[1] + ReplyFrame[2] * 256);
  return true;
}

bool StorageReadBegin() { return SendCommand(StorageReadBeginCode, 0, 0); }
bool StorageReadEnd() { return SendCommand(StorageReadEndCode, 0, 0); }

uint8_t ByteToBcd(uint8_t value) { return static_cast<uint8_t>((value / 10) * 16 + value % 10); }
