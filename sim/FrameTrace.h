#pragma once
// A text trace of the line: one line per frame with the wall-clock time,
// the direction and the bytes in hexadecimal.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace sim {

class FrameTrace {
 public:
  explicit FrameTrace(const std::string& path);  // "" = no trace
  ~FrameTrace();
  FrameTrace(const FrameTrace&) = delete;
  FrameTrace& operator=(const FrameTrace&) = delete;
  bool open() const { return file_ != nullptr; }
  // direction: "<-" for what the program sent, "->" for what goes back.
  void Line(const char* direction, const std::vector<uint8_t>& bytes, const std::string& note);

 private:
  std::FILE* file_ = nullptr;
};

std::string HexBytes(const std::vector<uint8_t>& bytes);

}  // namespace sim
