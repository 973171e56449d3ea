#include "DecimalText.h"

#include <algorithm>
#include <cmath>

#include "FormatValue.h"

namespace {

// The pattern that shows `decimals` decimals after at least one integer
// digit: "0" for none, "0.00" for two.
std::string FixedPattern(int decimals) {
  return decimals > 0 ? "0." + std::string(static_cast<std::size_t>(decimals), '0') : "0";
}

// `x` as the nearest double where there is a finite one; a number beyond the
// double's range keeps its own value rather than turn into an infinity.
Extended AsShownNumber(Extended x) {
  const double asDouble = static_cast<double>(x);
  return std::isfinite(x) && !std::isfinite(asDouble) ? x : static_cast<Extended>(asDouble);
}

}  // namespace

std::string FixedDecimalText(Extended x, int decimals) {
  return FormatValue(FixedPattern(std::clamp(decimals, 0, 40)), AsShownNumber(x));
}

std::string PadLeft(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}
