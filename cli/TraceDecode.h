#pragma once
// Decoding of a protocol trace (the file KAMEYA7_TRACE names) into the
// exchanges it records: one exchange per SendCommand call, with each attempt
// it made and how that attempt ended. Standard C++ only; decodes any bytes
// without failing, streaming, and says where a damaged or truncated trace
// stops.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Frame.h"

// How one attempt ended.
// EchoDiffers: the echo was not the frame sent, though a valid reply followed.
enum class AttemptOutcome { Good, NoEcho, EchoDiffers, NoReply, BadChecksum, WrongMarker, WriteFailed, Unfinished };

struct TraceAttempt {
  AttemptOutcome outcome = AttemptOutcome::Unfinished;
  int skippedBytes = 0;       // bytes before the echo that could not begin the frame sent
  bool reopened = false;      // the port was reopened after it ("reopen")
  bool reopenFailed = false;  // the reopen failed ("reopen failed"): the call gave up
};

using TraceFrameBytes = std::array<uint8_t, FrameSize>;

struct TraceExchange {
  int64_t line = 0;                      // line number of its first "send"
  int64_t startMs = 0;                   // time of that line, ms since 1970 (local time taken as UTC)
  int64_t endMs = 0;                     // time of its last line
  bool inOrder = true;                   // no line of it is timed before the line above it
  TraceFrameBytes command{};             // the frame sent
  std::optional<TraceFrameBytes> reply;  // the good reply, when one came
  std::vector<TraceAttempt> attempts;    // at most six, as SendCommand makes
  bool Good() const { return reply.has_value(); }
};

// What a whole trace holds beyond its exchanges, gathered as it decodes.
struct TraceSummary {
  int64_t lines = 0;  // lines decoded
  // Where decoding stopped early ("line 17: ..."), empty when the whole file
  // decoded; it quotes at most a short excerpt of the line.
  std::string stoppedAt;
  // The longest time between two consecutive lines, and the line after it.
  int64_t longestGapMs = 0;
  int64_t longestGapLine = 0;
  int64_t longestGapEndMs = 0;
  // Lines timed before the line above them (a clock set back), and the first of them.
  int64_t outOfOrder = 0;
  int64_t firstOutOfOrderLine = 0;
  int64_t firstOutOfOrderMs = 0;
  int64_t firstOutOfOrderAfterMs = 0;  // the time of the line above it
};

// Decodes a trace given piece by piece, in little memory however long it is:
// each exchange is handed to the sink once it is complete (the next exchange
// has begun, or the trace has ended), and only the summary is kept.
class TraceDecoder {
 public:
  using ExchangeSink = std::function<void(const TraceExchange&)>;
  explicit TraceDecoder(ExchangeSink sink);
  ~TraceDecoder();
  TraceDecoder(const TraceDecoder&) = delete;
  TraceDecoder& operator=(const TraceDecoder&) = delete;

  // The next piece of the trace's text; a line may run on into the next
  // piece. Ignored once decoding has stopped.
  void Feed(std::string_view piece);
  // The end of the trace: decodes a last line without its line feed and
  // hands over the last exchange.
  void Finish();
  const TraceSummary& Summary() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// A whole trace in memory, decoded as TraceDecoder does.
TraceSummary DecodeTrace(std::string_view text, const TraceDecoder::ExchangeSink& sink);

// "2026-12-21T10:57:30.123" as ms since 1970, nothing when it is no such time.
std::optional<int64_t> ParseTraceTime(std::string_view text);
