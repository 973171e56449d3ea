#include "TraceDecode.h"

#include <cctype>

#include "DateTime.h"

namespace {

constexpr std::size_t StampLength = 23;  // 2026-12-21T10:57:30.123
constexpr std::size_t FrameLength = 11;
constexpr std::size_t MaxAttempts = 6;
constexpr uint8_t ReplyMarker = 0x55;

enum class LineKind { Send, Echo, Reply, NoEcho, NoReply, WriteFailed, Reopen, ReopenFailed };

struct KindName {
  const char* text;
  LineKind kind;
  bool withFrame;
};

// Longest names first, so that "reopen failed" is not taken for "reopen".
constexpr KindName KindNames[] = {
    {"reopen failed", LineKind::ReopenFailed, false},
    {"write failed", LineKind::WriteFailed, false},
    {"no echo", LineKind::NoEcho, false},
    {"no reply", LineKind::NoReply, false},
    {"reopen", LineKind::Reopen, false},
    {"send", LineKind::Send, true},
    {"echo", LineKind::Echo, true},
    {"reply", LineKind::Reply, true},
};

struct TraceLine {
  int64_t timeMs = 0;
  LineKind kind = LineKind::Send;
  TraceFrameBytes frame{};
};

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
    error = "no time stamp";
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
    error = "unknown entry \"" + std::string(rest.substr(0, rest.find(' '))) + "\"";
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
        count >= FrameLength) {
      error = "damaged frame bytes";
      return std::nullopt;
    }
    line.frame[count++] = static_cast<uint8_t>(high * 16 + low);
    i += 2;
  }
  const std::size_t wanted = kind->withFrame ? FrameLength : 0;
  if (count != wanted) {
    error = "a frame of " + std::to_string(count) + " bytes";
    return std::nullopt;
  }
  return line;
}

uint8_t Checksum(const TraceFrameBytes& frame) {
  uint8_t sum = 0;
  for (std::size_t i = 0; i < 10; ++i) sum = static_cast<uint8_t>(sum + frame[i]);
  return sum;
}

AttemptOutcome ReplyOutcome(const TraceFrameBytes& reply) {
  if (reply[9] != ReplyMarker) return AttemptOutcome::WrongMarker;
  if (Checksum(reply) != reply[10]) return AttemptOutcome::BadChecksum;
  return AttemptOutcome::Good;
}

// Builds the exchanges line by line.
class Decoder {
 public:
  explicit Decoder(TraceDecode& out) : out_(out) {}

  // False, with `error` set, when the line does not fit where it stands.
  bool Take(const TraceLine& line, int number, std::string& error) {
    TraceExchange* current = out_.exchanges.empty() ? nullptr : &out_.exchanges.back();
    TraceAttempt* attempt = current ? &current->attempts.back() : nullptr;
    const bool failed =
        attempt && attempt->outcome != AttemptOutcome::Good && attempt->outcome != AttemptOutcome::Unfinished;
    switch (line.kind) {
      case LineKind::Send:
        if (attempt && attempt->outcome == AttemptOutcome::Unfinished) {
          error = "a frame sent before the previous one was answered";
          return false;
        }
        if (failed && IsRetry(*current, *attempt, line.frame)) {
          current->attempts.push_back({});
        } else {
          TraceExchange exchange;
          exchange.line = number;
          exchange.startMs = line.timeMs;
          exchange.command = line.frame;
          exchange.attempts.push_back({});
          out_.exchanges.push_back(exchange);
          current = &out_.exchanges.back();
        }
        break;
      case LineKind::Echo:
        if (!Expecting(attempt, Stage::Echo)) return Misplaced("an echo", error);
        stage_ = Stage::Reply;
        break;
      case LineKind::NoEcho:
      case LineKind::WriteFailed:
        if (!Expecting(attempt, Stage::Echo))
          return Misplaced(line.kind == LineKind::NoEcho ? "\"no echo\"" : "\"write failed\"", error);
        attempt->outcome = line.kind == LineKind::NoEcho ? AttemptOutcome::NoEcho : AttemptOutcome::WriteFailed;
        break;
      case LineKind::Reply:
        if (!Expecting(attempt, Stage::Reply)) return Misplaced("a reply", error);
        attempt->outcome = ReplyOutcome(line.frame);
        if (attempt->outcome == AttemptOutcome::Good) current->reply = line.frame;
        break;
      case LineKind::NoReply:
        if (!Expecting(attempt, Stage::Reply)) return Misplaced("\"no reply\"", error);
        attempt->outcome = AttemptOutcome::NoReply;
        break;
      case LineKind::Reopen:
      case LineKind::ReopenFailed:
        if (!failed || attempt->reopened || attempt->reopenFailed) return Misplaced("a reopen", error);
        sawReopen_ = true;
        (line.kind == LineKind::Reopen ? attempt->reopened : attempt->reopenFailed) = true;
        break;
    }
    if (line.kind == LineKind::Send) stage_ = Stage::Echo;
    current->endMs = line.timeMs;
    return true;
  }

 private:
  enum class Stage { Echo, Reply };

  bool Expecting(const TraceAttempt* attempt, Stage stage) const {
    return attempt && attempt->outcome == AttemptOutcome::Unfinished && stage_ == stage;
  }

  static bool Misplaced(const std::string& what, std::string& error) {
    error = what + " where none belongs";
    return false;
  }

  // A frame sent after a failed attempt is the call's next attempt when the
  // port was reopened for it; in a trace without reopen notes, when it is
  // the same frame and the call has attempts left.
  bool IsRetry(const TraceExchange& exchange, const TraceAttempt& last, const TraceFrameBytes& frame) const {
    if (last.reopenFailed) return false;
    if (last.reopened) return true;
    return !sawReopen_ && frame == exchange.command && exchange.attempts.size() < MaxAttempts;
  }

  TraceDecode& out_;
  Stage stage_ = Stage::Echo;
  bool sawReopen_ = false;
};

}  // namespace

std::optional<int64_t> ParseTraceTime(std::string_view text) {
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
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  const int64_t days = DaysFromCivil(year, month, day);
  return ((days * 24 + hour) * 60 + minute) * 60000 + second * 1000 + ms;
}

TraceDecode DecodeTrace(std::string_view text) {
  TraceDecode out;
  Decoder decoder(out);
  std::size_t begin = 0;
  int number = 0;
  std::optional<int64_t> previousMs;
  while (begin < text.size()) {
    const std::size_t end = text.find('\n', begin);
    std::string_view line = text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
    ++number;
    begin = end == std::string_view::npos ? text.size() : end + 1;
    if (line.empty() || line == "\r") continue;
    std::string error;
    const auto parsed = ParseLine(line, error);
    if (!parsed || !decoder.Take(*parsed, number, error)) {
      out.stoppedAt = "line " + std::to_string(number) + ": " + error;
      if (end == std::string_view::npos) out.stoppedAt += " (the file ends inside this line)";
      break;
    }
    if (previousMs && *previousMs <= parsed->timeMs && parsed->timeMs - *previousMs > out.longestGapMs) {
      out.longestGapMs = parsed->timeMs - *previousMs;
      out.longestGapLine = number;
      out.longestGapEndMs = parsed->timeMs;
    }
    previousMs = parsed->timeMs;
    out.lines = number;
  }
  return out;
}
