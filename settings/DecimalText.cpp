#include "DecimalText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// |x| as decimal digits d1 d2 ... with the point after `pointPos` of them.
struct Decimal {
  std::string digits;
  int pointPos = 1;
};

// Reads to_chars output ("1.25e+03" or "1250.5").
Decimal FromChars(std::string_view text) {
  Decimal d;
  const std::size_t e = text.find('e');
  const std::string_view mantissa = text.substr(0, e);
  const std::size_t point = mantissa.find('.');
  d.digits.clear();
  for (char c : mantissa) {
    if (c != '.') d.digits += c;
  }
  d.pointPos = static_cast<int>(point == std::string_view::npos ? mantissa.size() : point);
  if (e != std::string_view::npos) {
    int exponent = 0;
    const std::string_view exp = text.substr(e + 1);
    std::from_chars(exp.data() + (exp.front() == '+' ? 1 : 0), exp.data() + exp.size(), exponent);
    d.pointPos += exponent;
  }
  return d;
}

// The digits to round: the shortest decimal that reads back as the same
// double when it reaches past the shown decimals (the number as it was
// meant: 2.675 rounds to 2.68), otherwise the exact binary value, whose
// digits the shortest form leaves out where a large number's spacing does
// not reach the shown decimals. The numbers shown here (Float24 values,
// counters / 256) are all exactly doubles.
Decimal ToDecimal(double magnitude, int decimals) {
  if (magnitude == 0) return Decimal{"0", 1};
  char buf[400];  // 309 integer digits at most, then the decimals
  auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
  Decimal shortest = FromChars(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
  if (static_cast<int>(shortest.digits.size()) - shortest.pointPos > decimals) return shortest;
  res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, decimals + 25);
  return FromChars(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
}

// Keeps `decimals` places, a half rounding away from zero.
void RoundHalfAway(Decimal& d, int decimals) {
  const long keep = static_cast<long>(d.pointPos) + decimals;
  if (keep >= static_cast<long>(d.digits.size())) return;
  if (keep < 0) {
    d = Decimal{"0", 1};
    return;
  }
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    std::size_t i = d.digits.size();
    while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
    if (i == 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.pointPos;
    } else {
      ++d.digits[i - 1];
    }
  }
  if (d.digits.empty()) d = Decimal{"0", 1};
}

char DigitAt(const Decimal& d, long index) {
  return index >= 0 && index < static_cast<long>(d.digits.size()) ? d.digits[static_cast<std::size_t>(index)] : '0';
}

}  // namespace

std::string FixedDecimalText(Extended x, int decimals) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
  decimals = std::clamp(decimals, 0, 40);
  Decimal d = ToDecimal(std::fabs(static_cast<double>(x)), decimals);
  RoundHalfAway(d, decimals);
  std::string integer;
  for (long i = 0; i < d.pointPos; ++i) integer += DigitAt(d, i);
  const std::size_t first = integer.find_first_not_of('0');
  integer.erase(0, first == std::string::npos ? integer.size() : first);
  if (integer.empty()) integer.push_back('0');
  std::string text = integer;
  if (decimals > 0) {
    text += '.';
    for (int i = 0; i < decimals; ++i) text += DigitAt(d, static_cast<long>(d.pointPos) + i);
  }
  const bool zero = text.find_first_not_of("0.") == std::string::npos;
  if (x < 0 && !zero) text.insert(text.begin(), '-');
  return text;
}

std::string PadLeft(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}
