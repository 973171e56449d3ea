// Typed text read back by the numeric edits: any bytes give a finite number
// or nothing, and the scan stops at the first blank after the number began.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "ParseText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto value = ParseText(text);
  if (value) FUZZ_CHECK(std::isfinite(*value));
  // What follows a blank after the number's first character is never read.
  const std::size_t start = text.find_first_of("0123456789+-.");
  if (start != std::string_view::npos) {
    const std::size_t blank = text.find(' ', start);
    if (blank != std::string_view::npos) {
      const auto head = ParseText(text.substr(0, blank));
      FUZZ_CHECK(head.has_value() == value.has_value());
      if (head && value) FUZZ_CHECK(*head == *value);
    }
  }
  return 0;
}
