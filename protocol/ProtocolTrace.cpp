#include "ProtocolTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "LocalTime.h"

namespace {

enum class TraceState { Unknown, Off, On };

TraceState state = TraceState::Unknown;
std::FILE* traceFile = nullptr;

bool TraceIsOn() {
  if (state == TraceState::Unknown) {
    const char* path = std::getenv("KAMEYA7_TRACE");
    traceFile = (path && *path) ? std::fopen(path, "a") : nullptr;
    state = traceFile ? TraceState::On : TraceState::Off;
  }
  return state == TraceState::On;
}

// Local time as 2026-12-21T10:57:30.123.
void WriteTimeStamp(std::FILE* file) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
  const std::tm tm = LocalTime(seconds);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
  std::fprintf(file, "%s.%03d", text, static_cast<int>(ms.count()));
}

const char* DirectionName(TraceDirection direction) {
  switch (direction) {
    case TraceDirection::Send: return "send ";
    case TraceDirection::Echo: return "echo ";
    case TraceDirection::Reply: return "reply";
    case TraceDirection::NoEcho: return "no echo";
    case TraceDirection::NoReply: return "no reply";
    case TraceDirection::WriteFailed: return "write failed";
    case TraceDirection::Reopen: return "reopen";
    case TraceDirection::ReopenFailed: return "reopen failed";
  }
  return "?";
}

}  // namespace

void TraceFrame(TraceDirection direction, const uint8_t* frame, int count) {
  if (!TraceIsOn()) return;
  WriteTimeStamp(traceFile);
  std::fprintf(traceFile, " %s", DirectionName(direction));
  for (int i = 0; i < count; ++i) std::fprintf(traceFile, " %02X", frame[i]);
  std::fputc('\n', traceFile);
  std::fflush(traceFile);
}

void ResetProtocolTrace() {
  if (traceFile) std::fclose(traceFile);
  traceFile = nullptr;
  state = TraceState::Unknown;
}
