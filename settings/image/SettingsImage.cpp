/*
 * Keeps the settings bytes in one global array and gives typed access to them. The multi-byte
 * reads and writes of numbers pass through CopyFromImage and CopyToImage, which check the whole
 * range before touching a byte. SetValue, SetFlag and SetText also raise both change flags through
 * MarkSettingsChanged; the raw setters do not, so their callers must mark a change themselves
 * where it counts as one. No function here clears the flags.
 */
#include "SettingsImage.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Errors.h"
#include "Float24.h"

std::array<uint8_t, SettingsImageSize> SettingsImage{};
bool SettingsDirty = false;
bool SettingsChanged = false;

// Subtracting count from the size, instead of adding it to addr, keeps a huge addr from
// overflowing; the test for a negative count must come first for the same reason. With count 3 the
// highest address that passes is 4943.
bool IsImageRange(int32_t addr, int32_t count) { return count >= 0 && addr >= 0 && addr <= SettingsImageSize - count; }

void CheckImageRange(int32_t addr, int32_t count) {
  if (!IsImageRange(addr, count)) {
    throw RangeError("Range check error: settings image address " + std::to_string(addr) +
                     (count > 1 ? " (+" + std::to_string(count) + " bytes)" : std::string()) + " outside 0.." +
                     std::to_string(SettingsImageSize - 1));
  }
}

void MarkSettingsChanged() {
  SettingsChanged = true;
  SettingsDirty = true;
}

int32_t SettingsAddr(int32_t base, int32_t /*stride*/, int32_t offset) {
  // Summed in 64 bits because overflow of a signed 32-bit sum is undefined. The result may still
  // lie outside the image; the accessor that uses it checks that.
  const int64_t address = static_cast<int64_t>(base) + offset;
  if (address < INT32_MIN || address > INT32_MAX) throw RangeError("Range check error: settings address overflow");
  return static_cast<int32_t>(address);
}

void CopyFromImage(int32_t addr, uint8_t* data, int32_t count) {
  CheckImageRange(addr, count);
  // memcpy must not be given a null pointer even for zero bytes, so an empty copy skips it.
  if (count > 0) std::memcpy(data, SettingsImage.data() + addr, static_cast<std::size_t>(count));
}

void CopyToImage(int32_t addr, const uint8_t* data, int32_t count) {
  CheckImageRange(addr, count);
  if (count > 0) std::memcpy(SettingsImage.data() + addr, data, static_cast<std::size_t>(count));
}

uint8_t ImageByte(int32_t addr) {
  CheckImageRange(addr, 1);
  return SettingsImage[static_cast<std::size_t>(addr)];
}

void SetImageByte(int32_t addr, uint8_t value) {
  CheckImageRange(addr, 1);
  SettingsImage[static_cast<std::size_t>(addr)] = value;
}

uint16_t ImageWord(int32_t addr) {
  uint8_t b[2];
  CopyFromImage(addr, b, 2);
  // Assembled by shifts, so the result does not depend on the byte order of the machine: bytes
  // 0x34, 0x12 give 0x1234.
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

void SetImageWord(int32_t addr, uint16_t value) {
  const uint8_t b[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
  CopyToImage(addr, b, 2);
}

uint32_t ImageLong(int32_t addr) {
  uint8_t b[4];
  CopyFromImage(addr, b, 4);
  // Each byte is widened before its shift; b[3] << 24 on a plain int could run into the sign bit.
  return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
         (static_cast<uint32_t>(b[3]) << 24);
}

void SetImageLong(int32_t addr, uint32_t value) {
  const uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                        static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  CopyToImage(addr, b, 4);
}

void ImageFloat24(int32_t addr, uint8_t (&bytes)[3]) { CopyFromImage(addr, bytes, 3); }

void SetImageFloat24(int32_t addr, const uint8_t (&bytes)[3]) { CopyToImage(addr, bytes, 3); }

Extended GetValue(int32_t addr) {
  uint8_t bytes[3];
  ImageFloat24(addr, bytes);
  return Float24ToExt(bytes);
}

void SetValue(int32_t addr, Extended value) {
  // Checked ahead of the encoding, so a bad address is reported as RangeError even when the value
  // would not fit either.
  CheckImageRange(addr, 3);
  uint8_t bytes[3];
  ExtToFloat24(value, bytes);  // may throw: nothing is stored then
  SetImageFloat24(addr, bytes);
  MarkSettingsChanged();
}

void SetFlag(int32_t addr, uint8_t b) {
  SetImageByte(addr, b);
  MarkSettingsChanged();
}

std::string GetText(int32_t addr, int32_t maxLen) {
  const int32_t length = ImageByte(addr);
  if (length == 0 || length > maxLen) return {};
  // The length byte comes from the image and may count past its end: at addr 4940 a length of 10
  // needs bytes 4941..4950, which throws here if maxLen admits it.
  CheckImageRange(addr + 1, length);
  const auto* first = reinterpret_cast<const char*>(SettingsImage.data() + addr + 1);
  return std::string(first, static_cast<std::size_t>(length));
}

void SetText(int32_t addr, const std::string& text, int32_t maxLen) {
  // Longer text is cut without an error: 25 characters with maxLen 20 store 20. A negative maxLen
  // makes the length negative and is rejected by the next line, as is a length that one byte
  // cannot hold.
  const int64_t length = std::min<int64_t>(maxLen, static_cast<int64_t>(text.size()));
  if (length < 0 || length > 255) throw RangeError("Range check error: text length " + std::to_string(length));
  const auto n = static_cast<int32_t>(length);
  // Covers the length byte and the characters together, so text that does not fit leaves the old
  // string whole.
  CheckImageRange(addr, n + 1);
  SettingsImage[static_cast<std::size_t>(addr)] = static_cast<uint8_t>(n);
  MarkSettingsChanged();
  if (n > 0) std::memcpy(SettingsImage.data() + addr + 1, text.data(), static_cast<std::size_t>(n));
}
