#pragma once
// The serial port of the fuzz targets: an in-memory device installed behind
// the link layer's COM_PORT, so what the recorder sends back comes from the
// fuzzer's input, read by read. Each read
// of n bytes takes one header byte from the input: below 0xF0 all n bytes
// arrive, 0xF0..0xFF let only (header & 0x0F) of them arrive (a time-out
// when that is fewer than n). Each reopen takes one byte: 0 makes it fail
// and leaves the port closed. An exhausted input is a silent line. Writes
// succeed while the port is open and are kept for the target to check.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzCheck.h"

using SentFrame = std::array<uint8_t, 11>;

// Opens the port (9600 baud, DTR on, RTS off) on a new input; forgets the
// frames sent before.
void FuzzPortFeed(const uint8_t* data, std::size_t size);
// Every 11-byte block written since the feed.
const std::vector<SentFrame>& FuzzPortSent();
