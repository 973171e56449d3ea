#pragma once
// Fixed-decimal rendering of a number, as the recording check's display
// patterns show it ("#0.00", "##0.0", "##0.", "########0.0": at least one
// integer digit, a fixed number of decimals, no literal text). It is the
// pattern rendering of FormatValue under such a pattern: rounded a half away
// from zero, a '-' unless the number rounds to zero, the separator always a
// point and left out when there are no decimals. The number is read as the
// nearest double first (the numbers shown here, Float24 values and counters
// / 256, are all exactly doubles), so 2.675 shows as 2.68.
#include <string>

#include "Extended.h"

// `x` with `decimals` (0 to 40; others are clamped) decimals. Infinities and
// NaN render as "INF", "-INF" and "NAN".
std::string FixedDecimalText(Extended x, int decimals);

// `text` with blanks put in front until it is at least `width` characters
// long (the texts here are ASCII).
std::string PadLeft(const std::string& text, std::size_t width);
