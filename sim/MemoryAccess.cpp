/*
 * Reads and writes numbers and texts byte by byte through At, which wraps each address, so a value
 * may run over the end of the memory and continue at address 0. The vectors must hold the full
 * 65536 bytes, since the index itself is not checked against their size.
 */
#include "MemoryAccess.h"

namespace sim {

void PutLittleEndian(std::vector<uint8_t>& memory, uint32_t address, uint32_t value, int width) {
  // With width 2, the value 0x1234 is stored as 34 12.
  for (int i = 0; i < width; ++i) At(memory, address + i) = uint8_t(value >> (8 * i));
}

uint32_t GetLittleEndian(const std::vector<uint8_t>& memory, uint32_t address, int width) {
  uint32_t value = 0;
  for (int i = 0; i < width; ++i) value |= uint32_t(At(memory, address + i)) << (8 * i);
  return value;
}

void PutFloat24(std::vector<uint8_t>& memory, uint32_t address, double value) {
  const Float24Bytes bytes = EncodeFloat24(value);
  for (int i = 0; i < 3; ++i) At(memory, address + i) = bytes[i];
}

double GetFloat24(const std::vector<uint8_t>& memory, uint32_t address) {
  return DecodeFloat24({At(memory, address), At(memory, address + 1), At(memory, address + 2)});
}

void PutCountedText(std::vector<uint8_t>& memory, uint32_t address, const std::string& bytes) {
  // The text may have at most 255 bytes, the largest count the length byte can hold.
  At(memory, address) = uint8_t(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) At(memory, address + 1 + uint32_t(i)) = uint8_t(bytes[i]);
}

std::string GetCountedText(const std::vector<uint8_t>& memory, uint32_t address) {
  std::string text;
  const uint8_t length = At(memory, address);
  for (uint32_t i = 0; i < length; ++i) text.push_back(char(At(memory, address + 1 + i)));
  return text;
}

}  // namespace sim
