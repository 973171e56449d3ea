#include "TraceDecode.h"

#include <cctype>
#include <cstring>
#include <utility>

#include "DateTime.h"
#include "TerminalText.h"
#include "Translate.h"

namespace {

constexpr std::size_t StampLength = 23;  // 2026-12-21T10:57:30.123
// The longest line kept; a trace line is some 60 bytes, and what lies beyond
// this is not held in memory.
constexpr std::size_t MaxLineBytes = 1024;

enum class LineKind { Send, Echo, Reply, NoEcho, NoReply, WriteFailed, Reopen, ReopenFailed, Skipped, EchoDiffers };

// How many bytes a line of a kind carries: none, a frame, or 1..FrameSize.
enum class Bytes { None, Frame, Some };

struct KindName {
  const char* text;
  LineKind kind;
  Bytes bytes;
};

// Longest names first, so that "reopen failed" is not taken for "reopen".
constexpr KindName KindNames[] = {
    {"reopen failed", LineKind::ReopenFailed, Bytes::None},
    {"echo differs", LineKind::EchoDiffers, Bytes::None},
    {"write failed", LineKind::WriteFailed, Bytes::None},
    {"no echo", LineKind::NoEcho, Bytes::None},
    {"no reply", LineKind::NoReply, Bytes::None},
    {"skipped", LineKind::Skipped, Bytes::Some},
    {"reopen", LineKind::Reopen, Bytes::None},
    {"send", LineKind::Send, Bytes::Frame},
    {"echo", LineKind::Echo, Bytes::Frame},
    {"reply", LineKind::Reply, Bytes::Frame},
};

struct TraceLine {
  int64_t timeMs = 0;
  LineKind kind = LineKind::Send;
  TraceFrameBytes frame{};
  std::size_t count = 0;  // bytes on the line
};

// Reads `count` decimal digits from `at` without checking the text's length, so the caller must
// have done that. On false, `value` holds only the digits before the bad one.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// One line of the trace; the reason in `error` when it is none.
std::optional<TraceLine> ParseLine(std::string_view text, std::string& error) {
  TraceLine line;
  const auto time = text.size() >= StampLength ? ParseTraceTime(text.substr(0, StampLength)) : std::nullopt;
  if (!time || text.size() < StampLength + 2 || text[StampLength] != ' ') {
    error = Translate("TraceDecode", "no time stamp");
    return std::nullopt;
  }
  line.timeMs = *time;
  std::string_view rest = text.substr(StampLength + 1);
  const KindName* kind = nullptr;
  for (const KindName& entry : KindNames) {
    if (rest.substr(0, std::string_view(entry.text).size()) == entry.text) {
      kind = &entry;
      break;
    }
  }
  if (!kind) {
    error = FillIn(Translate("TraceDecode", "unknown entry \"%1\""), {Excerpt(rest.substr(0, rest.find(' ')))});
    return std::nullopt;
  }
  line.kind = kind->kind;
  rest.remove_prefix(std::string_view(kind->text).size());
  std::size_t count = 0;
  std::size_t i = 0;
  while (i < rest.size()) {
    if (rest[i] == ' ' || rest[i] == '\r') {
      ++i;
      continue;
    }
    const int high = HexDigit(rest[i]);
    const int low = i + 1 < rest.size() ? HexDigit(rest[i + 1]) : -1;
    if (high < 0 || low < 0 || (i + 2 < rest.size() && rest[i + 2] != ' ' && rest[i + 2] != '\r') ||
        count >= FrameSize) {
      error = Translate("TraceDecode", "damaged frame bytes");
      return std::nullopt;
    }
    line.frame[count++] = static_cast<uint8_t>(high * 16 + low);
    i += 2;
  }
  line.count = count;
  const bool fits = kind->bytes == Bytes::Some ? count > 0 : count == (kind->bytes == Bytes::Frame ? FrameSize : 0);
  if (!fits) {
    error = Translate("TraceDecode", "a frame of %n byte(s)", nullptr, CountOf(count));
    return std::nullopt;
  }
  return line;
}

// The marker is looked at first, so a reply with both a wrong marker and a bad checksum counts as
// WrongMarker.
AttemptOutcome ReplyOutcome(const TraceFrameBytes& reply) {
  if (reply[FrameMarkerByte] != ReplyMarker) return AttemptOutcome::WrongMarker;
  if (FrameChecksum(reply.data()) != reply[FrameChecksumByte]) return AttemptOutcome::BadChecksum;
  return AttemptOutcome::Good;
}

// Builds the exchanges line by line; the exchange under way is handed to
// the sink when the next one begins, or at the end.
class ExchangeBuilder {
 public:
  explicit ExchangeBuilder(TraceDecoder::ExchangeSink sink) : sink_(std::move(sink)) {}

