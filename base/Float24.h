#pragma once
// The recorder's three-byte floating-point number. Byte 0 is the biased
// exponent (bias 127, 0 = zero), bit 7 of byte 1 the sign, and the remaining
// 15 bits (byte 1 bits 6..0, then byte 2) the fraction below a hidden 1.
// Byte 0 lies at the lowest address, in the settings image and in frames.
#include <cstdint>

#include "Extended.h"

constexpr int Float24Size = 3;

// Encodes value: pre-rounds it to 40 significant bits (half away from zero),
// then truncates to the 16 bits of a Float24. Magnitudes below 2^-128 give
// 00 00 00; those in [2^-128, 2^-126) keep only the sign (00 80 00 when
// negative). Throws FloatError (and leaves bytes untouched) when the rounded
// magnitude reaches 2^127, or for an infinity or a NaN.
void ExtToFloat24(Extended value, uint8_t (&bytes)[3]);

// Decodes any three bytes; never fails. Exponent bytes 252..255 are decoded
// two binary orders lower than the others, as the recorder does
// (FF FF FF is about -1.7014e38).
Extended Float24ToExt(const uint8_t (&bytes)[3]);
