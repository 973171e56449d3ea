// The date-time double: days since 30 December 1899 with the time as fraction.
#include <gtest/gtest.h>

#include "DateTime.h"

namespace {

// Checks the conversion between calendar fields and the date-time double in both directions, then
// the rounding and the validity test that go with it. Each sample is encoded and compared with its
// value, and the value is decoded and compared with the fields, so an error that cancels out in a
// round trip still shows. Weekdays count from Monday as 1 to Sunday as 7.
struct Sample {
  int year, month, day, hour, minute, second, millisecond;
  double value;
  int dayOfWeek;
};

// In the third sample 29 December is day -1 and 6:00 adds a quarter, so the sum is -0.75 in plain
// arithmetic, yet the stored form is -1.25: the fraction's size is the time of day whatever the
// sign.
const Sample kSamples[] = {
    {1899, 12, 30, 0, 0, 0, 0, 0.0, 6},
    {1900, 1, 1, 0, 0, 0, 0, 2.0, 1},
    {1899, 12, 29, 6, 0, 0, 0, -1.25, 5},  // before the epoch the fraction still counts forwards
    {2000, 2, 29, 12, 0, 0, 0, 36585.5, 2},
    {2026, 12, 21, 10, 57, 30, 0, 46377 + (10 * 3600 + 57 * 60 + 30) / 86400.0, 1},
    {2026, 12, 27, 23, 59, 59, 999, 46383 + 86399.999 / 86400.0, 7},
};

TEST(DateTimeTest, EncodesAndDecodesTheSamples) {
  for (const auto& s : kSamples) {
    SCOPED_TRACE(s.value);
    EXPECT_DOUBLE_EQ(EncodeDateTime(s.year, s.month, s.day, s.hour, s.minute, s.second, s.millisecond), s.value);
    const DateTimeParts p = DecodeDateTime(s.value);
    EXPECT_EQ(p.year, s.year);
    EXPECT_EQ(p.month, s.month);
    EXPECT_EQ(p.day, s.day);
    EXPECT_EQ(p.hour, s.hour);
    EXPECT_EQ(p.minute, s.minute);
    EXPECT_EQ(p.second, s.second);
    EXPECT_EQ(p.millisecond, s.millisecond);
    EXPECT_EQ(DayOfWeek(s.value), s.dayOfWeek);
  }
}

TEST(DateTimeTest, DecodingRoundsToTheMillisecond) {
  // Just below midnight by less than half a millisecond: the next day.
  const DateTimeParts p = DecodeDateTime(46377.0 - 1e-9);
  EXPECT_EQ(p.day, 21);
  EXPECT_EQ(p.hour, 0);
  // This overload fills six separate integers and has no place for milliseconds.
  int y, mo, d, h, mi, s;
  DecodeDateTime(EncodeDateTime(2026, 12, 21, 10, 57, 30), y, mo, d, h, mi, s);
  EXPECT_EQ(std::vector<int>({y, mo, d, h, mi, s}), std::vector<int>({2026, 12, 21, 10, 57, 30}));
}

TEST(DateTimeTest, Validity) {
  EXPECT_TRUE(IsValidDateTime(2026, 12, 21, 10, 57, 30));
  EXPECT_TRUE(IsValidDateTime(2024, 2, 29, 23, 59, 59));
  // February 29 follows the full Gregorian rule: 2023 is no leap year, 1900 is a century not
  // divisible by 400, and 2000 is divisible by 400.
  EXPECT_FALSE(IsValidDateTime(2023, 2, 29, 0, 0, 0));
  EXPECT_FALSE(IsValidDateTime(1900, 2, 29, 0, 0, 0));
  EXPECT_TRUE(IsValidDateTime(2000, 2, 29, 0, 0, 0));
  EXPECT_FALSE(IsValidDateTime(2026, 4, 31, 0, 0, 0));
  EXPECT_FALSE(IsValidDateTime(2026, 13, 1, 0, 0, 0));
  EXPECT_FALSE(IsValidDateTime(2026, 0, 1, 0, 0, 0));
  EXPECT_FALSE(IsValidDateTime(2026, 1, 0, 0, 0, 0));
  EXPECT_FALSE(IsValidDateTime(2026, 1, 1, 24, 0, 0));
  EXPECT_FALSE(IsValidDateTime(2026, 1, 1, 0, 60, 0));
  EXPECT_FALSE(IsValidDateTime(2026, 1, 1, 0, 0, 60));
  EXPECT_FALSE(IsValidDateTime(0, 1, 1, 0, 0, 0));
}

}  // namespace
