#include "SettingsDecode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "AddressMap.h"
#include "Float24.h"
#include "SettingsFields.h"
#include "SettingsImage.h"

namespace {

const SettingsFieldInstance& FieldAt(const std::vector<SettingsFieldInstance>& fields, int32_t address) {
  for (const auto& f : fields)
    if (f.address == address && !f.field->alias) return f;
  throw std::logic_error("no field at " + std::to_string(address));
}

class SettingsDecodeTest : public ::testing::Test {
 protected:
  std::vector<SettingsFieldInstance> fields = ExpandSettingsFields();
  std::vector<uint8_t> image = std::vector<uint8_t>(SettingsFileSize, 0);
};

TEST_F(SettingsDecodeTest, RendersEachKindOfField) {
  image[2894] = 0x81, image[2895] = 0x20;              // 5.0 V
  image[2939] = 255;                                   // telescopic boom
  image[3840] = 7;                                     // averaging
  const uint8_t text[] = {4, 0xCA, 0xC0, 0xCC, 0xC5};  // "КАМЕ" in Windows-1251
  std::copy(std::begin(text), std::end(text), image.begin() + 3043);
  image[3048] = 9;  // length byte above the maximum of 4
  struct Case {
    int32_t address;
    const char* value;
    const char* hex;
  };
  const Case cases[] = {
      {2894, "5 V", "81 20 00"},
      {2939, "on (255)", "FF"},
      {2940, "off", "00"},
      {3840, "7", "07"},
      {3043, "\"КАМЕ\"", "04 CA C0 CC C5"},
      {3048, "(empty; length byte 9)", "09 00 00 00 00"},
      {3033, "(empty; length byte 0)", "00"},
  };
  for (const Case& c : cases) {
    const auto& f = FieldAt(fields, c.address);
    EXPECT_EQ(FieldValueText(f, image), c.value) << f.name;
    EXPECT_EQ(FieldBytesHex(f, image), c.hex) << f.name;
  }
  const std::vector<uint8_t> shortFile(2895, 0);  // ends inside the reference voltage
  EXPECT_EQ(FieldValueText(FieldAt(fields, 2894), shortFile), "(not in file)");
}

// A Float24 reads as the shortest decimal that encodes to its bytes, scaled
// and in the unit the windows show.
TEST_F(SettingsDecodeTest, NumbersReadAsTheShortestDecimalOfTheirBytes) {
  struct Case {
    int32_t address;
    long double stored;
    const char* value;
  } cases[] = {
      {2897, 0.3L, "0.3 V"},  // decodes to 0.2999954
      {3000, 2.4L, "2.4 t"},  // decodes to 2.399963
      {2894, 20, "20 V"},    {2900, -0.00125L, "-0.00125 V"}, {2903, 1e30L, "1e+30 V"},
      {2906, 0, "0 V"},      {4387, 37.5, "7.5 m/s"},  // the wind speed is stored five times over
      {4384, 50, "10 m/s"},
  };
  for (const Case& c : cases) {
    uint8_t bytes[3];
    ExtToFloat24(c.stored, bytes);
    std::copy(std::begin(bytes), std::end(bytes), image.begin() + c.address);
    EXPECT_EQ(FieldValueText(FieldAt(fields, c.address), image), c.value) << c.address;
  }
}

TEST_F(SettingsDecodeTest, DiffReportsChangedFieldsAndUnmappedRuns) {
  std::vector<uint8_t> other = image;
  other[2896] = 1;  // last byte of the reference voltage
  other[CapacityRecordAddr(3, CapacityRecord::ModeNumber)] = 5;
  other[2930] = other[2931] = 1;       // an unmapped run
  other[2933] = 1;                     // and another
  other.resize(SettingsImageSize, 0);  // a longer image: 4938..4945 exist in one only
  const auto diff = DiffSettingsImages(fields, image, other);
  ASSERT_EQ(diff.size(), 5u);
  EXPECT_EQ(diff[0].field->name, "capacity record 3: mode number");
  EXPECT_EQ(diff[1].field->name, "reference voltage");
  EXPECT_EQ(diff[1].address, 2894);
  EXPECT_EQ(diff[2].field, nullptr);
  EXPECT_EQ(diff[2].address, 2930);
  EXPECT_EQ(diff[2].size, 2);
  EXPECT_EQ(diff[3].address, 2933);
  EXPECT_EQ(diff[3].size, 1);
  EXPECT_EQ(diff[4].field, nullptr);
  EXPECT_EQ(diff[4].address, SettingsFileSize);
  EXPECT_EQ(diff[4].size, SettingsImageSize - SettingsFileSize);
  EXPECT_TRUE(DiffSettingsImages(fields, image, image).empty());
}

}  // namespace
