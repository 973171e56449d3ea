#include "ParseText.h"

#include <charconv>
#include <string>
#include <system_error>

#include "ExtendedChars.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The characters that make up the number, by the scan rule of the header.
std::string Collect(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && !IsDigit(text[i]) && text[i] != '+' && text[i] != '-' && text[i] != '.') ++i;
  if (i == text.size()) return {};
  std::string number(1, text[i]);
  for (++i; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ') break;
    if (IsDigit(c) || c == '.' || c == 'e' || c == 'E') number += c;
  }
  return number;
}

struct Shape {
  bool valid = false;
  bool lonePoint = false;  // a point and no mantissa digits: reads as 0
};

// Checks sign, digits, optional point and digits, optional exponent.
Shape Check(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  int mantissaDigits = 0;
  bool point = false;
  for (; i < s.size() && (IsDigit(s[i]) || s[i] == '.'); ++i) {
    if (s[i] == '.') {
      if (point) return {};
      point = true;
    } else {
      ++mantissaDigits;
    }
  }
  if (mantissaDigits == 0 && !point) return {};
  if (i < s.size()) {
    ++i;  // 'e' or 'E': the collection holds nothing else here
    int exponentDigits = 0;
    for (; i < s.size() && IsDigit(s[i]); ++i) ++exponentDigits;
    if (exponentDigits == 0 || i != s.size()) return {};
  }
  return {true, mantissaDigits == 0};
}

}  // namespace

std::optional<Extended> ParseText(std::string_view text) {
  const std::string number = Collect(text);
  const Shape shape = Check(number);
  if (!shape.valid) return std::nullopt;
  if (shape.lonePoint) return Extended{0};
  // from_chars takes no '+' and is independent of the C and C++ locales.
  const bool plus = number.front() == '+';
  Extended value = 0;
  const auto res = ExtendedFromChars(number.data() + (plus ? 1 : 0), number.data() + number.size(), value);
  if (res.ec != std::errc() || res.ptr != number.data() + number.size()) return std::nullopt;
  return value;
}
