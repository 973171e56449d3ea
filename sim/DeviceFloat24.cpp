/*
 * Converts between double and the three-byte number by splitting a value into a power of two and
 * 15 fraction bits. The two directions are not exact inverses: encoding cuts off low bits, and
 * decoding treats the topmost exponent bytes differently.
 */
#include "DeviceFloat24.h"

#include <cmath>

namespace sim {

namespace {
constexpr int kBias = 127;
constexpr int kFractionBits = 15;
constexpr int kLargestExponentByte = 253;  // FD 7F FF is the largest value written

Float24Bytes Largest(bool negative) {
  return {uint8_t(kLargestExponentByte), uint8_t(0x7F | (negative ? 0x80 : 0)), 0xFF};
}
}  // namespace

Float24Bytes EncodeFloat24(double value) {
  if (std::isnan(value)) return Largest(false);
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  // Exponent byte 0 is reserved for zero, so smaller magnitudes cannot be stored; negative zero
  // also loses its sign here.
  if (magnitude < std::ldexp(1.0, 1 - kBias)) return {0, 0, 0};
  if (std::isinf(magnitude) || magnitude >= std::ldexp(1.0, kBias)) return Largest(negative);
  int exponent = 0;
  const double mantissa = std::frexp(magnitude, &exponent);  // [0.5, 1)
  const double significand = mantissa * 2.0;                 // [1, 2)
  exponent -= 1;
  // For 2.5 the significand is 1.25 and the exponent 1, so the fraction is 8192 and the bytes are
  // 80 20 00.
  const auto fraction = static_cast<uint32_t>(std::floor((significand - 1.0) * (1 << kFractionBits)));
  return {uint8_t(exponent + kBias), uint8_t(((fraction >> 8) & 0x7F) | (negative ? 0x80 : 0)),
          uint8_t(fraction & 0xFF)};
}

double DecodeFloat24(const Float24Bytes& bytes) {
  if (bytes[0] == 0) return 0.0;
  const uint32_t fraction = (uint32_t(bytes[1] & 0x7F) << 8) | bytes[2];
  // Byte 252 therefore gives exponent 123, the same as byte 250.
  const int exponent = bytes[0] <= 251 ? bytes[0] - kBias : bytes[0] - kBias - 2;
  const double magnitude = std::ldexp(1.0 + double(fraction) / (1 << kFractionBits), exponent);
  return (bytes[1] & 0x80) ? -magnitude : magnitude;
}

}  // namespace sim
