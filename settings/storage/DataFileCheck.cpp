#include "DataFileCheck.h"

#include <algorithm>

#include "AddressMap.h"
#include "SettingsFields.h"
#include "SettingsImage.h"
#include "StorageLayout.h"

namespace {

std::string Bytes(std::size_t size) { return std::to_string(size) + (size == 1 ? " byte" : " bytes"); }

bool IsSettingsSize(std::size_t size) {
  return size >= static_cast<std::size_t>(SettingsFileSize) && size <= static_cast<std::size_t>(SettingsImageSize);
}

}  // namespace

std::string SettingsFileSizeProblem(std::size_t size) {
  if (size == 0) return "the file is empty";
  if (size == static_cast<std::size_t>(StorageSize))
    return Bytes(size) + ": a storage file (.nkp), not a settings file";
  if (size < static_cast<std::size_t>(SettingsFileSize))
    return "truncated: " + Bytes(size) + ", a settings file holds " + Bytes(SettingsFileSize);
  if (!IsSettingsSize(size)) return Bytes(size) + ": not a settings file (it holds " + Bytes(SettingsFileSize) + ")";
  return {};
}

std::string StorageFileSizeProblem(std::size_t size) {
  if (size == 0) return "the file is empty";
  if (IsSettingsSize(size)) return Bytes(size) + ": a settings file (.krn), not a storage file";
  if (size < static_cast<std::size_t>(StorageSize))
    return "truncated: " + Bytes(size) + " of " + Bytes(StorageSize) + " (a read-out that stopped part-way?)";
  if (size > static_cast<std::size_t>(StorageSize))
    return Bytes(size) + ": not a storage file (it holds " + Bytes(StorageSize) + ")";
  return {};
}

bool AllBytesErased(std::span<const uint8_t> bytes) {
  return !bytes.empty() && std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0xFF; });
}

std::vector<SettingsDamageFinding> FindSettingsDamage(std::span<const uint8_t> image) {
  using Kind = SettingsDamageFinding::Kind;
  std::vector<SettingsDamageFinding> damage;
  if (AllBytesErased(image)) {
    damage.push_back({Kind::Erased, 0, {}, 0, 0});
    return damage;
  }
  static const std::vector<SettingsFieldInstance> fields = ExpandSettingsFields();
  for (const SettingsFieldInstance& f : fields) {
    if (f.field->type != FieldType::Text || static_cast<std::size_t>(f.address) >= image.size()) continue;
    const uint8_t length = image[static_cast<std::size_t>(f.address)];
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
      case Kind::Erased: texts.push_back("every byte is 0xFF: erased settings memory"); break;
      case Kind::TextLength:
        texts.push_back("settings " + std::to_string(d.address) + " (" + d.name + "): length byte " +
                        std::to_string(d.found) + " beyond its slot of " + std::to_string(d.limit) + " characters");
        break;
      case Kind::ModeCount:
        texts.push_back("settings " + std::to_string(d.address) + " (mode count): " + std::to_string(d.found) +
                        " above the " + std::to_string(d.limit) + " records of the capacity table");
        break;
    }
  }
  return texts;
}

int32_t CapacityRowsInUse(std::span<const uint8_t> image) {
  if (static_cast<std::size_t>(ModeCountAddr) >= image.size()) return 0;
  return std::min<int32_t>(image[static_cast<std::size_t>(ModeCountAddr)], CapacityRecordCount);
}