  // False, with `error` set, when the line does not fit where it stands.
  bool Take(const TraceLine& line, int64_t number, std::string& error) {
    TraceExchange* current = current_ ? &*current_ : nullptr;
    TraceAttempt* attempt = current ? &current->attempts.back() : nullptr;
    // An echo that is not of the frame sent fails the attempt: it counts as
    // no echo of its own, or, with a valid reply behind it and the note
    // "echo differs", as an echo that differs.
    const bool afterForeignEcho = foreignEcho_;
    if (foreignEcho_ && line.kind != LineKind::Reply && line.kind != LineKind::NoReply &&
        attempt->outcome == AttemptOutcome::Unfinished)
      attempt->outcome = AttemptOutcome::NoEcho;
    foreignEcho_ = false;
    const bool afterValidForeignReply = validForeignReply_;
    validForeignReply_ = false;
    const bool failed =
        attempt && attempt->outcome != AttemptOutcome::Good && attempt->outcome != AttemptOutcome::Unfinished;
    switch (line.kind) {
      case LineKind::Send:
        if (attempt && attempt->outcome == AttemptOutcome::Unfinished) {
          error = Translate("TraceDecode", "a frame sent before the previous one was answered");
          return false;
        }
        if (failed && IsRetry(*current, *attempt, line.frame)) {
          current->attempts.push_back({});
        } else {
          Flush();
          // Built whole, then moved in: GCC 14 warns of an emplace() here.
          TraceExchange next;
          next.line = number;
          next.startMs = next.endMs = line.timeMs;
          next.command = line.frame;
          next.attempts.push_back({});
          current_ = std::move(next);
          current = &*current_;
        }
        break;
      case LineKind::Echo:
        if (!Expecting(attempt, Stage::Echo))
          return Misplaced(Translate("TraceDecode", "an echo where none belongs"), error);
        stage_ = Stage::Reply;
        foreignEcho_ = line.frame != current->command;
        break;
      case LineKind::Skipped:
        if (!Expecting(attempt, Stage::Echo))
          return Misplaced(Translate("TraceDecode", "skipped bytes where none belong"), error);
        attempt->skippedBytes += static_cast<int>(line.count);
        break;
      case LineKind::EchoDiffers:
        if (!afterValidForeignReply)
          return Misplaced(Translate("TraceDecode", "\"echo differs\" where none belongs"), error);
        attempt->outcome = AttemptOutcome::EchoDiffers;
        break;
      case LineKind::NoEcho:
      case LineKind::WriteFailed:
        if (!Expecting(attempt, Stage::Echo))
          return Misplaced(line.kind == LineKind::NoEcho
                               ? Translate("TraceDecode", "\"no echo\" where none belongs")
                               : Translate("TraceDecode", "\"write failed\" where none belongs"),
                           error);
        attempt->outcome = line.kind == LineKind::NoEcho ? AttemptOutcome::NoEcho : AttemptOutcome::WriteFailed;
        break;
      case LineKind::Reply:
        if (!Expecting(attempt, Stage::Reply))
          return Misplaced(Translate("TraceDecode", "a reply where none belongs"), error);
        attempt->outcome = ReplyOutcome(line.frame);
        if (afterForeignEcho) {
          // A reply behind a foreign echo answers no command of this trace.
          validForeignReply_ = attempt->outcome == AttemptOutcome::Good;
          attempt->outcome = AttemptOutcome::NoEcho;
        } else if (attempt->outcome == AttemptOutcome::Good) {
          current->reply = line.frame;
        }
        break;
      case LineKind::NoReply:
        if (!Expecting(attempt, Stage::Reply))
          return Misplaced(Translate("TraceDecode", "\"no reply\" where none belongs"), error);
        attempt->outcome = afterForeignEcho ? AttemptOutcome::NoEcho : AttemptOutcome::NoReply;
        break;
      case LineKind::Reopen:
      case LineKind::ReopenFailed:
        // SendCommand reopens the port between attempts, never after its last.
        if (!failed || attempt->reopened || attempt->reopenFailed || current->attempts.size() >= MaxAttempts)
          return Misplaced(Translate("TraceDecode", "a reopen where none belongs"), error);
        sawReopen_ = true;
        (line.kind == LineKind::Reopen ? attempt->reopened : attempt->reopenFailed) = true;
        break;
    }
    if (line.kind == LineKind::Send) stage_ = Stage::Echo;
    if (line.timeMs < current->endMs) current->inOrder = false;
    current->endMs = line.timeMs;
    return true;
  }

