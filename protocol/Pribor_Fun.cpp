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

// The smallest shift (1..FrameSize) after which the bytes read could still
// be the start of the frame sent: bytes before it cannot begin that frame.
std::size_t StartShift(const uint8_t* read, const uint8_t* sent) {
  for (std::size_t shift = 1; shift < FrameSize; ++shift) {
    if (std::equal(read + shift, read + FrameSize, sent)) return shift;
  }
  return FrameSize;
}

enum class EchoResult { Matched, Differs, Missing };

// What an echo read found before the echo: the bytes skipped.
struct Skipped {
  uint8_t bytes[FrameSize] = {};
  std::size_t count = 0;
};

// Reads the echo of `sent` into CommandFrame. Bytes that cannot start the
// frame sent (a late reply of an earlier attempt, noise) are skipped, one
// frame's length at most, so that such bytes do not fail every attempt that
// follows; the echo must then be the frame sent, byte for byte.
EchoResult ReadEcho(const uint8_t* sent, Skipped& skipped) {
  if (!ComRead(CommandFrame, FrameSize)) return EchoResult::Missing;
  while (!std::equal(sent, sent + FrameSize, CommandFrame)) {
    const std::size_t shift = StartShift(CommandFrame, sent);
    if (skipped.count + shift > FrameSize) return EchoResult::Differs;
    std::copy(CommandFrame, CommandFrame + shift, skipped.bytes + skipped.count);
    skipped.count += shift;
    std::copy(CommandFrame + shift, CommandFrame + FrameSize, CommandFrame);
    if (!ComRead(CommandFrame + FrameSize - shift, static_cast<int32_t>(shift))) return EchoResult::Missing;
  }
  return EchoResult::Matched;
}

void TraceSkipped(const Skipped& skipped) {
  if (skipped.count > 0) TraceFrame(TraceDirection::Skipped, skipped.bytes, static_cast<int>(skipped.count));
}

EchoMismatchListener* echoMismatchListener = nullptr;

// The echo differed from the frame sent while a valid reply followed it:
// the line alters the frames (an adapter), or the recorder answered another
// frame. The attempt fails all the same; the trace and the listener say why.
void EchoDiffered() {
  TraceFrame(TraceDirection::EchoDiffers, CommandFrame, 0);
  if (echoMismatchListener) echoMismatchListener->EchoDiffered();
}

// After an echo that is not the frame sent, the reply is read all the same
// to tell an echo that differs from one that is missing.
bool ReplyAfterForeignEcho(const Skipped& skipped) {
  if (skipped.count == FrameSize && ReplyFrameValid(CommandFrame)) {
    // The bytes skipped were this attempt's echo and what followed is its reply.
    std::copy(CommandFrame, CommandFrame + FrameSize, ReplyFrame);
    std::copy(skipped.bytes, skipped.bytes + FrameSize, CommandFrame);
    TraceFrame(TraceDirection::Echo, CommandFrame, FrameSize);
    TraceFrame(TraceDirection::Reply, ReplyFrame, FrameSize);
    EchoDiffered();
    return false;
  }
  TraceSkipped(skipped);
  TraceFrame(TraceDirection::Echo, CommandFrame, FrameSize);
  if (!ComRead(ReplyFrame, FrameSize)) {
    TraceFrame(TraceDirection::NoReply, ReplyFrame, 0);
    return false;
  }
  TraceFrame(TraceDirection::Reply, ReplyFrame, FrameSize);
  if (ReplyFrameValid(ReplyFrame)) EchoDiffered();
  return false;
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
  Skipped skipped;
  const EchoResult echo = ReadEcho(sent, skipped);
  if (echo == EchoResult::Differs) return ReplyAfterForeignEcho(skipped);
  TraceSkipped(skipped);
  if (echo == EchoResult::Missing) {
    TraceFrame(TraceDirection::NoEcho, CommandFrame, 0);
    return false;
  }
  TraceFrame(TraceDirection::Echo, CommandFrame, FrameSize);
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
    // What came in during the reopen's settle delays (a late reply of the
    // attempt that failed) is not for the next attempt.
    ComPurge();
  }
}

void SetEchoMismatchListener(EchoMismatchListener* listener) { echoMismatchListener = listener; }

bool ReadVersion(uint16_t& version) {
  if (!SendCommand(VersionReadCode, 0, 0)) return false;
  version = static_cast<uint16_t>(ReplyFrame[1] + ReplyFrame[2] * 256);
  return true;
}

bool StorageReadBegin() { return SendCommand(StorageReadBeginCode, 0, 0); }
bool StorageReadEnd() { return SendCommand(StorageReadEndCode, 0, 0); }

uint8_t ByteToBcd(uint8_t value) { return static_cast<uint8_t>((value / 10) * 16 + value % 10); }
