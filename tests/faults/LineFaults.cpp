#include "LineFaults.h"

const std::vector<LineFault>& LineFaultTable() {
  static const std::vector<LineFault> table = {
      {"NoEcho", Injection::LineFaults, {.noEcho = true}, Outcome::FailsToTheEnd},
      {"Silence", Injection::LineFaults, {.silence = true}, Outcome::FailsToTheEnd},
      {"ShortReply", Injection::LineFaults, {.shortReply = true}, Outcome::FailsToTheEnd},
      {"BadChecksumEveryReply", Injection::LineFaults, {.badChecksumEvery = 1}, Outcome::FailsToTheEnd},
      {"BadChecksumEveryThirdReply", Injection::LineFaults, {.badChecksumEvery = 3}, Outcome::Recovers, 8},
      {"WrongMarker", Injection::LineFaults, {.wrongMarker = true}, Outcome::FailsToTheEnd},
      {"FailingAddress", Injection::FailingAddress, {}, Outcome::FailsOnce},
      {"ReplyJustUnderTimeout", Injection::LineFaults, {.replyDelayMs = kDelayUnderTimeoutMs}, Outcome::Recovers, 4},
      // Every reply misses its time-out and reaches the next attempt, ahead
      // of its echo: late however fast or slow the machine is.
      {"ReplyJustOverTimeout", Injection::LineFaults, {.lateReplies = -1}, Outcome::FailsToTheEnd},
      {"NoiseBetweenFrames", Injection::LineFaults, {.noiseBetweenFrames = true}, Outcome::Recovers, 50},
      {"FiveRepliesLost", Injection::LineFaults, {.failFirstAttempts = 5}, Outcome::Recovers},
      {"SixRepliesLost", Injection::LineFaults, {.failFirstAttempts = 6}, Outcome::FailsOnce},
      {"UnpluggedAndPluggedBack", Injection::UnplugAndPlugBack, {}, Outcome::Recovers},
      {"UnpluggedForLong", Injection::UnplugUntilAfter, {}, Outcome::FailsToTheEnd},
  };
  return table;
}

std::string LineFaultName(const testing::TestParamInfo<LineFault>& info) { return info.param.name; }

void PrintTo(const LineFault& fault, std::ostream* out) { *out << fault.name; }

std::vector<LineFault> WholeTransferFaults() {
  std::vector<LineFault> faults;
  for (LineFault fault : LineFaultTable()) {
    if (fault.outcome != Outcome::Recovers || fault.pumps == 0) continue;
    fault.pumps = 0;
    faults.push_back(fault);
  }
  return faults;
}
