#pragma once
// A test's own end of the pseudo-terminal: raw descriptor I/O with time-outs.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

class RawPort {
 public:
  explicit RawPort(const std::string& path);
  ~RawPort();
  RawPort(const RawPort&) = delete;
  RawPort& operator=(const RawPort&) = delete;
  bool open() const { return fd_ >= 0; }
  bool Write(const Bytes& bytes);
  // Reads until count bytes have come or timeoutMs passed without enough.
  Bytes Read(std::size_t count, int timeoutMs = 1000);
  // Everything that arrives within ms.
  Bytes Collect(int ms);
  // Sends a frame and returns echo + reply (22 bytes when all is well).
  Bytes Exchange(const Bytes& frame, std::size_t expected = 22, int timeoutMs = 1000);

 private:
  int fd_ = -1;
};

// A command frame: code, data word little-endian in bytes 1..4, address in 7..8.
Bytes CommandFrame(uint8_t code, uint16_t address, uint32_t data = 0);
uint8_t Checksum(const Bytes& frame, std::size_t count = 10);
// Reply data bytes 1..8 of echo + reply, after checking the reply is valid.
std::array<uint8_t, 8> ReplyData(const Bytes& exchange);
bool ValidReply(const Bytes& exchange);
