#pragma once
// The recorder's own three-byte floating-point number, written from the
// format's definition and kept apart from the program's codec so that the
// simulated device cannot share a fault with it.
// Byte 0: biased exponent (bias 127; 0 means zero). Byte 1 bit 7: sign.
// Byte 1 bits 6..0 and byte 2: the 15 fraction bits below a hidden 1.
#include <array>
#include <cstdint>

namespace sim {

using Float24Bytes = std::array<uint8_t, 3>;

// Truncates toward zero to 16 significant bits. Magnitudes below 2^-126 give
// zero; magnitudes of 2^127 and more, infinities and NaNs saturate to the
// largest number (the firmware has no way to fail).
Float24Bytes EncodeFloat24(double value);

// Exponents 252..255 decode two binary orders lower, as the firmware does.
double DecodeFloat24(const Float24Bytes& bytes);

}  // namespace sim
