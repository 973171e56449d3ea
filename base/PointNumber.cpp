#include "PointNumber.h"

#include <charconv>

std::string PointNumber(double value, NumberStyle style, int precision) {
  // Enough for the longest fixed number a double gives (309 integer digits)
  // with the widest precision asked for here.
  char text[400];
  const std::chars_format format = style == NumberStyle::Fixed        ? std::chars_format::fixed
                                   : style == NumberStyle::Scientific ? std::chars_format::scientific
                                                                      : std::chars_format::general;
  const auto result = std::to_chars(text, text + sizeof text, value, format, precision);
  if (result.ec != std::errc()) return {};
  return std::string(text, result.ptr);
}

std::optional<double> ReadPointNumber(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}
