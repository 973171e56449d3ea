#pragma once
// Command and reply frames of the serial line, and the scanner that finds
// command frames in the received byte stream.
#include <array>
#include <cstdint>
#include <deque>
#include <optional>

namespace sim {

constexpr std::size_t kFrameSize = 11;
constexpr uint8_t kCommandMarker = 0xAA;
constexpr uint8_t kReplyMarker = 0x55;
using Frame = std::array<uint8_t, kFrameSize>;

// The sum of bytes 0..9 modulo 256.
uint8_t FrameChecksum(const Frame& frame);
bool IsCommandFrame(const Frame& frame);

// What a command frame asks for.
struct Command {
  uint8_t code = 0;
  uint32_t data = 0;
  uint16_t address = 0;
};
Command DecodeCommand(const Frame& frame);

// Reply frame: byte 0 = code, bytes 1..8 = data, marker 0x55, checksum.
Frame BuildReply(uint8_t code, const std::array<uint8_t, 8>& data);

// Collects bytes and hands out every valid command frame. Bytes that cannot
// start a valid frame are dropped one at a time, so the scanner falls back
// into step after garbage or a lost byte.
class FrameScanner {
 public:
  // Adds one byte; returns a frame when this byte completes a valid one.
  std::optional<Frame> Push(uint8_t byte);
  std::size_t Pending() const { return buffer_.size(); }
  std::size_t DroppedBytes() const { return dropped_; }

 private:
  std::deque<uint8_t> buffer_;
  std::size_t dropped_ = 0;
};

}  // namespace sim
