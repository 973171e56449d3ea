#pragma once
// The command code of each memory operation per memory space (msRam,
// msStorage, msSettings, msClock); no code means the space is refused.
#include <cstdint>
#include <optional>

std::optional<uint8_t> ReadCode(uint8_t space);
std::optional<uint8_t> ByteWriteCode(uint8_t space);
std::optional<uint8_t> WordWriteCode(uint8_t space);
std::optional<uint8_t> FloatWriteCode(uint8_t space);
std::optional<uint8_t> LongWriteCode(uint8_t space);

// The address `delta` bytes after `address`, as the line carries it: only
// the low 16 bits are sent, so the sum wraps there (and never overflows).
inline int32_t AddressAfter(int32_t address, int32_t delta) {
  return static_cast<int32_t>((static_cast<uint32_t>(address) + static_cast<uint32_t>(delta)) & 0xFFFFu);
}
