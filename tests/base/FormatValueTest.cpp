#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <locale>
#include <string>

#include "FormatValue.h"

namespace {

struct Case {
  const char* pattern;
  Extended x;
  const char* expected;
};

// Every pattern the dialogs use, with the cases that tell the rules apart.
const Case kCases[] = {
    // Examples of the controls' contract.
    {"#0.0 м/с", 2.25L, "2.3 м/с"},
    {"#.00", 0, ".00"},
    {"##0.0°", 45, "45.0°"},
    {"#####0.00 V", 2.5L, "2.50 V"},
    {"#####0.00 ", 0, "0.00 "},
    // A leading 0 only where the pattern has a '0' before the point.
    {"#.00", 0.5L, ".50"},
    {"#0.00", 0.5L, "0.50"},
    {"#.00", 0.004L, ".00"},
    {"#.00", 0.999L, "1.00"},
    // The minus sign comes first, in front of literal text before the digits.
    {" #0.00°", -1.5L, "- 1.50°"},
    {"   ##0.00 V", -0.5L, "-   0.50 V"},
    {"  #0.00 T", -3.14159L, "-  3.14 T"},
    {"#####0.00 м", -12.5L, "-12.50 м"},
    // No sign for a number that rounds to zero, nor for negative zero.
    {"#####0.00", -0.004L, "0.00"},
    {" #0.00", -0.001L, " 0.00"},
    {"#0", -0.4L, "0"},
    {"#####0.00 T", -0.0L, "0.00 T"},
    // A half rounds away from zero, also where the binary value lies below it.
    {"#0", 7.5L, "8"},
    {"#0", -0.5L, "-1"},
    {"#0 м/с", 0.5L, "1 м/с"},
    {"#####0 %", 78.75L, "79 %"},
    {"#####0.00", 2.675, "2.68"},
    {"#####0.00", 2.675L, "2.68"},
    {"#####0.00", -2.675, "-2.68"},
    {"#####0.00", 2.665, "2.67"},
    {"#####0.00", -0.005, "-0.01"},
    {"#####0.000", 1.0005L, "1.001"},
    {"#####0.00 m", 2.2449L, "2.24 m"},
    // Rounding that carries into a new integer digit.
    {"#####0.0°", 9.95L, "10.0°"},
    {"#0.0 м/с", 99.96L, "100.0 м/с"},
    {" #0.00°", -9.999L, "- 10.00°"},
    // All integer digits, however many places the pattern has.
    {"#0", 123456789, "123456789"},
    {"#####0.00 м/с", 1234567.891L, "1234567.89 м/с"},
    {"#####0.00", 123456789012345678.0L, "123456789012345678.00"},
    {"#0.00", 1e20L, "100000000000000000000.00"},
    {"#####0.00 V", -1e20L, "-100000000000000000000.00 V"},
    // Doubles so large that their shortest form has fewer decimals than shown.
    {"#####0.00", 968347580614696.25, "968347580614696.25"},
    {"#####0.00", 562949953421312.125, "562949953421312.13"},
    {"#####0.00", -562949953421312.375, "-562949953421312.38"},
    // Numbers nothing else renders.
    {"#####0.00", std::numeric_limits<Extended>::infinity(), "INF"},
    {"#####0.00", -std::numeric_limits<Extended>::infinity(), "-INF"},
    {"#####0.00", std::numeric_limits<Extended>::quiet_NaN(), "NAN"},
};

TEST(FormatValue, RendersEveryRuleOverTheSystemPatterns) {
  for (const Case& c : kCases) {
    EXPECT_EQ(FormatValue(c.pattern, c.x), c.expected) << "pattern \"" << c.pattern << "\", x " << c.x;
  }
}

// A decimal separator of ',' in both the C and the C++ locale.
struct CommaPoint : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST(FormatValue, KeepsThePointUnderACommaLocale) {
  const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
  const std::string cBefore = std::setlocale(LC_ALL, nullptr);
  bool cComma = false;
  for (const char* name : {"ru_RU.UTF-8", "de_DE.UTF-8", "ru_RU", "de_DE"}) {
    if (std::setlocale(LC_ALL, name) != nullptr) {
      cComma = true;
      break;
    }
  }
  EXPECT_EQ(FormatValue("#####0.00 V", 2.5L), "2.50 V");
  EXPECT_EQ(FormatValue(" #0.00°", -1.5L), "- 1.50°");
  EXPECT_EQ(FormatValue("#.00", 0.25L), ".25");
  std::setlocale(LC_ALL, cBefore.c_str());
  std::locale::global(before);
  if (!cComma) GTEST_LOG_(INFO) << "no comma C locale installed; checked the C++ locale only";
}

}  // namespace
