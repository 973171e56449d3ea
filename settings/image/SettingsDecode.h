#pragma once
// Decoding of settings fields from any run of image bytes (a settings file
// read into memory, the image itself) and the comparison of two such runs,
// for tools that show and compare settings files.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "SettingsFields.h"

// A Float24 divided by `divisor`, as the shortest decimal that encodes back
// (times `divisor`) to the same three bytes: "0.3", not "0.2999954".
std::string Float24Text(const uint8_t (&bytes)[3], int32_t divisor = 1);

// The value of `field` in `image` as UTF-8 text: a Float24 as Float24Text
// gives it, in the field's unit, a byte in decimal, a flag as "on (N)" / "off", a text
// in double quotes (converted from Windows-1251), or "(empty; length byte N)"
// when the length byte reads as empty. "(not in file)" when the bytes lie
// beyond the end of `image`.
std::string FieldValueText(const SettingsFieldInstance& field, std::span<const uint8_t> image);

// The field's bytes in hex ("81 20 00"); a text shows its length byte and
// the characters it counts (at most maxLength).
std::string FieldBytesHex(const SettingsFieldInstance& field, std::span<const uint8_t> image);

// One difference between two images: a mapped field whose bytes differ, or a
// run of unmapped bytes that differ (field == nullptr).
struct SettingsDifference {
  const SettingsFieldInstance* field;  // points into the vector given to DiffSettingsImages
  int32_t address;                     // first byte
  int32_t size;                        // bytes
};

// Differences between images a and b over 0..max(size a, size b) - 1; a byte
// present in one only counts as different. `fields` is ExpandSettingsFields().
std::vector<SettingsDifference> DiffSettingsImages(const std::vector<SettingsFieldInstance>& fields,
                                                   std::span<const uint8_t> a, std::span<const uint8_t> b);
