#pragma once
// Renders a number by a display pattern, the one rule shared by every numeric
// edit and display. Standard C++ only (no Qt, no locale), so that it can be
// tested and fuzzed without a window.
//
// Pattern characters:
//   '0'  a digit position that always shows a digit
//   '#'  a digit position that shows a digit only where the number has one
//   '.'  the first one marks the decimal point; the '0'/'#' positions after it
//        give the number of decimals
//   anything else (blanks, letters, "°", "%", "/", Cyrillic text in UTF-8) is
//   copied unchanged at its place before, between or after the digits.
//
// The number is rounded to the pattern's decimals, a half away from zero. The
// digits rounded are those of the shortest decimal that reads back as the
// same number (as a double when it is exactly one), so 2.675 shows as 2.68
// whether it came as a double or as an extended number; where that decimal
// has no more places than the pattern, the exact binary value is rounded.
// All its integer digits are shown; a number below 1 gets a leading 0 only
// where the pattern has a '0' before the point ("#.00" renders 0.5 as ".50").
// A negative number gets '-' as the very first character, in front of any
// literal text (" #0.00°" renders -1.5 as "- 1.50°"); one that rounds to zero
// gets no sign.
// The decimal separator is always a point, whatever the locale.
//
// An empty pattern renders the number in general form with up to 15
// significant digits. Infinities and NaN render as "INF", "-INF" and "NAN".
#include <string>
#include <string_view>

#include "Extended.h"

// `pattern` and the result are UTF-8.
std::string FormatValue(std::string_view pattern, Extended x);
