/*
 * Finds command frames in a byte stream, splits them into their fields and builds the replies. The
 * scanner accepts a frame on its marker and checksum alone; whether the code is a known one is not
 * checked here.
 */
#include "FrameScanner.h"

#include <algorithm>

namespace sim {

uint8_t FrameChecksum(const Frame& frame) {
  unsigned sum = 0;
  for (std::size_t i = 0; i < 10; ++i) sum += frame[i];
  return uint8_t(sum);
}

bool IsCommandFrame(const Frame& frame) { return frame[9] == kCommandMarker && frame[10] == FrameChecksum(frame); }

Command DecodeCommand(const Frame& frame) {
  Command command;
  command.code = frame[0];
  command.data = uint32_t(frame[1]) | uint32_t(frame[2]) << 8 | uint32_t(frame[3]) << 16 | uint32_t(frame[4]) << 24;
  // The address is stored low byte first; bytes 5 and 6 are not looked at.
  command.address = uint16_t(frame[7] | frame[8] << 8);
  return command;
}

Frame BuildReply(uint8_t code, const std::array<uint8_t, 8>& data) {
  Frame reply{};
  reply[0] = code;
  std::copy(data.begin(), data.end(), reply.begin() + 1);
  reply[9] = kReplyMarker;
  reply[10] = FrameChecksum(reply);
  return reply;
}

std::optional<Frame> FrameScanner::Push(uint8_t byte) {
  buffer_.push_back(byte);
  while (buffer_.size() >= kFrameSize) {
    Frame candidate;
    std::copy_n(buffer_.begin(), kFrameSize, candidate.begin());
    if (IsCommandFrame(candidate)) {
      buffer_.erase(buffer_.begin(), buffer_.begin() + kFrameSize);
      return candidate;
    }
    // Only one byte goes, because a real frame may begin at any of the ten that remain.
    buffer_.pop_front();
    ++dropped_;
  }
  return std::nullopt;
}

}  // namespace sim
