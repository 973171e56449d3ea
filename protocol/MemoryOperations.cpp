// Typed reads and writes of the recorder's memories. A read fetches the eight
// bytes at the address into reply bytes 1..8; a write carries its value in
// the low bytes of the data word.
#include "CommandCodes.h"
#include "Float24.h"
#include "Pribor_Fun.h"

namespace {

// Keeps the low 16 bits: 0x12345 becomes 0x2345, and -1 becomes 0xFFFF.
uint16_t WireAddress(int32_t address) { return static_cast<uint16_t>(address); }

// One eight-byte read; on success the bytes are ReplyFrame[1..8].
bool ReadEight(uint8_t space, int32_t address) {
  // The test is for the presence of a code, not its value, so code 0 would still be sent. A
  // refused space fails without an exchange.
  auto code = ReadCode(space);
  return code && SendCommand(*code, WireAddress(address), 0);
}

// Low byte first: 0x34 then 0x12 gives 0x1234.
uint16_t ReplyWord(int index) { return static_cast<uint16_t>(ReplyFrame[index] | ReplyFrame[index + 1] << 8); }

// The upper word is widened before the shift, as a 16-bit value would be promoted to signed int.
uint32_t ReplyLong(int index) {
  return static_cast<uint32_t>(ReplyWord(index)) | static_cast<uint32_t>(ReplyWord(index + 2)) << 16;
}

}  // namespace

bool ReadByte(uint8_t space, int32_t address, uint8_t& value) {
  if (!ReadEight(space, address)) return false;
  value = ReplyFrame[1];
  return true;
}

bool ReadWord(uint8_t space, int32_t address, uint16_t& value) {
  if (!ReadEight(space, address)) return false;
  value = ReplyWord(1);
  return true;
}

// All four words come from one reply, so no other exchange can fall between them.
bool ReadFourWords(uint8_t space, int32_t address, uint16_t& w0, uint16_t& w1, uint16_t& w2, uint16_t& w3) {
  if (!ReadEight(space, address)) return false;
  w0 = ReplyWord(1);
  w1 = ReplyWord(3);
  w2 = ReplyWord(5);
  w3 = ReplyWord(7);
  return true;
}

bool ReadFloat(uint8_t space, int32_t address, Extended& value) {
  if (!ReadEight(space, address)) return false;
  const uint8_t bytes[3] = {ReplyFrame[1], ReplyFrame[2], ReplyFrame[3]};
  value = Float24ToExt(bytes);
  return true;
}

bool ReadLong(uint8_t space, int32_t address, uint32_t& value) {
  if (!ReadEight(space, address)) return false;
  value = ReplyLong(1);
  return true;
}

// Copies the bytes out because the next exchange overwrites ReplyFrame; ReadText calls this
// repeatedly.
bool ReadBlock(uint8_t space, int32_t address, uint8_t (&block)[8]) {
  if (!ReadEight(space, address)) return false;
  for (int i = 0; i < 8; ++i) block[i] = ReplyFrame[1 + i];
  return true;
}

// The value widens to the 32-bit data word, so its upper three bytes go out as zero.
bool WriteByte(uint8_t space, int32_t address, uint8_t value) {
  auto code = ByteWriteCode(space);
  return code && SendCommand(*code, WireAddress(address), value);
}

bool WriteWord(uint8_t space, int32_t address, uint16_t value) {
  auto code = WordWriteCode(space);
  return code && SendCommand(*code, WireAddress(address), value);
}

bool WriteFloat(uint8_t space, int32_t address, Extended value) {
  auto code = FloatWriteCode(space);
  // Checked before the conversion, so a refused space returns false even for a value that would
  // throw FloatError.
  if (!code) return false;
  uint8_t bytes[3];
  ExtToFloat24(value, bytes);
  // Puts bytes[0] in frame byte 1, the order ReadFloat takes them back in: 11 22 33 (hex) becomes
  // 0x00332211.
  const uint32_t data = bytes[0] | static_cast<uint32_t>(bytes[1]) << 8 | static_cast<uint32_t>(bytes[2]) << 16;
  return SendCommand(*code, WireAddress(address), data);
}

bool WriteLong(uint8_t space, int32_t address, uint32_t value) {
  auto code = LongWriteCode(space);
  return code && SendCommand(*code, WireAddress(address), value);
}
