// Counted texts: a length byte followed by that many one-byte characters.
#include <algorithm>

#include "CommandCodes.h"
#include "Pribor_Fun.h"

bool ReadText(uint8_t space, int32_t address, std::string& text, uint8_t maxLength) {
  text.clear();
  if (!ReadCode(space)) return false;
  if (maxLength == 0) return true;
  uint8_t length = 0;
  if (!ReadByte(space, address, length)) return false;
  if (length == 0 || length > maxLength) return true;
  // The characters come from reads starting at address + 1, eight at a time.
  uint8_t block[8];
  for (int32_t offset = 1; text.size() < length; offset += 8) {
    if (!ReadBlock(space, AddressAfter(address, offset), block)) return false;
    const size_t take = std::min<size_t>(8, length - text.size());
    text.append(reinterpret_cast<const char*>(block), take);
  }
  return true;
}

bool WriteText(uint8_t space, int32_t address, const std::string& text, uint8_t maxLength) {
  const auto length = static_cast<uint8_t>(std::min<size_t>(text.size(), maxLength));
  if (!WriteByte(space, address, length)) return false;
  for (int i = 1; i <= length; ++i) {
    if (!WriteByte(space, AddressAfter(address, i), static_cast<uint8_t>(text[i - 1]))) return false;
  }
  return true;
}
