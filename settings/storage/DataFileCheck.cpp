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

std::vector<std::string> SettingsDamage(std::span<const uint8_t> image) {
  std::vector<std::string> damage;
  if (AllBytesErased(image)) {
    damage.push_back("every byte is 0xFF: erased settings memory");
    return damage;
  }
  for (const SettingsFieldInstance& f : ExpandSettingsFields()) {
    if (f.field->type != FieldType::Text || static_cast<std::size_t>(f.address) >= image.size()) continue;
    const uint8_t length = image[static_cast<std::size_t>(f.address)];
    if (length > f.field->maxLength) {
      damage.push_back("settings " + std::to_string(f.address) + " (" + f.name + "): length byte " +
                       std::to_string(length) + " beyond its slot of " + std::to_string(f.field->maxLength) +
                       " characters");
    }
  }
  if (static_cast<std::size_t>(ModeCountAddr) < image.size() &&
      image[static_cast<std::size_t>(ModeCountAddr)] > CapacityRecordCount) {
    damage.push_back("settings " + std::to_string(ModeCountAddr) + " (mode count): " +
                     std::to_string(image[static_cast<std::size_t>(ModeCountAddr)]) + " above the " +
                     std::to_string(CapacityRecordCount) + " records of the capacity table");
  }
  return damage;
}

int32_t CapacityRowsInUse(std::span<const uint8_t> image) {
  if (static_cast<std::size_t>(ModeCountAddr) >= image.size()) return 0;
  return std::min<int32_t>(image[static_cast<std::size_t>(ModeCountAddr)], CapacityRecordCount);
}
