#pragma once
// A double as text with a point for the decimal separator whatever the C
// locale (a program on Qt runs under the user's, where printf would write a
// comma), and read back the same way. Every number the command line prints
// in the printf style goes through here. Standard C++ only.
#include <optional>
#include <string>

enum class NumberStyle {
  Fixed,       // printf's %.*f: `precision` decimals
  Scientific,  // %.*e: `precision` decimals after the first digit
  General,     // %.*g: `precision` significant digits
};

std::string PointNumber(double value, NumberStyle style, int precision);

// The whole of `text` as a number written so ("0.3", "-1.5e+07"); nullopt
// for anything else.
std::optional<double> ReadPointNumber(const std::string& text);
