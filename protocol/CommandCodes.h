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
