#include "PacedWriter.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <cerrno>

namespace sim {

namespace {
constexpr int kWriteStallMs = 200;  // a reader that takes nothing for this long loses the bytes

// Linux lets a sleeping thread wake up to 50 us late by default; for bytes
// 286 us apart that is far too coarse, so the pacing thread asks for 1 ns.
void ReduceTimerSlack() {
#ifdef __linux__
  thread_local bool reduced = false;
  if (!reduced) prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  reduced = true;
#endif
}

void SleepUntil(int64_t deadlineNs) {
  timespec when{time_t(deadlineNs / 1000000000), long(deadlineNs % 1000000000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &when, nullptr) == EINTR) {
  }
}
}  // namespace

int64_t MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

bool PacedWriter::WriteAll(int fd, const uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written > 0) {
      data += written;
      size -= std::size_t(written);
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd waiting{fd, POLLOUT, 0};
      if (poll(&waiting, 1, kWriteStallMs) > 0 && !(waiting.revents & (POLLERR | POLLNVAL))) continue;
    }
    return false;
  }
  return true;
}

bool PacedWriter::Write(int fd, const std::vector<uint8_t>& bytes, int64_t arrivalNs) {
  if (!paced_) return WriteAll(fd, bytes.data(), bytes.size());
  // The line time runs on from the last byte sent, or from the arrival of
  // what is answered; a late wake-up of this thread must not push it back.
  ReduceTimerSlack();
  lineFreeNs_ = std::max(lineFreeNs_, arrivalNs);
  for (const uint8_t byte : bytes) {
    lineFreeNs_ += kByteTimeNs;  // a byte is there once its stop bits are
    SleepUntil(lineFreeNs_);
    if (!WriteAll(fd, &byte, 1)) return false;
  }
  return true;
}

void PacedWriter::Pause(int ms) {
  if (ms <= 0) return;
  const int64_t start = paced_ ? std::max(lineFreeNs_, MonotonicNs()) : MonotonicNs();
  const int64_t end = start + int64_t(ms) * 1000000;
  SleepUntil(end);
  if (paced_) lineFreeNs_ = end;
}

}  // namespace sim
