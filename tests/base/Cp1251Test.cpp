#include "Cp1251.h"

#include <gtest/gtest.h>

TEST(Cp1251, RoundTripsRussianAndSigns) {
  const std::string utf8 = "Рег.№: ЖДИТЕ ! ёЁ °";
  const std::string bytes = Utf8ToCp1251(utf8);
  EXPECT_EQ(bytes.size(), 19u);  // one byte a character
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xD0);  // Р
  EXPECT_EQ(static_cast<unsigned char>(bytes[4]), 0xB9);  // №
  EXPECT_EQ(static_cast<unsigned char>(bytes[18]), 0xB0); // °
  EXPECT_EQ(Cp1251ToUtf8(bytes), utf8);
}

TEST(Cp1251, EveryByteDecodesAndMostRoundTrip) {
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    const std::string back = Utf8ToCp1251(Cp1251ToUtf8(one));
    if (b == 0x98) EXPECT_EQ(back, "?");
    else EXPECT_EQ(back, one) << b;
  }
}

TEST(Cp1251, UnknownCharacterBecomesQuestionMark) {
  EXPECT_EQ(Utf8ToCp1251("日"), "?");
}
