/*
 * Checks the conversion between UTF-8 and code page 1251 in both directions. The expected values
 * come from the table and from Utf8Of, a separate small encoder, so a mistake that cancels out in
 * a round trip still shows.
 */
#include "Cp1251.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The code page's upper half, byte 0x80 + k to code point, from the code
// page's published table (0x98 is undefined and decodes to U+FFFD).
constexpr std::array<char32_t, 128> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

// Covers one to three bytes, enough for the table, whose largest entry is U+FFFD. The sign U+2116
// becomes E2 84 96.
std::string Utf8Of(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

}  // namespace

TEST(Cp1251, RoundTripsRussianAndSigns) {
  const std::string utf8 = "Рег.№: ЖДИТЕ ! ёЁ °";
  const std::string bytes = Utf8ToCp1251(utf8);
  EXPECT_EQ(bytes.size(), 19u);                            // one byte a character
  // char may be signed, and 0xD0 would then compare as -48 without the cast.
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xD0);   // Р
  EXPECT_EQ(static_cast<unsigned char>(bytes[4]), 0xB9);   // №
  EXPECT_EQ(static_cast<unsigned char>(bytes[18]), 0xB0);  // °
  EXPECT_EQ(Cp1251ToUtf8(bytes), utf8);
}

TEST(Cp1251, EveryByteHasItsCodePointBothWays) {
  for (int b = 0; b < 256; ++b) {
    const char32_t c = b < 0x80 ? static_cast<char32_t>(b) : kUpperHalf[static_cast<std::size_t>(b - 0x80)];
    // The count and character form keeps byte 0 as a string of length one.
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(Cp1251ToUtf8(one), Utf8Of(c)) << "byte " << b;
    // Byte 0x98 decodes to U+FFFD, which has no byte to return to.
    if (b != 0x98) {
      EXPECT_EQ(Utf8ToCp1251(Utf8Of(c)), one) << "byte " << b;
    }
  }
}

// Feeds the converter its own output, and pins the one exception: 0x98 comes back as a question
// mark.
TEST(Cp1251, EveryByteDecodesAndMostRoundTrip) {
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    const std::string back = Utf8ToCp1251(Cp1251ToUtf8(one));
    if (b == 0x98) EXPECT_EQ(back, "?");
    else EXPECT_EQ(back, one) << b;
  }
}

// The character takes three UTF-8 bytes but must give a single question mark, not one for each
// byte.
TEST(Cp1251, UnknownCharacterBecomesQuestionMark) { EXPECT_EQ(Utf8ToCp1251("日"), "?"); }
