#include "Float24.h"

#include <cmath>
#include <cstdint>

#include "Errors.h"

namespace {

constexpr int PreRoundBits = 40;  // significant bits kept before truncation
constexpr int FractionBits = 15;  // stored below the hidden bit
constexpr int Bias = 127;
constexpr int LowRangeExponent = 252;  // from here on decoded two orders lower

// |value| = significand * 2^(exponent - 40), significand in [2^39, 2^40),
// rounded to 40 bits with halfway cases away from zero. Only the bit just
// below the 40th decides, as the recorder's encoder does.
struct Rounded {
  uint64_t significand;
  int exponent;
};

Rounded RoundTo40Bits(Extended magnitude) {
  int exponent = 0;
  const Extended mantissa = std::frexp(magnitude, &exponent);  // [0.5, 1)
  // Scaling by 2^64 makes the whole significand an exact integer.
  const auto bits = static_cast<uint64_t>(std::ldexp(mantissa, 64));
  constexpr int Dropped = 64 - PreRoundBits;
  uint64_t significand = bits >> Dropped;
  if ((bits >> (Dropped - 1)) & 1u) ++significand;
  if (significand >> PreRoundBits) {  // the carry raised the exponent
    significand >>= 1;
    ++exponent;
  }
  return {significand, exponent};
}

}  // namespace

void ExtToFloat24(Extended value, uint8_t (&bytes)[3]) {
  if (std::isnan(value)) throw FloatError("Invalid floating point operation");
  if (std::isinf(value)) throw FloatError("Floating point overflow");
  if (value == 0) {
    bytes[0] = bytes[1] = bytes[2] = 0;
    return;
  }
  const bool negative = std::signbit(value);
  const Rounded r = RoundTo40Bits(std::fabs(value));
  // The rounded magnitude lies in [2^(exponent-1), 2^exponent).
  const int binaryExponent = r.exponent - 1;
  if (binaryExponent >= 127) throw FloatError("Floating point overflow");
  if (binaryExponent < -128) {
    bytes[0] = bytes[1] = bytes[2] = 0;
    return;
  }
  uint8_t exponentByte = 0;
  uint16_t fraction = 0;
  if (binaryExponent >= -126) {
    exponentByte = static_cast<uint8_t>(binaryExponent + Bias);
    fraction = static_cast<uint16_t>((r.significand >> (PreRoundBits - 1 - FractionBits)) & 0x7FFFu);
  }
  bytes[0] = exponentByte;
  bytes[1] = static_cast<uint8_t>((fraction >> 8) | (negative ? 0x80u : 0u));
  bytes[2] = static_cast<uint8_t>(fraction & 0xFFu);
}

Extended Float24ToExt(const uint8_t (&bytes)[3]) {
  const int exponentByte = bytes[0];
  if (exponentByte == 0) return 0;
  const int fraction = (bytes[1] & 0x7F) * 256 + bytes[2];
  const int exponent = exponentByte - (exponentByte < LowRangeExponent ? Bias : Bias + 2);
  const Extended magnitude = std::ldexp(static_cast<Extended>((1 << FractionBits) + fraction), exponent - FractionBits);
  return (bytes[1] & 0x80) ? -magnitude : magnitude;
}