  // Hands the exchange under way to the sink.
  void Flush() {
    // Reached with the flag still set when the trace ends, or stops at an unreadable line, right
    // after a foreign echo.
    if (current_ && foreignEcho_ && current_->attempts.back().outcome == AttemptOutcome::Unfinished)
      current_->attempts.back().outcome = AttemptOutcome::NoEcho;
    foreignEcho_ = false;
    // The sink gets a reference to an object that is destroyed on the next line, so it must copy
    // what it wants to keep.
    if (current_) sink_(*current_);
    current_.reset();
  }

 private:
  // What an unfinished attempt waits for; it has no meaning once the attempt has an outcome.
  enum class Stage { Echo, Reply };

  // A null attempt means that no send has come yet, so an echo or reply at the head of a trace is
  // refused.
  bool Expecting(const TraceAttempt* attempt, Stage stage) const {
    return attempt && attempt->outcome == AttemptOutcome::Unfinished && stage_ == stage;
  }

  static bool Misplaced(const std::string& reason, std::string& error) {
    error = reason;
    return false;
  }

  // A frame sent after a failed attempt is the call's next attempt when the
  // port was reopened for it; in a trace without reopen notes, when it is
  // the same frame and the call has attempts left.
  bool IsRetry(const TraceExchange& exchange, const TraceAttempt& last, const TraceFrameBytes& frame) const {
    // After a failed reopen the call is over, so even the same frame sent again begins a new
    // exchange.
    if (last.reopenFailed) return false;
    if (last.reopened) return true;
    return !sawReopen_ && frame == exchange.command && exchange.attempts.size() < static_cast<std::size_t>(MaxAttempts);
  }

  TraceDecoder::ExchangeSink sink_;
  std::optional<TraceExchange> current_;
  Stage stage_ = Stage::Echo;
  bool foreignEcho_ = false;        // the last line was an echo of another frame
  bool validForeignReply_ = false;  // the last line was a valid reply behind such an echo
  bool sawReopen_ = false;
};

}  // namespace

std::optional<int64_t> ParseTraceTime(std::string_view text) {
  // The length is tested first, which keeps these fixed positions and the Digits calls below
  // inside the text.
  if (text.size() != StampLength || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':' || text[19] != '.') {
    return std::nullopt;
  }
  int year, month, day, hour, minute, second, ms;
  if (!Digits(text, 0, 4, year) || !Digits(text, 5, 2, month) || !Digits(text, 8, 2, day) ||
      !Digits(text, 11, 2, hour) || !Digits(text, 14, 2, minute) || !Digits(text, 17, 2, second) ||
      !Digits(text, 20, 3, ms)) {
    return std::nullopt;
  }
  // Second 60 is let through for a leap second and counts as the next minute: 10:57:60 equals
  // 10:58:00.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  const int64_t days = DaysFromCivil(year, month, day);
  // For 10:57:30.123 the part within the day is (10 * 60 + 57) * 60000 + 30 * 1000 + 123 =
  // 39450123. `days` is 64 bits wide, which keeps the product from overflowing an int.
  return ((days * 24 + hour) * 60 + minute) * 60000 + second * 1000 + ms;
}

class TraceDecoder::Impl {
 public:
  explicit Impl(ExchangeSink sink) : builder_(std::move(sink)) {}

