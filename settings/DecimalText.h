#pragma once
// Fixed-decimal rendering of a number, as the recording check's display
// patterns show it ("#0.00", "##0.0", "##0.", "########0.0": at least one
// integer digit, a fixed number of decimals, no literal text), read alike
// with the numeric edits' pattern rendering. The number is rounded, a half
// away from zero, from the shortest decimal that reads back as the same
// double, so 2.675 shows as 2.68 (a number too large for that form to reach
// the decimals is rounded from its exact value); a negative number gets a '-'
// unless it rounds to zero; the separator is always a point and is left out
// when there are no decimals.
#include <string>

#include "Extended.h"

// `x` with `decimals` (0 or more) decimals. Infinities and NaN render as
// "INF", "-INF" and "NAN".
std::string FixedDecimalText(Extended x, int decimals);

// `text` with blanks put in front until it is at least `width` characters
// long (the texts here are ASCII).
std::string PadLeft(const std::string& text, std::size_t width);
