/*
 * Pins the three-byte float format bit by bit. The first byte is the exponent with bias 127; the
 * top bit of the second is the sign, and the other 15 bits are the fraction. Encode and Decode
 * wrap the functions under test so that tables of byte patterns and values can be compared
 * directly. The tests cover encoding with truncation, overflow, the unusual top exponents and the
 * round trip.
 */
#include "Float24.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Errors.h"

namespace {

struct Bytes {
  uint8_t b[3];
  bool operator==(const Bytes& o) const { return b[0] == o.b[0] && b[1] == o.b[1] && b[2] == o.b[2]; }
};

// Lets a failed comparison print the bytes in hex.
std::ostream& operator<<(std::ostream& os, const Bytes& v) {
  char text[16];
  std::snprintf(text, sizeof text, "%02X %02X %02X", v.b[0], v.b[1], v.b[2]);
  return os << text;
}

Bytes Encode(Extended value) {
  // The filler makes a byte the encoder fails to write visible in the comparison.
  Bytes out{{0xEE, 0xEE, 0xEE}};
  ExtToFloat24(value, out.b);
  return out;
}

Extended Decode(Bytes in) { return Float24ToExt(in.b); }

// An exact power of two, so the limits in the tables carry no rounding of their own.
Extended P2(int e) { return std::ldexp(Extended{1}, e); }

// decoded is kept apart from value because encoding can lose bits: 0.1 comes back slightly
// smaller. For -2.5, which is -1.25 * 2, the exponent is 0x80 and the fraction 0x2000, and the
// sign bit turns 0x20 into 0xA0.
struct EncodeCase {
  const char* what;
  Extended value;
  Bytes bytes;
  Extended decoded;
};

// Encoding, then decoding what was encoded.
const EncodeCase kEncodeCases[] = {
    {"zero", 0.0L, {{0x00, 0x00, 0x00}}, 0.0L},
    {"minus zero", -0.0L, {{0x00, 0x00, 0x00}}, 0.0L},
    {"one", 1.0L, {{0x7F, 0x00, 0x00}}, 1.0L},
    {"minus one", -1.0L, {{0x7F, 0x80, 0x00}}, -1.0L},
    {"-2.5", -2.5L, {{0x80, 0xA0, 0x00}}, -2.5L},
    {"5", 5.0L, {{0x81, 0x20, 0x00}}, 5.0L},
    {"100", 100.0L, {{0x85, 0x48, 0x00}}, 100.0L},
    {"65535", 65535.0L, {{0x8E, 0x7F, 0xFF}}, 65535.0L},
    {"0.1 truncates", 0.1L, {{0x7B, 0x4C, 0xCC}}, 0.09999847412109375L},
    {"3.3 truncates", 3.3L, {{0x80, 0x53, 0x33}}, 3.29998779296875L},
    {"0.001 truncates", 0.001L, {{0x75, 0x03, 0x12}}, 33554 / P2(25)},  // 0.00099998712...
    {"-0.1 truncates toward zero", -0.1L, {{0x7B, 0xCC, 0xCC}}, -0.09999847412109375L},
    {"pre-rounding carries", 1 + P2(-15) - P2(-42), {{0x7F, 0x00, 0x01}}, 1 + P2(-15)},
    {"pre-rounding bit clear", 1 + P2(-15) - P2(-39), {{0x7F, 0x00, 0x00}}, 1.0L},
    {"carry into the exponent", 2 - P2(-41), {{0x80, 0x00, 0x00}}, 2.0L},
    {"smallest normal", P2(-126), {{0x01, 0x00, 0x00}}, P2(-126)},
    {"positive below 2^-126", P2(-127), {{0x00, 0x00, 0x00}}, 0.0L},
    {"negative in [2^-128, 2^-126) keeps its sign", -P2(-127), {{0x00, 0x80, 0x00}}, 0.0L},
    {"negative at 2^-128", -P2(-128), {{0x00, 0x80, 0x00}}, 0.0L},
    {"negative below 2^-128", -P2(-129), {{0x00, 0x00, 0x00}}, 0.0L},
    {"rounds up to 2^-128", -(P2(-128) - P2(-170)), {{0x00, 0x80, 0x00}}, 0.0L},
    {"largest encodable value", P2(127) - P2(111), {{0xFD, 0x7F, 0xFF}}, P2(125) - P2(109)},
    {"largest negative", -(P2(127) - P2(111)), {{0xFD, 0xFF, 0xFF}}, -(P2(125) - P2(109))},
    // From 2^125 on the encoder writes exponents 252 and 253, which the
    // decoder reads two binary orders lower, as the recorder does.
    {"2^125", P2(125), {{0xFC, 0x00, 0x00}}, P2(123)},
    {"last exponent 251 value", P2(125) - P2(109), {{0xFB, 0x7F, 0xFF}}, P2(125) - P2(109)},
    {"extended subnormal", std::numeric_limits<Extended>::denorm_min(), {{0x00, 0x00, 0x00}}, 0.0L},
};

TEST(Float24, EncodesAndDecodesTheTable) {
  for (const auto& c : kEncodeCases) {
    SCOPED_TRACE(c.what);
    const Bytes bytes = Encode(c.value);
    EXPECT_EQ(bytes, c.bytes);
    EXPECT_EQ(Decode(bytes), c.decoded);
    // Minus zero equals zero under ==, so the comparison above would miss a wrong sign. The
    // pattern 00 80 00 has its sign bit set and must still decode to +0.
    EXPECT_FALSE(std::signbit(Decode(bytes)) && Decode(bytes) == 0) << "zero decodes as +0";
  }
}

// 2^127 - 2^86 is below 2^127 but is rounded up to it before truncation, so it overflows; 2^127 -
// 2^87 still encodes.
TEST(Float24, OverflowThrowsAndLeavesTheBytes) {
  const Extended bad[] = {P2(127),
                          -P2(127),
                          P2(127) - P2(127 - 41),
                          P2(200),
                          std::numeric_limits<Extended>::infinity(),
                          -std::numeric_limits<Extended>::infinity(),
                          std::numeric_limits<Extended>::quiet_NaN()};
  for (Extended value : bad) {
    Bytes out{{0x12, 0x34, 0x56}};
    EXPECT_THROW(ExtToFloat24(value, out.b), FloatError) << static_cast<double>(value);
    // A throw must come before the first write to the output. The extra parentheses keep the macro
    // from splitting the braces at their commas.
    EXPECT_EQ(out, (Bytes{{0x12, 0x34, 0x56}}));
  }
  // Just below the pre-rounding threshold still encodes.
  EXPECT_EQ(Encode(P2(127) - P2(127 - 40)), (Bytes{{0xFD, 0x7F, 0xFF}}));
}

struct DecodeCase {
  Bytes bytes;
  Extended value;
};

// Exponent 251 gives 2^(251-127) = 2^124, but 252 gives 2^123 instead of 2^125. For FF FF FF the
// same shift makes the magnitude 2^126 * (2 - 2^-15), which is 2^127 - 2^111.
TEST(Float24, DecodesEveryExponentByte) {
  const DecodeCase cases[] = {
      {{{0x00, 0x12, 0x34}}, 0.0L},  // exponent zero overrides the fraction
      {{{0x00, 0xFF, 0xFF}}, 0.0L},
      {{{0xFB, 0x00, 0x00}}, P2(124)},
      {{{0xFC, 0x00, 0x00}}, P2(123)},  // 252..255 decode two orders lower
      {{{0xFD, 0x00, 0x00}}, P2(124)},
      {{{0xFE, 0x00, 0x00}}, P2(125)},
      {{{0xFF, 0x00, 0x00}}, P2(126)},
      {{{0xFF, 0xFF, 0xFF}}, -(P2(127) - P2(111))},  // erased memory
      {{{0x01, 0x80, 0x01}}, -(P2(-126) + P2(-141))},
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.bytes), c.value) << c.bytes;
}

// Every three-byte pattern with an exponent of 251 or less survives
// decode-encode unchanged (bar the sign of a zero), so encode-decode-encode is stable.
TEST(Float24, RoundTripsEveryEncodableValue) {
  // Starts at 1 because exponent 0 decodes to zero and loses its fraction; steps of 5 land exactly
  // on 251.
  for (int e = 1; e <= 251; e += 5) {
    // A sample of the 16 bits below the exponent, sign included, so half the range is negative.
    // The step 7 shares no factor with 256, so the low byte still takes all its values.
    for (int f = 0; f < 0x10000; f += 7) {
      const Bytes in{{static_cast<uint8_t>(e), static_cast<uint8_t>(f >> 8), static_cast<uint8_t>(f)}};
      // ASSERT ends the test at the first mismatch instead of reporting thousands.
      ASSERT_EQ(Encode(Decode(in)), in);
    }
  }
  // Exponents 252..255 do not round-trip: they come back two orders lower.
  EXPECT_EQ(Encode(Decode(Bytes{{0xFF, 0x00, 0x00}})), (Bytes{{0xFD, 0x00, 0x00}}));
}

}  // namespace
