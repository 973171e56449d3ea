#pragma once
// Sends bytes to the pty master. Unpaced, a write goes out at once. Paced,
// bytes leave at the rate of the real line, 38400 baud with 11 bits a byte
// (286.5 us), each at an absolute deadline so that no drift builds up.
#include <cstdint>
#include <vector>

namespace sim {

constexpr int64_t kByteTimeNs = 286458;  // 11 bits at 38400 baud

int64_t MonotonicNs();

class PacedWriter {
 public:
  explicit PacedWriter(bool paced) : paced_(paced) {}
  // Writes bytes to fd; bytes that arrived at arrivalNs (a received byte's
  // echo) may not leave before the line has carried them. Returns false when
  // the descriptor refused the bytes.
  bool Write(int fd, const std::vector<uint8_t>& bytes, int64_t arrivalNs);
  // Holds the line quiet for ms milliseconds from now (or from the end of the
  // bytes still going out).
  void Pause(int ms);
  bool paced() const { return paced_; }

 private:
  bool WriteAll(int fd, const uint8_t* data, std::size_t size);

  bool paced_;
  int64_t lineFreeNs_ = 0;  // when the last paced byte has left
};

}  // namespace sim