  // Fed "ab" and then "c\nd", it keeps "ab", completes and decodes "abc", and leaves "d" waiting
  // for the next piece.
  void Feed(std::string_view piece) {
    while (!piece.empty() && summary_.stoppedAt.empty()) {
      const void* found = std::memchr(piece.data(), '\n', piece.size());
      const std::size_t end =
          found ? static_cast<std::size_t>(static_cast<const char*>(found) - piece.data()) : piece.size();
      Keep(piece.substr(0, end));
      if (!found) return;
      piece.remove_prefix(end + 1);
      Decode(false);
    }
  }

  void Finish() {
    // When the trace ends with a line feed, nothing is waiting and no extra line is counted.
    if (summary_.stoppedAt.empty() && (!line_.empty() || lineCut_)) Decode(true);
    if (summary_.stoppedAt.empty()) builder_.Flush();
  }

  const TraceSummary& Summary() const { return summary_; }

 private:
  void Keep(std::string_view part) {
    // `line_` never grows beyond MaxLineBytes, so this cannot wrap below zero. A line of exactly
    // that length is still whole; one more byte marks it as cut.
    const std::size_t room = MaxLineBytes - line_.size();
    if (part.size() > room) lineCut_ = true;
    line_.append(part.substr(0, room));
  }

  // Decodes the line kept; `unended`: the file ends inside it.
  void Decode(bool unended) {
    ++number_;
    const std::string_view line = line_;
    if (!line.empty() && line != "\r") {
      std::string error;
      const auto parsed = ParseLine(line, error);
      if (parsed && lineCut_)
        error = Translate("TraceDecode", "a line longer than %n byte(s)", nullptr, CountOf(MaxLineBytes));
      if (!parsed || lineCut_ || !builder_.Take(*parsed, number_, error)) {
        summary_.stoppedAt = FillIn(Translate("TraceDecode", "line %1: %2"), {std::to_string(number_), error});
        if (unended) summary_.stoppedAt += " " + Translate("TraceDecode", "(the file ends inside this line)");
        builder_.Flush();
        return;
      }
      NoteTime(parsed->timeMs);
      summary_.lines = number_;
    }
    line_.clear();
    lineCut_ = false;
  }

  // A step back is counted and is no gap, and the next gap is measured from the earlier time:
  // 1000, 400, 900 gives one line out of order and a longest gap of 500. Among equal gaps the
  // first one is kept.
  void NoteTime(int64_t ms) {
    if (previousMs_ && ms < *previousMs_) {
      if (summary_.outOfOrder++ == 0) {
        summary_.firstOutOfOrderLine = number_;
        summary_.firstOutOfOrderMs = ms;
        summary_.firstOutOfOrderAfterMs = *previousMs_;
      }
    } else if (previousMs_ && ms - *previousMs_ > summary_.longestGapMs) {
      summary_.longestGapMs = ms - *previousMs_;
      summary_.longestGapLine = number_;
      summary_.longestGapEndMs = ms;
    }
    previousMs_ = ms;
  }

  ExchangeBuilder builder_;
  TraceSummary summary_;
  std::string line_;      // the line being read, at most MaxLineBytes of it
  bool lineCut_ = false;  // it is longer than that
  int64_t number_ = 0;
  // Empty until the first line is accepted, which therefore has no gap before it.
  std::optional<int64_t> previousMs_;
};

TraceDecoder::TraceDecoder(ExchangeSink sink) : impl_(std::make_unique<Impl>(std::move(sink))) {}
// Defined here, where Impl is complete, because unique_ptr needs the whole type to delete it.
TraceDecoder::~TraceDecoder() = default;
void TraceDecoder::Feed(std::string_view piece) { impl_->Feed(piece); }
void TraceDecoder::Finish() { impl_->Finish(); }
const TraceSummary& TraceDecoder::Summary() const { return impl_->Summary(); }

TraceSummary DecodeTrace(std::string_view text, const TraceDecoder::ExchangeSink& sink) {
  TraceDecoder decoder(sink);
  decoder.Feed(text);
  decoder.Finish();
  // Returned as a copy, since the decoder that owns the summary ends with this call.
  return decoder.Summary();
}
