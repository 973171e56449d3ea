// A crane settings file (.krn) of any content and length: it loads into the
// image byte for byte (at most 4946 bytes, the rest of the image kept), the
// live values compute from it, and saving it again writes exactly image
// bytes 0..4937, with no temporary file left. (Its fields' texts:
// SettingsFieldsFuzzer.)
// The files are in memory (MemoryFiles), through the program's own load and
// save.
#include <algorithm>
#include <cmath>

#include "FuzzCheck.h"
#include "FuzzInteraction.h"
#include "LiveComputation.h"
#include "MemoryFiles.h"
#include "SettingsFiles.h"
#include "SettingsImage.h"
#include "SettingsView.h"

namespace {

constexpr uint8_t kBefore = 0x5A;

MemoryFiles& Memory() {
  static MemoryFiles files("/memory");
  UseFileSystem(&files);
  return files;
}

struct NoWindows final : TransferHooks {
  void SetRecordingCheckEnabled(bool) override {}
  void CloseWindowsForFileLoad() override {}
  std::string ProgramFolder() override { return Memory().Folder(); }
};

void CheckLoaded(const uint8_t* data, std::size_t size) {
  const std::size_t loaded = std::min<std::size_t>(size, SettingsImageSize);
  FUZZ_CHECK(std::equal(data, data + loaded, SettingsImage.begin()));
  FUZZ_CHECK(std::all_of(SettingsImage.begin() + loaded, SettingsImage.end(), [](uint8_t b) { return b == kBefore; }));
  FUZZ_CHECK(SettingsDirty && !SettingsChanged);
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
  MemoryFiles& files = Memory();
  const std::string path = files.Folder() + "/input.krn";
  const std::string savedPath = files.Folder() + "/saved.krn";
  files.files.clear();
  files.files[path].assign(data, data + size);
  SettingsImage.fill(kBefore);
  SettingsDirty = false;
  SettingsChanged = true;
  ui.openPath = path;
  LoadSettingsFileCommand(windows);
  CheckLoaded(data, size);
  ComputeLive(data, size);

  ui.savePath = savedPath;
  SaveSettingsFileCommand(windows);
  FUZZ_CHECK(files.files.size() == 2);  // the input and the saved file: no temporary left
  const auto& saved = files.files[savedPath];
  FUZZ_CHECK(saved.size() == static_cast<std::size_t>(SettingsFileSize));
  FUZZ_CHECK(std::equal(saved.begin(), saved.end(), SettingsImage.begin()));
  FUZZ_CHECK(!SettingsChanged);
  return 0;
}
