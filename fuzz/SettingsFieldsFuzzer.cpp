// A crane settings file's bytes of any content and length: every mapped
// field, aliases included, decodes to text and hex, and the comparison with
// an image of zeros runs through them all.
#include <span>

#include "FuzzCheck.h"
#include "SettingsDecode.h"
#include "SettingsImage.h"

namespace {

void DecodeEverything(const uint8_t* data, std::size_t size) {
  static const auto fields = ExpandSettingsFields(true);
  const std::span<const uint8_t> file(data, size);
  for (const auto& field : fields) {
    FUZZ_CHECK(!FieldValueText(field, file).empty());
    FieldBytesHex(field, file);
  }
  static const auto comparedFields = ExpandSettingsFields();
  static const std::vector<uint8_t> zeros(SettingsImageSize, 0);
  DiffSettingsImages(comparedFields, file, zeros);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  DecodeEverything(data, size);
  return 0;
}
