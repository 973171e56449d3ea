/*
 * Checks how the global settings image is read and written, and when its two flags, dirty and
 * changed, move. Most tests write through one accessor, compare the raw bytes and read back
 * through another, which pins the layout: three-byte numbers, texts behind a length byte,
 * little-endian words. Writing a value, a flag or a text raises both flags; reads and the raw
 * helpers leave them alone. A call that is refused must throw before it changes a byte or a flag.
 * Since the image and flags are globals, they are cleared around each test, and again between a
 * preparing write and the call being checked.
 */
#include "SettingsImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AddressMap.h"
#include "Errors.h"
#include "SettingsFields.h"

namespace {

class SettingsImageTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(0); }
  void TearDown() override { Reset(0); }
  // The fill byte is a parameter because one test needs an image of 0xFF bytes; the flags are
  // cleared whatever the fill.
  static void Reset(uint8_t fill) {
    SettingsImage.fill(fill);
    SettingsDirty = SettingsChanged = false;
  }
  // Copies the bytes out with no range check of its own, so callers must keep addr + count within
  // the image.
  static std::vector<uint8_t> Bytes(int32_t addr, int32_t count) {
    return {SettingsImage.begin() + addr, SettingsImage.begin() + addr + count};
  }
  static void ExpectFlags(bool dirty, bool changed) {
    EXPECT_EQ(SettingsDirty, dirty);
    EXPECT_EQ(SettingsChanged, changed);
  }
};

// The address is base plus offset, and the stride has no part in it: 514 + 15 is 529 with a stride
// of 18, and 514 + 6 is 520 with a stride of 1000. A sum beyond INT32_MAX throws and does not wrap
// to a negative address.
TEST_F(SettingsImageTest, SettingsAddrIgnoresTheRecordSize) {
  struct Case {
    int32_t base, stride, offset, address;
  };
  const Case cases[] = {{4393, 54, 9, 4402}, {514, 18, 15, 529}, {4096, 9, 0, 4096},
                        {4285, 6, 3, 4288},  {2970, 3, 0, 2970}, {514, 1000, 6, 520}};
  for (const Case& c : cases) EXPECT_EQ(SettingsAddr(c.base, c.stride, c.offset), c.address);
  EXPECT_THROW(SettingsAddr(INT32_MAX, 3, 1), RangeError);
}

TEST_F(SettingsImageTest, SetValueStoresFloat24AndMarksTheChange) {
  SetValue(2894, 5.0L);
  // The range starts one byte early and ends one byte late, to show that the neighbours stay zero.
  // In the value, 0x81 stands for a scale of 4 and 0x20 adds a quarter: 4 x 1.25 = 5.
  EXPECT_EQ(Bytes(2893, 5), (std::vector<uint8_t>{0x00, 0x81, 0x20, 0x00, 0x00}));
  ExpectFlags(true, true);
  EXPECT_EQ(GetValue(2894), 5.0L);
  SetValue(MaxFloat24Address, -2.5L);  // the last Float24 that fits
  // Bytes 4943 to 4945 are the last three of the image. The top bit of the second byte is the
  // sign: 0xA0 is 0x80 for minus and 0x20 for the quarter, so 2 x 1.25 becomes -2.5.
  EXPECT_EQ(Bytes(4943, 3), (std::vector<uint8_t>{0x80, 0xA0, 0x00}));
}

TEST_F(SettingsImageTest, ReadingChangesNoFlag) {
  // Stored directly in the array, since SetValue would raise the flags this test needs clear.
  SettingsImage[2894] = 0x81;
  EXPECT_EQ(GetValue(2894), 4.0L);
  EXPECT_EQ(GetText(3033, 4), "");
  ExpectFlags(false, false);
}

