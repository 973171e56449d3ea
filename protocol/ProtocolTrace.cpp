#include "ProtocolTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "FileKindText.h"
#include "FileSystem.h"
#include "LocalTime.h"
#include "SystemReason.h"
#include "Translate.h"

namespace {

enum class TraceState { Unknown, Off, On };

TraceState state = TraceState::Unknown;
std::unique_ptr<WritableFile> traceFile;

// One line on the terminal: the trace asked for is not kept, and why.
void WarnNoTrace(const std::string& path, const std::string& reason) {
  const std::string line = FillIn(Translate("ProtocolTrace", "No trace is kept in \"%1\": %2"), {path, reason}) + "\n";
  std::fputs(line.c_str(), stderr);
}

// The file KAMEYA7_TRACE names, appended to; a named pipe or a device is
// refused without waiting for it, and the exchange goes on without a trace.
std::unique_ptr<WritableFile> OpenTrace(const std::string& path) {
  std::unique_ptr<WritableFile> file;
  FileKind kind = FileKind::Missing;
  const std::error_code ec = Files().OpenToAppend(path, file, kind);
  if (ec) {
    WarnNoTrace(path, SystemReason(ec));
  } else if (!file) {
    WarnNoTrace(path, NotAFileText(kind));
  }
  return file;
}

bool TraceIsOn() {
  if (state == TraceState::Unknown) {
    const char* path = std::getenv("KAMEYA7_TRACE");
    if (path && *path) traceFile = OpenTrace(path);
    state = traceFile ? TraceState::On : TraceState::Off;
  }
  return state == TraceState::On;
}

// Local time as 2026-12-21T10:57:30.123.
std::string TimeStamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
  const std::tm tm = LocalTime(seconds);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, "%s.%03d", text, static_cast<int>(ms.count()));
  return stamp;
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
    case TraceDirection::Skipped: return "skipped";
    case TraceDirection::EchoDiffers: return "echo differs";
  }
  return "?";
}

}  // namespace

void TraceFrame(TraceDirection direction, const uint8_t* frame, int count) {
  if (!TraceIsOn()) return;
  std::string line = TimeStamp() + " " + DirectionName(direction);
  for (int i = 0; i < count; ++i) {
    char byte[4];
    std::snprintf(byte, sizeof byte, " %02X", frame[i]);
    line += byte;
  }
  line += '\n';
  (void)traceFile->Write(reinterpret_cast<const uint8_t*>(line.data()), line.size());
  (void)traceFile->Flush();
}

void ResetProtocolTrace() {
  if (traceFile) (void)traceFile->Close();
  traceFile.reset();
  state = TraceState::Unknown;
}
