/*
 * Judges settings and storage files by their size, and looks inside a settings image for damage.
 * Each size check returns the first reason that applies, or an empty string when the size fits.
 * FindSettingsDamage collects the findings as numbers and SettingsDamage words those same
 * findings, so the two agree. Image bytes are read only after a test against the image's size, so
 * a shorter image is accepted.
 */
#include "DataFileCheck.h"

#include <algorithm>

#include "AddressMap.h"
#include "RecorderMemory.h"
#include "SettingsFields.h"
#include "SettingsImage.h"
#include "Translate.h"

namespace {

std::string Bytes(std::size_t size) { return Translate("DataFileCheck", "%n byte(s)", nullptr, CountOf(size)); }

bool IsSettingsSize(std::size_t size) {
  return size >= static_cast<std::size_t>(SettingsFileSize) && size <= static_cast<std::size_t>(SettingsImageSize);
}

}  // namespace

std::string SettingsFileSizeProblem(std::size_t size) {
  if (size == 0) return Translate("DataFileCheck", "the file is empty");
  // Tested before the general size checks, so that a storage file is named as such and not just
  // called too long.
  if (size == static_cast<std::size_t>(StorageSize))
    return FillIn(Translate("DataFileCheck", "%1: a storage file (.nkp), not a settings file"), {Bytes(size)});
  if (size < static_cast<std::size_t>(SettingsFileSize))
    return FillIn(Translate("DataFileCheck", "truncated: %1, a settings file holds %2"),
                  {Bytes(size), Bytes(SettingsFileSize)});
  if (!IsSettingsSize(size))
    return FillIn(Translate("DataFileCheck", "%1: not a settings file (it holds %2)"),
                  {Bytes(size), Bytes(SettingsFileSize)});
  return {};
}

std::string StorageFileSizeProblem(std::size_t size) {
  if (size == 0) return Translate("DataFileCheck", "the file is empty");
  // A settings file is also shorter than a storage file, so this test has to come before the
  // truncation test, which would otherwise report a broken read-out.
  if (IsSettingsSize(size))
    return FillIn(Translate("DataFileCheck", "%1: a settings file (.krn), not a storage file"), {Bytes(size)});
  if (size < static_cast<std::size_t>(StorageSize))
    return FillIn(Translate("DataFileCheck", "truncated: %1 of %2 (a read-out that stopped part-way?)"),
                  {Bytes(size), Bytes(StorageSize)});
  if (size > static_cast<std::size_t>(StorageSize))
    return FillIn(Translate("DataFileCheck", "%1: not a storage file (it holds %2)"),
                  {Bytes(size), Bytes(StorageSize)});
  return {};
}

bool AllBytesErased(std::span<const uint8_t> bytes) {
  // all_of returns true for an empty range, hence the separate test for emptiness.
  return !bytes.empty() && std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0xFF; });
}

std::vector<SettingsDamageFinding> FindSettingsDamage(std::span<const uint8_t> image) {
  using Kind = SettingsDamageFinding::Kind;
  std::vector<SettingsDamageFinding> damage;
  if (AllBytesErased(image)) {
    damage.push_back({Kind::Erased, 0, {}, 0, 0});
    return damage;
  }
  // Expanded on the first call and reused by later ones; the field list does not depend on the
  // image.
  static const std::vector<SettingsFieldInstance> fields = ExpandSettingsFields();
  for (const SettingsFieldInstance& f : fields) {
    // Texts whose length byte lies past the end of a short image are passed over, not reported as
    // damage.
    if (f.field->type != FieldType::Text || static_cast<std::size_t>(f.address) >= image.size()) continue;
    const uint8_t length = image[static_cast<std::size_t>(f.address)];
    // A length equal to the slot is still valid: with a maxLength of 10, a byte of 10 passes and
    // 11 becomes a finding.
    if (length > f.field->maxLength)
      damage.push_back({Kind::TextLength, f.address, f.name, length, f.field->maxLength});
  }
  if (static_cast<std::size_t>(ModeCountAddr) < image.size() &&
      image[static_cast<std::size_t>(ModeCountAddr)] > CapacityRecordCount) {
    damage.push_back(
        {Kind::ModeCount, ModeCountAddr, {}, image[static_cast<std::size_t>(ModeCountAddr)], CapacityRecordCount});
  }
  return damage;
}

std::vector<std::string> SettingsDamage(std::span<const uint8_t> image) {
  using Kind = SettingsDamageFinding::Kind;
  std::vector<std::string> texts;
  for (const SettingsDamageFinding& d : FindSettingsDamage(image)) {
    switch (d.kind) {
      case Kind::Erased:
        texts.push_back(Translate("DataFileCheck", "every byte is 0xFF: erased settings memory"));
        break;
      case Kind::TextLength:
        texts.push_back(
            FillIn(Translate("DataFileCheck", "settings %1 (%2): length byte %3 beyond its slot of %4 characters"),
                   {std::to_string(d.address), d.name, std::to_string(d.found), std::to_string(d.limit)}));
        break;
      case Kind::ModeCount:
        texts.push_back(FillIn(
            Translate("DataFileCheck", "settings %1 (mode count): %2 above the %3 records of the capacity table"),
            {std::to_string(d.address), std::to_string(d.found), std::to_string(d.limit)}));
        break;
    }
  }
  return texts;
}

int32_t CapacityRowsInUse(std::span<const uint8_t> image) {
  if (static_cast<std::size_t>(ModeCountAddr) >= image.size()) return 0;
  // The count is capped, not rejected: a byte of 150 gives 100, so rows counted by the result stay
  // within the table.
  return std::min<int32_t>(image[static_cast<std::size_t>(ModeCountAddr)], CapacityRecordCount);
}