// The numbers take bytes 2937 to 2939 and 2941 to 2943, so the flag at 2940 has one directly on
// each side. A write wider than one byte would damage one of them.
TEST_F(SettingsImageTest, SetFlagTouchesOneByte) {
  SetValue(2937, 1.5L);
  SetValue(2941, 3.3L);
  SettingsDirty = SettingsChanged = false;
  SetFlag(2940, 255);
  EXPECT_EQ(SettingsImage[2940], 255);
  EXPECT_EQ(GetValue(2937), 1.5L);
  // Compared as bytes because 3.3 has no exact Float24 form and would not read back equal to 3.3L;
  // 1.5 above is exact.
  EXPECT_EQ(Bytes(2941, 3), (std::vector<uint8_t>{0x80, 0x53, 0x33}));
  ExpectFlags(true, true);
}

// A slot with a maximum of 4 takes five bytes, 3033 to 3037, so the marker at 3038 must survive.
// Writing cuts a long text to the maximum, but reading does not: a stored length above the
// caller's maximum, or a negative maximum, gives an empty text.
TEST_F(SettingsImageTest, SetTextCutsToMaxLenAndGetTextRespectsIt) {
  const std::string sixLetters = "\xCA\xC0\xCC\xC5\xDF\xDF";  // six Cyrillic letters, Windows-1251
  SettingsImage[3038] = 0x77;                                 // first byte of the next slot
  SetText(3033, sixLetters, 4);
  EXPECT_EQ(Bytes(3033, 6), (std::vector<uint8_t>{4, 0xCA, 0xC0, 0xCC, 0xC5, 0x77}));
  ExpectFlags(true, true);
  EXPECT_EQ(GetText(3033, 4), sixLetters.substr(0, 4));
  EXPECT_EQ(GetText(3033, 5), sixLetters.substr(0, 4));
  EXPECT_EQ(GetText(3033, 3), "") << "a stored text longer than the caller's maximum reads empty";
  EXPECT_EQ(GetText(3033, -1), "");
}

// The length byte alone decides what is read: 0 hides the letters still stored behind it, and 2
// reads "XY" out of X Y C D. Writing an empty text counts as a change like any other.
TEST_F(SettingsImageTest, EmptyTextStoresOnlyTheLengthByte) {
  SetText(3033, "ABCD", 4);
  SettingsDirty = SettingsChanged = false;
  SetText(3033, "", 4);
  EXPECT_EQ(Bytes(3033, 5), (std::vector<uint8_t>{0, 'A', 'B', 'C', 'D'}));
  ExpectFlags(true, true);
  EXPECT_EQ(GetText(3033, 4), "");
  SetText(3033, "XY", 4);  // a shorter text leaves the old tail in place
  EXPECT_EQ(Bytes(3033, 5), (std::vector<uint8_t>{2, 'X', 'Y', 'C', 'D'}));
  EXPECT_EQ(GetText(3033, 4), "XY");
}

// A length byte of 0xFF means 255, which is above the maximum of the text fields, so they read
// empty. With a maximum of 255, as in the last check, the same byte is a valid length and 255
// bytes come back.
TEST_F(SettingsImageTest, ErasedImageReadsExtremeNumbersAndEmptyTexts) {
  Reset(0xFF);
  for (const SettingsFieldInstance& f : ExpandSettingsFields()) {
    SCOPED_TRACE(f.name);
    switch (f.field->type) {
      case FieldType::Float24: EXPECT_NEAR(static_cast<double>(GetValue(f.address)), -1.7014e38, 1e34); break;
      case FieldType::Text: EXPECT_EQ(GetText(f.address, f.field->maxLength), ""); break;
      default: EXPECT_EQ(ImageByte(f.address), 255); break;
    }
  }
  EXPECT_EQ(GetText(ModeNamesAddr, 255), std::string(255, '\xFF'));
}

