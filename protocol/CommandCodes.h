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

// The commands that name no memory space.
inline constexpr uint8_t StorageReadBeginCode = 17;
inline constexpr uint8_t StorageReadEndCode = 18;
inline constexpr uint8_t VersionReadCode = 19;

enum class CommandOperation {
  Read,
  WriteByte,
  WriteWord,
  WriteFloat,
  WriteLong,
  StorageReadBegin,
  StorageReadEnd,
  VersionRead
};

// What a command code asks for, read from the same rows as the codes above.
struct CommandCodeDescription {
  CommandOperation operation = CommandOperation::Read;
  std::optional<uint8_t> space;  // the memory space of a read or write
  int width = 0;                 // bytes a write stores (3 = Float24)
};

// Nothing for a code the recorder has no command for.
std::optional<CommandCodeDescription> DescribeCommandCode(uint8_t code);

// The address `delta` bytes after `address`, as the line carries it: only
// the low 16 bits are sent, so the sum wraps there (and never overflows).
inline int32_t AddressAfter(int32_t address, int32_t delta) {
  return static_cast<int32_t>((static_cast<uint32_t>(address) + static_cast<uint32_t>(delta)) & 0xFFFFu);
}
