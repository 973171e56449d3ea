#pragma once
// The 11-byte frame of the exchange with the recorder, command and reply
// alike: byte 0 the command code, 1..4 the data word, 7..8 the address
// (least significant byte first), byte 9 the marker and byte 10 the
// checksum. SendCommand makes up to MaxAttempts attempts. Standard C++
// only, declared here once for the exchange and for everything that reads
// frames (the search window's progress, the trace's decoding).
#include <cstddef>
#include <cstdint>

constexpr std::size_t FrameSize = 11;
constexpr std::size_t FrameMarkerByte = 9;
constexpr std::size_t FrameChecksumByte = 10;
constexpr uint8_t CommandMarker = 0xAA;
constexpr uint8_t ReplyMarker = 0x55;
// Attempts of one SendCommand, the port reopened between two of them.
constexpr int MaxAttempts = 6;

// The sum of bytes 0..9 (the marker included) modulo 256.
constexpr uint8_t FrameChecksum(const uint8_t* frame) {
  uint8_t sum = 0;
  for (std::size_t i = 0; i < FrameChecksumByte; ++i) sum = static_cast<uint8_t>(sum + frame[i]);
  return sum;
}

// A reply frame with the reply marker and a right checksum.
constexpr bool ReplyFrameValid(const uint8_t* frame) {
  return frame[FrameMarkerByte] == ReplyMarker && FrameChecksum(frame) == frame[FrameChecksumByte];
}
