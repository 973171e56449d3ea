#include "FormatValue.h"

#include <charconv>
#include <cmath>
#include <cstddef>

#include "ExtendedChars.h"

namespace {

bool IsDigitPlace(char c) { return c == '0' || c == '#'; }

// Where the digits go in a pattern and how many of them must show.
struct PatternLayout {
  std::size_t point = std::string_view::npos;  // index of the decimal point
  int integerPlaces = 0;                       // '0'/'#' before the point
  int minIntegerDigits = 0;                    // places from the first '0' on
  int decimals = 0;                            // '0'/'#' after the point
  int minDecimals = 0;                         // up to the last '0' after it
};

PatternLayout ReadLayout(std::string_view pattern) {
  PatternLayout layout;
  layout.point = pattern.find('.');
  const std::string_view integerPart = pattern.substr(0, layout.point);
  int firstZero = -1;
  for (char c : integerPart) {
    if (!IsDigitPlace(c)) continue;
    if (c == '0' && firstZero < 0) firstZero = layout.integerPlaces;
    ++layout.integerPlaces;
  }
  if (firstZero >= 0) layout.minIntegerDigits = layout.integerPlaces - firstZero;
  if (layout.point != std::string_view::npos) {
    for (char c : pattern.substr(layout.point + 1)) {
      if (!IsDigitPlace(c)) continue;
      ++layout.decimals;
      if (c == '0') layout.minDecimals = layout.decimals;
    }
  }
  return layout;
}

// |x| as decimal digits: the number is 0.d1 d2 ... × 10^pointPos.
struct Decimal {
  std::string digits;  // '0'..'9', no sign
  int pointPos = 0;
};

// Reads to_chars output ("1.25e+03" or "1250.5") into digits and point.
Decimal FromChars(std::string_view text) {
  Decimal d;
  const std::size_t e = text.find('e');
  const std::string_view mantissa = text.substr(0, e);
  const std::size_t point = mantissa.find('.');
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

// The shortest decimal that reads back as the same number. A number that is
// exactly a double (every Float24, every double constant) is read as that
// double, so 2.675 gives "2.675" although its binary value lies a hair below.
Decimal Shortest(Extended magnitude) {
  char buf[64];
  const double asDouble = static_cast<double>(magnitude);
  const bool isDouble = std::isfinite(asDouble) && static_cast<Extended>(asDouble) == magnitude;
  const auto res = isDouble ? std::to_chars(buf, buf + sizeof buf, asDouble, std::chars_format::scientific)
                            : ExtendedToChars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
  return FromChars(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
}

// The binary value itself, far enough past `decimals` places that rounding
// there cannot be misled.
Decimal Exact(Extended magnitude, int decimals) {
  const int precision = decimals + 25;
  std::string buf(static_cast<std::size_t>(precision) + 5000, '\0');  // 4933 integer digits at most
  const auto res = ExtendedToChars(buf.data(), buf.data() + buf.size(), magnitude, std::chars_format::fixed, precision);
  return FromChars(std::string_view(buf.data(), static_cast<std::size_t>(res.ptr - buf.data())));
}

// The decimal digits to round: the shortest form when it reaches past the
// shown decimals (that is the number as it was typed or meant), otherwise
// the exact value, whose digits the shortest form may have cut off where the
// number is too large for its spacing to reach the shown decimals.
Decimal ToDecimal(Extended magnitude, int decimals) {
  if (magnitude == 0) return Decimal{"0", 1};
  Decimal shortest = Shortest(magnitude);
  const int shownByShortest = static_cast<int>(shortest.digits.size()) - shortest.pointPos;
  return shownByShortest > decimals ? shortest : Exact(magnitude, decimals);
}

// Rounds to `decimals` places, a half away from zero (on the decimal digits).
void RoundHalfAway(Decimal& d, int decimals) {
  const long keep = static_cast<long>(d.pointPos) + decimals;
  if (keep >= static_cast<long>(d.digits.size())) return;
  if (keep < 0) {
    d.digits = "0";
    d.pointPos = 1;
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
  if (d.digits.empty()) {
    d.digits = "0";
    d.pointPos = 1;
  }
}

bool IsZero(const Decimal& d) { return d.digits.find_first_not_of('0') == std::string::npos; }

// The integer digits without leading zeros, padded to `minDigits`.
std::string IntegerDigits(const Decimal& d, int minDigits) {
  std::string s;
  for (int i = 0; i < d.pointPos; ++i) {
    s += i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0';
  }
  const std::size_t first = s.find_first_not_of('0');
  s.erase(0, first == std::string::npos ? s.size() : first);
  if (static_cast<int>(s.size()) < minDigits) s.insert(0, static_cast<std::size_t>(minDigits) - s.size(), '0');
  return s;
}

// `decimals` fraction digits, trailing zeros beyond `minDecimals` dropped.
std::string FractionDigits(const Decimal& d, int decimals, int minDecimals) {
  std::string s;
  for (int i = 0; i < decimals; ++i) {
    const long at = static_cast<long>(d.pointPos) + i;
    s += at >= 0 && at < static_cast<long>(d.digits.size()) ? d.digits[static_cast<std::size_t>(at)] : '0';
  }
  while (static_cast<int>(s.size()) > minDecimals && s.back() == '0') s.pop_back();
  return s;
}

// Walks the pattern, putting the digits at the places and copying literals.
// Integer digits beyond the pattern's places go in front of the first place.
std::string Compose(std::string_view pattern, const PatternLayout& layout, const std::string& integer,
                    const std::string& fraction) {
  std::string out;
  const int excess = static_cast<int>(integer.size()) - layout.integerPlaces;
  const std::size_t integerEnd = layout.point == std::string_view::npos ? pattern.size() : layout.point;
  int place = 0;
  for (std::size_t i = 0; i < integerEnd; ++i) {
    const char c = pattern[i];
    if (!IsDigitPlace(c)) {
      out += c;
      continue;
    }
    if (place == 0 && excess > 0) out.append(integer, 0, static_cast<std::size_t>(excess));
    const int index = excess + place;
    if (index >= 0) out += integer[static_cast<std::size_t>(index)];
    ++place;
  }
  if (layout.integerPlaces == 0) out += integer;
  if (layout.point == std::string_view::npos) return out;
  if (!fraction.empty()) out += '.';
  std::size_t next = 0;
  for (char c : pattern.substr(layout.point + 1)) {
    if (!IsDigitPlace(c)) {
      out += c;
    } else if (next < fraction.size()) {
      out += fraction[next++];
    } else {
      ++next;
    }
  }
  return out;
}

std::string GeneralForm(Extended x) {
  if (x == 0) return "0";
  char buf[64];
  const auto res = ExtendedToChars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
  return std::string(buf, res.ptr);
}

}  // namespace

std::string FormatValue(std::string_view pattern, Extended x) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
  if (pattern.empty()) return GeneralForm(x);
  const PatternLayout layout = ReadLayout(pattern);
  Decimal d = ToDecimal(std::fabs(x), layout.decimals);
  RoundHalfAway(d, layout.decimals);
  const std::string integer = IntegerDigits(d, layout.minIntegerDigits);
  const std::string fraction = FractionDigits(d, layout.decimals, layout.minDecimals);
  std::string out = Compose(pattern, layout, integer, fraction);
  if (std::signbit(x) && !IsZero(d)) out.insert(out.begin(), '-');
  return out;
}
