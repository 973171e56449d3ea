// Number rendering: any pattern and any 80-bit number render without
// failing, keep the pattern's text whole (valid UTF-8 in, valid UTF-8 out),
// and under the dialogs' patterns the rendered text reads back, through the
// edit's scan, as a number that renders the same.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "FormatValue.h"
#include "FuzzCheck.h"
#include "ParseText.h"

namespace {

constexpr std::array<const char*, 18> kDialogPatterns = {
    "#####0.00 V", "#####0.00 m", "#####0.00 T", "#####0.000",    "##0.0°",      "#####0.0°",
    " #0.00°",     " #0.00",      "#0.0 м/с",    "#####0.00 м/с", "#0 м/с",      "#####0.00 м",
    "#####0 %",    "#0",          "#.00",        "  #0.00 T",     "   ##0.00 V", "#####0.00 "};

// The blank the edit puts in front and the pattern's blanks before its
// digits end the scan right after a minus sign.
bool BlankBeforeDigits(const std::string& pattern) {
  const std::size_t digit = pattern.find_first_of("#0.");
  return digit != std::string::npos && pattern.find(' ') < digit;
}

void CheckReadBack(const char* pattern, Extended value) {
  if (!std::isfinite(value) || std::fabs(value) > 1e18L) return;
  const std::string shown = FormatValue(pattern, value);
  const auto read = ParseText(" " + shown);
  if (shown[0] == '-' && BlankBeforeDigits(pattern)) {
    FUZZ_CHECK(!read.has_value());
    return;
  }
  FUZZ_CHECK(read.has_value());
  FUZZ_CHECK(FormatValue(pattern, *read) == shown);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 11) return 0;
  Extended value = 0;
  std::memcpy(&value, data, 10);
  const uint8_t choice = data[10];
  const std::string pattern(reinterpret_cast<const char*>(data + 11), size - 11);
  const std::string shown = FormatValue(pattern, value);
  if (ValidUtf8(pattern)) FUZZ_CHECK(ValidUtf8(shown));
  CheckReadBack(kDialogPatterns[choice % kDialogPatterns.size()], value);
  return 0;
}
