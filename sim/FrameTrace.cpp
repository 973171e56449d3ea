/*
 * Appends timestamped lines to a text file and flushes each one, so the trace can be followed
 * while the program runs. Without an open file the trace does nothing.
 */
#include "FrameTrace.h"

#include <sys/time.h>

#include <ctime>

namespace sim {

std::string HexBytes(const std::vector<uint8_t>& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (const uint8_t byte : bytes) {
    if (!text.empty()) text.push_back(' ');
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0xF]);
  }
  return text;
}

FrameTrace::FrameTrace(const std::string& path) {
  // If the file cannot be opened, file_ stays null and Line returns at once, so callers need not
  // check.
  if (!path.empty()) file_ = std::fopen(path.c_str(), "a");
}

FrameTrace::~FrameTrace() {
  if (file_) std::fclose(file_);
}

void FrameTrace::Line(const char* direction, const std::vector<uint8_t>& bytes, const std::string& note) {
  // Leaving early also saves formatting the bytes.
  if (!file_) return;
  timeval now{};
  gettimeofday(&now, nullptr);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
  std::fprintf(file_, "%s.%06ld %s %s%s%s\n", stamp, long(now.tv_usec), direction, HexBytes(bytes).c_str(),
               note.empty() ? "" : "  ; ", note.c_str());
  std::fflush(file_);
}

}  // namespace sim