// An address outside the image stops the operation before any byte or flag
// changes, even when part of the range would fit.
TEST_F(SettingsImageTest, OutOfRangeThrowsAndChangesNothing) {
  // The length 5 is within the maximum of 10 passed below, so only the check against the end of
  // the image can stop that read.
  SettingsImage[4945] = 5;  // a text length that runs past the end
  const std::string big(300, 'x');
  // Several ranges miss by a single byte: a number at 4944, a long word at 4943 and "abcd" with
  // its length byte at 4942 would each need byte 4946. The text of 300 letters fits the image, but
  // its length does not fit one byte.
  const std::vector<std::pair<const char*, std::function<void()>>> ops = {
      {"GetValue(-1)", [] { GetValue(-1); }},
      {"GetValue(4944)", [] { GetValue(4944); }},
      {"SetValue(4944)", [] { SetValue(4944, 1.0L); }},
      {"SetValue(-2)", [] { SetValue(-2, 1.0L); }},
      {"SetFlag(4946)", [] { SetFlag(4946, 1); }},
      {"SetFlag(-1)", [] { SetFlag(-1, 1); }},
      {"SetText past the end", [] { SetText(4942, "abcd", 4); }},
      {"SetText longer than 255", [&] { SetText(100, big, 300); }},
      {"SetText negative maximum", [] { SetText(100, "abc", -1); }},
      {"GetText(4946)", [] { GetText(4946, 4); }},
      {"GetText running past the end", [] { GetText(4945, 10); }},
      {"ImageWord(4945)", [] { ImageWord(4945); }},
      {"SetImageLong(4943)", [] { SetImageLong(4943, 0xFFFFFFFF); }},
      {"CopyToImage(4940, 8)",
       [] {
         const uint8_t block[8] = {1, 1, 1, 1, 1, 1, 1, 1};
         CopyToImage(4940, block, 8);
       }},
  };
  // A full copy, taken after the length byte is planted, so each comparison covers the whole
  // image.
  const auto before = SettingsImage;
  for (const auto& [what, op] : ops) {
    SCOPED_TRACE(what);
    EXPECT_THROW(op(), RangeError);
    EXPECT_TRUE(SettingsImage == before);
    ExpectFlags(false, false);
  }
}

// The number is encoded before anything is stored, so a value too large for the format leaves the
// bytes of the earlier 5.0 in place.
TEST_F(SettingsImageTest, EncoderOverflowChangesNothing) {
  SetValue(2894, 5.0L);
  SettingsDirty = SettingsChanged = false;
  const auto before = SettingsImage;
  EXPECT_THROW(SetValue(2894, 1e39L), FloatError);
  EXPECT_TRUE(SettingsImage == before);
  ExpectFlags(false, false);
}

TEST_F(SettingsImageTest, RawHelpersAreLittleEndianAndLeaveTheFlags) {
  SetImageWord(100, 0x1234);
  SetImageLong(200, 0xA1B2C3D4);
  SetImageByte(AveragingAddr, 7);
  const uint8_t f24[3] = {0x81, 0x20, 0x00};
  SetImageFloat24(300, f24);
  EXPECT_EQ(Bytes(100, 2), (std::vector<uint8_t>{0x34, 0x12}));
  EXPECT_EQ(Bytes(200, 4), (std::vector<uint8_t>{0xD4, 0xC3, 0xB2, 0xA1}));
  EXPECT_EQ(ImageWord(100), 0x1234);
  EXPECT_EQ(ImageLong(200), 0xA1B2C3D4u);
  EXPECT_EQ(ImageByte(AveragingAddr), 7);
  EXPECT_EQ(GetValue(300), 5.0L);
  uint8_t block[8];
  CopyFromImage(4938, block, 8);  // the last whole block of the image
  ExpectFlags(false, false);
  // 4938 + 8 is 4946, exactly the image size, so the range fits; one byte further on it does not.
  // A negative count is refused even at address 0.
  EXPECT_TRUE(IsImageRange(4938, 8));
  EXPECT_FALSE(IsImageRange(4939, 8));
  EXPECT_FALSE(IsImageRange(0, -1));
}

}  // namespace
