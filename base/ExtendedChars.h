#pragma once
// Decimal text to and from an Extended exactly as std::from_chars and
// std::to_chars do: '.' for the point whatever the locale. The C++ library
// of mingw-w64 falls short for long double on both sides: it reads through
// double (losing the last eleven bits of the mantissa) and writes through
// printf (with the C locale's decimal point). There strtold does the reading
// and the point is put back after the writing.
#include <charconv>
#include <system_error>

#include "Extended.h"

#if defined(__MINGW32__)
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <string>

namespace extended_chars {
inline char LocalePoint() { return *std::localeconv()->decimal_point; }

inline std::to_chars_result WithDecimalPoint(char* first, std::to_chars_result result) {
  if (result.ec == std::errc() && LocalePoint() != '.') std::replace(first, result.ptr, LocalePoint(), '.');
  return result;
}

// What from_chars reads in the general format: an optional minus, digits
// with at most one point, an optional exponent.
inline bool IsDecimal(const char* first, const char* last) {
  if (first != last && *first == '-') ++first;
  if (first == last || !(std::isdigit(static_cast<unsigned char>(*first)) || *first == '.')) return false;
  return std::all_of(first, last, [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
  });
}
}  // namespace extended_chars

inline std::from_chars_result ExtendedFromChars(const char* first, const char* last, Extended& value) {
  if (!extended_chars::IsDecimal(first, last)) return {first, std::errc::invalid_argument};
  std::string text(first, last);
  std::replace(text.begin(), text.end(), '.', extended_chars::LocalePoint());
  char* end = nullptr;
  errno = 0;
  const Extended read = std::strtold(text.c_str(), &end);
  const char* stop = first + (end - text.c_str());
  if (stop == first) return {first, std::errc::invalid_argument};
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = read;
  return {stop, std::errc()};
}

inline std::to_chars_result ExtendedToChars(char* first, char* last, Extended value, std::chars_format format) {
  return extended_chars::WithDecimalPoint(first, std::to_chars(first, last, value, format));
}

inline std::to_chars_result ExtendedToChars(char* first, char* last, Extended value, std::chars_format format,
                                            int precision) {
  return extended_chars::WithDecimalPoint(first, std::to_chars(first, last, value, format, precision));
}
#else
inline std::from_chars_result ExtendedFromChars(const char* first, const char* last, Extended& value) {
  return std::from_chars(first, last, value);
}

inline std::to_chars_result ExtendedToChars(char* first, char* last, Extended value, std::chars_format format) {
  return std::to_chars(first, last, value, format);
}

inline std::to_chars_result ExtendedToChars(char* first, char* last, Extended value, std::chars_format format,
                                            int precision) {
  return std::to_chars(first, last, value, format, precision);
}
#endif
