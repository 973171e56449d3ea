// A protocol trace of any content: decoded in pieces of any size it gives
// the very exchanges and summary it gives in one piece; no call has more
// than six attempts, or none; where it stops quotes at most a short excerpt
// of the line; and "trace" (all exchanges, or --failures) prints nothing
// that could move a terminal.
#include <string_view>
#include <vector>

#include "CapturedOutput.h"
#include "ExitCodes.h"
#include "FuzzCheck.h"
#include "FuzzInteraction.h"
#include "TraceCommand.h"
#include "TraceDecode.h"

namespace {

// The longest stopping place: "line N: ", the reason and an excerpt of at
// most 80 characters of four bytes each, quoted.
constexpr std::size_t MostStopBytes = 120 + 80 * 4;

bool SameExchange(const TraceExchange& a, const TraceExchange& b) {
  if (a.line != b.line || a.startMs != b.startMs || a.endMs != b.endMs || a.inOrder != b.inOrder ||
      a.command != b.command || a.reply != b.reply || a.attempts.size() != b.attempts.size())
    return false;
  for (std::size_t i = 0; i < a.attempts.size(); ++i) {
    const TraceAttempt &x = a.attempts[i], &y = b.attempts[i];
    if (x.outcome != y.outcome || x.reopened != y.reopened || x.reopenFailed != y.reopenFailed) return false;
  }
  return true;
}

bool SameSummary(const TraceSummary& a, const TraceSummary& b) {
  return a.lines == b.lines && a.stoppedAt == b.stoppedAt && a.longestGapMs == b.longestGapMs &&
         a.longestGapLine == b.longestGapLine && a.longestGapEndMs == b.longestGapEndMs &&
         a.outOfOrder == b.outOfOrder && a.firstOutOfOrderLine == b.firstOutOfOrderLine &&
         a.firstOutOfOrderMs == b.firstOutOfOrderMs && a.firstOutOfOrderAfterMs == b.firstOutOfOrderAfterMs;
}

void CheckExchange(const TraceExchange& e) {
  FUZZ_CHECK(!e.attempts.empty() && e.attempts.size() <= 6);
  FUZZ_CHECK(e.Good() == (e.attempts.back().outcome == AttemptOutcome::Good));
  FUZZ_CHECK(!e.inOrder || e.endMs >= e.startMs);
}

void CheckDecoder(std::string_view text, std::size_t pieceSize) {
  std::vector<TraceExchange> whole;
  const TraceSummary summary = DecodeTrace(text, [&](const TraceExchange& e) { whole.push_back(e); });
  for (const TraceExchange& e : whole) CheckExchange(e);
  FUZZ_CHECK(summary.stoppedAt.size() <= MostStopBytes);

  std::size_t seen = 0;
  TraceDecoder decoder([&](const TraceExchange& e) {
    FUZZ_CHECK(seen < whole.size() && SameExchange(e, whole[seen]));
    ++seen;
  });
  for (std::size_t at = 0; at < text.size(); at += pieceSize) decoder.Feed(text.substr(at, pieceSize));
  decoder.Finish();
  FUZZ_CHECK(seen == whole.size());
  FUZZ_CHECK(SameSummary(decoder.Summary(), summary));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t pieceSize = data[0] % 64 + 1;
  const bool failuresOnly = data[0] & 0x80;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  CheckDecoder(text, pieceSize);

  const std::string path = FuzzFolder() + "/trace.txt";
  WriteFuzzFile(path, data + 1, size - 1);
  CapturedOutput output;
  const int code = DecodeTraceFile(path, failuresOnly);
  FUZZ_CHECK(code == ExitOk || code == ExitFailed || code == ExitDamaged);
  FUZZ_CHECK(TerminalSafe(output.Out()));
  FUZZ_CHECK(TerminalSafe(output.Err()));
  return 0;
}
