/*
 * Holds the three-byte float format to fixed byte patterns in both directions, then checks zero,
 * saturation and the ends of the exponent range.
 */
#include "DeviceFloat24.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace sim;

TEST(DeviceFloat24, WorkedExamples) {
  // The first byte is the exponent plus 127; then come a sign bit and 15 fraction bits, cut off
  // rather than rounded. 100 is 1.5625 * 2^6, hence 0x85, 0x48, 0x00.
  const std::pair<double, Float24Bytes> cases[] = {
      {0.0, {0x00, 0x00, 0x00}},
      {1.0, {0x7F, 0x00, 0x00}},
      {-1.0, {0x7F, 0x80, 0x00}},
      {-2.5, {0x80, 0xA0, 0x00}},
      {5.0, {0x81, 0x20, 0x00}},
      {100.0, {0x85, 0x48, 0x00}},
      {65535.0, {0x8E, 0x7F, 0xFF}},
      {0.1, {0x7B, 0x4C, 0xCC}},
      {3.3, {0x80, 0x53, 0x33}},
      {0.001, {0x75, 0x03, 0x12}},
      {std::ldexp(1.0, -126), {0x01, 0x00, 0x00}},
  };
  for (const auto& [value, bytes] : cases) {
    EXPECT_EQ(EncodeFloat24(value), bytes) << value;
    EXPECT_NEAR(DecodeFloat24(bytes), value, std::fabs(value) * 3.1e-5) << value;
  }
}

TEST(DeviceFloat24, EdgesOfTheRange) {
  EXPECT_EQ(EncodeFloat24(-0.0), (Float24Bytes{0, 0, 0}));
  EXPECT_EQ(EncodeFloat24(1e-39), (Float24Bytes{0, 0, 0}));
  EXPECT_EQ(EncodeFloat24(1e39), (Float24Bytes{0xFD, 0x7F, 0xFF}));  // the firmware saturates
  EXPECT_EQ(EncodeFloat24(-std::numeric_limits<double>::infinity()), (Float24Bytes{0xFD, 0xFF, 0xFF}));
  EXPECT_EQ(DecodeFloat24({0xFB, 0, 0}), std::ldexp(1.0, 124));
  // Here the exponent is the byte less 129, not less 127, so 0xFC decodes to half of what 0xFB
  // gives.
  EXPECT_EQ(DecodeFloat24({0xFC, 0, 0}), std::ldexp(1.0, 123));
  EXPECT_EQ(DecodeFloat24({0x00, 0x12, 0x34}), 0.0);
  EXPECT_NEAR(DecodeFloat24({0xFF, 0xFF, 0xFF}), -1.7014e38, 1e34);
}
