// A crane settings file (.krn) of any content and length: it loads into the
// image byte for byte (at most 4946 bytes, the rest of the image kept), every
// mapped field decodes to text, the live values compute from it, and saving
// it again writes exactly image bytes 0..4937.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "FuzzCheck.h"
#include "FuzzInteraction.h"
#include "LiveComputation.h"
#include "SettingsDecode.h"
#include "SettingsFiles.h"
#include "SettingsImage.h"
#include "SettingsView.h"

namespace {

constexpr uint8_t kBefore = 0x5A;

struct NoWindows final : TransferHooks {
  void SetRecordingCheckEnabled(bool) override {}
  void CloseWindowsForFileLoad() override {}
  std::string ProgramFolder() override { return FuzzFolder(); }
};

std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void CheckLoaded(const uint8_t* data, std::size_t size) {
  const std::size_t loaded = std::min<std::size_t>(size, SettingsImageSize);
  FUZZ_CHECK(std::equal(data, data + loaded, SettingsImage.begin()));
  FUZZ_CHECK(std::all_of(SettingsImage.begin() + loaded, SettingsImage.end(), [](uint8_t b) { return b == kBefore; }));
  FUZZ_CHECK(SettingsDirty && !SettingsChanged);
}

void DecodeEverything(const uint8_t* data, std::size_t size) {
  static const auto fields = ExpandSettingsFields(true);
  const std::span<const uint8_t> file(data, size);
  for (const auto& field : fields) {
    FUZZ_CHECK(!FieldValueText(field, file).empty());
    FieldBytesHex(field, file);
  }
  const std::vector<uint8_t> zeros(SettingsImageSize, 0);
  DiffSettingsImages(ExpandSettingsFields(), file, zeros);
}

void ComputeLive(const uint8_t* data, std::size_t size) {
  LiveReadings readings;
  for (std::size_t k = 0; k < readings.adc.size() && 2 * k + 1 < size; ++k)
    readings.adc[k] = static_cast<uint16_t>(data[2 * k] | data[2 * k + 1] << 8);
  const LiveValues values = ComputeLiveValues(CurrentSettings(), readings, 1);
  FUZZ_CHECK(!(std::fabs(values.capacity) < 0.001L));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInteraction ui;
  NoWindows windows;
  const std::string path = FuzzFolder() + "/input.krn";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  SettingsImage.fill(kBefore);
  SettingsDirty = false;
  SettingsChanged = true;
  ui.openPath = path;
  LoadSettingsFileCommand(windows);
  CheckLoaded(data, size);
  DecodeEverything(data, size);
  ComputeLive(data, size);

  ui.savePath = FuzzFolder() + "/saved.krn";
  SaveSettingsFileCommand(windows);
  const auto saved = ReadAll(*ui.savePath);
  FUZZ_CHECK(saved.size() == static_cast<std::size_t>(SettingsFileSize));
  FUZZ_CHECK(std::equal(saved.begin(), saved.end(), SettingsImage.begin()));
  FUZZ_CHECK(!SettingsChanged);
  return 0;
}
