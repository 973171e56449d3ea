// The recorder's three-byte numbers: every three bytes decode (those with
// exponent byte 252..255 to the number of the exponent two lower), and
// every 80-bit input either encodes to bytes that decode and encode again to
// themselves (below 2^125), close to the input, or is refused with
// FloatError (NaN, overflow).
#include <cmath>
#include <cstring>

#include "Errors.h"
#include "Float24.h"
#include "FuzzCheck.h"

namespace {

void CheckBytes(const uint8_t (&bytes)[3]) {
  const Extended value = Float24ToExt(bytes);
  FUZZ_CHECK(std::isfinite(value));
  uint8_t again[3];
  ExtToFloat24(value, again);
  if (bytes[0] == 0) {
    FUZZ_CHECK(value == 0 && again[0] == 0 && again[1] == 0 && again[2] == 0);
    return;
  }
  const uint8_t exponent = bytes[0] >= 252 ? static_cast<uint8_t>(bytes[0] - 2) : bytes[0];
  FUZZ_CHECK(again[0] == exponent && again[1] == bytes[1] && again[2] == bytes[2]);
}

void CheckValue(Extended value) {
  uint8_t bytes[3];
  try {
    ExtToFloat24(value, bytes);
  } catch (const FloatError&) {
    FUZZ_CHECK(std::isnan(value) ||
               std::fabs(value) >= std::ldexp(Extended(1), 127) * (1 - std::ldexp(Extended(1), -41)));
    return;
  }
  FUZZ_CHECK(!std::isnan(value));
  FUZZ_CHECK(bytes[0] <= 253);
  const Extended decoded = Float24ToExt(bytes);
  uint8_t again[3];
  ExtToFloat24(decoded, again);
  const bool signedZero = bytes[0] == 0 && bytes[1] == 0x80 && bytes[2] == 0;
  if (signedZero) {
    FUZZ_CHECK(again[0] == 0 && again[1] == 0 && again[2] == 0);
    return;
  }
  if (bytes[0] >= 252) {
    // Numbers from 2^125 on get exponent bytes that the recorder's decoder
    // reads two orders lower.
    FUZZ_CHECK(again[0] == bytes[0] - 2 && again[1] == bytes[1] && again[2] == bytes[2]);
    return;
  }
  FUZZ_CHECK(std::memcmp(bytes, again, 3) == 0);
  // Truncated to 16 significant bits, after a rounding to 40 that can only
  // carry into them; numbers below the smallest one become zero.
  const Extended error = std::fabs(std::fabs(value) - std::fabs(decoded));
  FUZZ_CHECK(error <= std::ldexp(std::fabs(value), -15) + std::ldexp(Extended(1), -126));
  if (decoded != 0) FUZZ_CHECK(std::signbit(decoded) == std::signbit(value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size >= 3) {
    const uint8_t bytes[3] = {data[0], data[1], data[2]};
    CheckBytes(bytes);
  }
  if (size >= 13) {
    Extended value = 0;
    std::memcpy(&value, data + 3, 10);  // any 80-bit pattern, unnormal ones included
    CheckValue(value);
  }
  return 0;
}
