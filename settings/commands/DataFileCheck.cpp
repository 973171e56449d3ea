/*
 * Decides whether bytes can be a settings or a storage file and reports the first or all reasons
 * against them as findings, without throwing or wording a message. The size checks need only a
 * byte count, so they can run before any content is at hand. The whole settings check runs the
 * size check first and looks for damage only when that passes. The damage search and the row count
 * also take images of other lengths, so they test each address against the image's end before
 * reading it.
 */
#include "DataFileCheck.h"

#include <algorithm>
#include <utility>

#include "AddressMap.h"
#include "RecorderMemory.h"
#include "SettingsFields.h"
#include "SettingsImage.h"

namespace {

constexpr auto SettingsSaved = static_cast<std::size_t>(SettingsFileSize);
constexpr auto SettingsLargest = static_cast<std::size_t>(SettingsImageSize);
constexpr auto StorageBytes = static_cast<std::size_t>(StorageSize);

bool IsSettingsSize(std::size_t size) { return size >= SettingsSaved && size <= SettingsLargest; }

FileFinding SizeFinding(FileFinding::Kind kind, FileFinding::File file, std::size_t size, std::size_t expected,
                        std::size_t largest) {
  FileFinding finding{kind, file};
  finding.size = size;
  finding.expected = expected;
  finding.largest = largest;
  return finding;
}

// The file kind stays at the constructor's default, Settings, as only settings content is
// examined.
FileFinding ContentFinding(FileFinding::Kind kind, int32_t address, std::string name, int32_t found, int32_t limit) {
  FileFinding finding{kind};
  finding.address = address;
  finding.name = std::move(name);
  finding.found = found;
  finding.limit = limit;
  return finding;
}

}  // namespace

std::optional<FileFinding> CheckSettingsFileSize(std::size_t size) {
  using Kind = FileFinding::Kind;
  const auto finding = [size](Kind kind) {
    return SizeFinding(kind, FileFinding::File::Settings, size, SettingsSaved, SettingsLargest);
  };
  if (size == 0) return finding(Kind::Empty);
  // Must precede the upper limit: 65536 bytes would otherwise be reported as TooLong, hiding that
  // the wrong kind of file was chosen.
  if (size == StorageBytes) return finding(Kind::StorageFile);
  if (size < SettingsSaved) return finding(Kind::Truncated);
  if (!IsSettingsSize(size)) return finding(Kind::TooLong);
  return std::nullopt;
}

std::optional<FileFinding> CheckStorageFileSize(std::size_t size) {
  using Kind = FileFinding::Kind;
  const auto finding = [size](Kind kind) {
    return SizeFinding(kind, FileFinding::File::Storage, size, StorageBytes, StorageBytes);
  };
  if (size == 0) return finding(Kind::Empty);
  // Tested before Truncated for the same reason: 4940 bytes are also fewer than 65536.
  if (IsSettingsSize(size)) return finding(Kind::SettingsFile);
  if (size < StorageBytes) return finding(Kind::Truncated);
  if (size > StorageBytes) return finding(Kind::TooLong);
  return std::nullopt;
}

bool AllBytesErased(std::span<const uint8_t> bytes) {
  // all_of holds for an empty range, hence the separate test.
  return !bytes.empty() && std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0xFF; });
}

std::vector<FileFinding> FindSettingsDamage(std::span<const uint8_t> image) {
  using Kind = FileFinding::Kind;
  std::vector<FileFinding> damage;
  // Stops here, since each 0xFF read as a length or count would add findings of its own: a count
  // of 255 exceeds 100.
  if (AllBytesErased(image)) {
    damage.push_back(FileFinding{Kind::Erased});
    return damage;
  }
  // Expanded on the first call that gets here and reused by later ones.
  static const std::vector<SettingsFieldInstance> fields = ExpandSettingsFields();
  for (const SettingsFieldInstance& f : fields) {
    if (f.field->type != FieldType::Text || static_cast<std::size_t>(f.address) >= image.size()) continue;
    const uint8_t length = image[static_cast<std::size_t>(f.address)];
    if (length > f.field->maxLength)
      damage.push_back(ContentFinding(Kind::TextLength, f.address, f.name, length, f.field->maxLength));
  }
  // A count of 100 passes, 101 is reported.
  if (static_cast<std::size_t>(ModeCountAddr) < image.size() &&
      image[static_cast<std::size_t>(ModeCountAddr)] > CapacityRecordCount) {
    damage.push_back(ContentFinding(Kind::ModeCount, ModeCountAddr, {}, image[static_cast<std::size_t>(ModeCountAddr)],
                                    CapacityRecordCount));
  }
  return damage;
}

std::optional<FileFinding> CheckSettingsFile(std::span<const uint8_t> bytes) {
  if (auto sizeFinding = CheckSettingsFileSize(bytes.size())) return sizeFinding;
  std::vector<FileFinding> damage = FindSettingsDamage(bytes);
  if (damage.empty()) return std::nullopt;
  return std::move(damage.front());
}

int32_t CapacityRowsInUse(std::span<const uint8_t> image) {
  if (static_cast<std::size_t>(ModeCountAddr) >= image.size()) return 0;
  // A damaged count is capped, not refused: 255 gives 100, so rows counted by it stay within the
  // table.
  return std::min<int32_t>(image[static_cast<std::size_t>(ModeCountAddr)], CapacityRecordCount);
}
