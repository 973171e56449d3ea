// The capacity table's cells as the user types them: any text either stores
// nothing and empties the cell, or stores the number it reads as and shows a
// text that reads back to the same cell when committed again. A mode cell
// keeps the low eight bits of its whole number.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "AddressMap.h"
#include "CapacityTable.h"
#include "FuzzCheck.h"
#include "SettingsImage.h"

namespace {

void CheckMode(int row, const std::string& typed, const std::string& shown) {
  const auto mode = ParseCapacityMode(typed);
  FUZZ_CHECK(shown.empty() == !mode.has_value());
  if (!mode) return;
  FUZZ_CHECK(ImageByte(CapacityCellAddr(row, 0)) == static_cast<uint8_t>(static_cast<uint64_t>(*mode) & 0xFF));
  FUZZ_CHECK(ParseCapacityMode(shown) == mode);
}

void CheckNumber(int column, int row, const std::string& shown) {
  const auto value = ParseCapacityNumber(shown);
  FUZZ_CHECK(value.has_value() && std::isfinite(*value));
  // What is shown, committed again, shows the same.
  FUZZ_CHECK(CommitCapacityCell(column, row, shown) == shown);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const int column = in.ConsumeIntegralInRange<int>(0, CapacityGridColumns - 1);
  const int row = in.ConsumeIntegralInRange<int>(0, CapacityGridRows - 1);
  SettingsImage.fill(0);
  SettingsImage[TelescopicBoomAddr] = in.ConsumeBool() ? 0xFF : 0;
  // The first reference reach, shown in column 1 when the boom's length is fixed.
  for (int k = 0; k < 3; ++k) SettingsImage[GeometryRecordAddr + k] = in.ConsumeIntegral<uint8_t>();
  SettingsDirty = SettingsChanged = false;
  const std::string typed = in.ConsumeRemainingBytesAsString();
  const auto before = SettingsImage;

  const std::string shown = CommitCapacityCell(column, row, typed);
  if (column == 0) {
    CheckMode(row, typed, shown);
    FUZZ_CHECK(!SettingsDirty && !SettingsChanged);
  } else if (shown.empty()) {
    FUZZ_CHECK(SettingsImage == before);
    FUZZ_CHECK(!SettingsDirty && !SettingsChanged);
  } else {
    FUZZ_CHECK(SettingsDirty && SettingsChanged);
    CheckNumber(column, row, shown);
  }
  const auto value = ParseCapacityNumber(typed);
  if (value) FUZZ_CHECK(std::isfinite(*value));
  FillCapacityGrid(CurrentSettings());
  return 0;
}
