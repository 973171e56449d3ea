#pragma once
// Decoding of a protocol trace (the file KAMEYA7_TRACE names) into the
// exchanges it records: one exchange per SendCommand call, with each attempt
// it made and how that attempt ended. Standard C++ only; decodes any bytes
// without failing and says where a damaged or truncated trace stops.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How one attempt ended.
enum class AttemptOutcome { Good, NoEcho, NoReply, BadChecksum, WrongMarker, WriteFailed, Unfinished };

struct TraceAttempt {
  AttemptOutcome outcome = AttemptOutcome::Unfinished;
  bool reopened = false;      // the port was reopened after it ("reopen")
  bool reopenFailed = false;  // the reopen failed ("reopen failed"): the call gave up
};

using TraceFrameBytes = std::array<uint8_t, 11>;

struct TraceExchange {
  int line = 0;                          // line number of its first "send"
  int64_t startMs = 0;                   // time of that line, ms since 1970 (local time taken as UTC)
  int64_t endMs = 0;                     // time of its last line
  TraceFrameBytes command{};             // the frame sent
  std::optional<TraceFrameBytes> reply;  // the good reply, when one came
  std::vector<TraceAttempt> attempts;
  bool Good() const { return reply.has_value(); }
};

struct TraceDecode {
  std::vector<TraceExchange> exchanges;
  int lines = 0;  // lines decoded
  // Where decoding stopped early ("line 17: ..."), empty when the whole file decoded.
  std::string stoppedAt;
  // The longest time between two consecutive lines, and the line after it.
  int64_t longestGapMs = 0;
  int longestGapLine = 0;
  int64_t longestGapEndMs = 0;
};

TraceDecode DecodeTrace(std::string_view text);

// "2026-12-21T10:57:30.123" as ms since 1970, nothing when it is no such time.
std::optional<int64_t> ParseTraceTime(std::string_view text);
