#pragma once
// Little-endian access to one 64 KiB memory space; every address wraps at
// 16 bits, as the recorder's address field does.
#include <cstdint>
#include <string>
#include <vector>

#include "DeviceFloat24.h"

namespace sim {

inline uint8_t& At(std::vector<uint8_t>& memory, uint32_t address) { return memory[address & 0xFFFF]; }
inline uint8_t At(const std::vector<uint8_t>& memory, uint32_t address) { return memory[address & 0xFFFF]; }

// Stores the low `width` bytes of value at address, lowest byte first.
void PutLittleEndian(std::vector<uint8_t>& memory, uint32_t address, uint32_t value, int width);
uint32_t GetLittleEndian(const std::vector<uint8_t>& memory, uint32_t address, int width);

inline void Put16(std::vector<uint8_t>& m, uint32_t a, uint16_t v) { PutLittleEndian(m, a, v, 2); }
inline void Put32(std::vector<uint8_t>& m, uint32_t a, uint32_t v) { PutLittleEndian(m, a, v, 4); }
inline uint16_t Get16(const std::vector<uint8_t>& m, uint32_t a) { return uint16_t(GetLittleEndian(m, a, 2)); }
inline uint32_t Get32(const std::vector<uint8_t>& m, uint32_t a) { return GetLittleEndian(m, a, 4); }

void PutFloat24(std::vector<uint8_t>& memory, uint32_t address, double value);
double GetFloat24(const std::vector<uint8_t>& memory, uint32_t address);

// A counted text: the length byte, then the bytes (already Windows-1251).
void PutCountedText(std::vector<uint8_t>& memory, uint32_t address, const std::string& bytes);
std::string GetCountedText(const std::vector<uint8_t>& memory, uint32_t address);

}  // namespace sim
