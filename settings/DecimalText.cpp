#include "DecimalText.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// |x| as decimal digits d1 d2 ... with the point after `pointPos` of them.
struct Decimal {
  std::string digits;
  int pointPos = 1;
};

// The shortest decimal that reads back as the same double. The numbers
// shown here (Float24 values, counters / 256) are all exactly doubles.
Decimal ToDecimal(double magnitude) {
  Decimal d;
  if (magnitude == 0) {
    d.digits = "0";
    return d;
  }
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
  const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
  const std::size_t e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (c != '.') d.digits += c;
  }
  int exponent = 0;
  const std::string_view exp = text.substr(e + 1);
  std::from_chars(exp.data() + (exp.front() == '+' ? 1 : 0), exp.data() + exp.size(), exponent);
  d.pointPos = exponent + 1;
  return d;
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
  if (decimals < 0) decimals = 0;
  Decimal d = ToDecimal(std::fabs(static_cast<double>(x)));
  RoundHalfAway(d, decimals);
  std::string integer;
  for (long i = 0; i < d.pointPos; ++i) integer += DigitAt(d, i);
  const std::size_t first = integer.find_first_not_of('0');
  integer.erase(0, first == std::string::npos ? integer.size() : first);
  if (integer.empty()) integer = "0";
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
