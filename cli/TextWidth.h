#pragma once
// Widths of UTF-8 texts on a terminal, counted in characters (every
// character of ours, Cyrillic included, takes one column).
#include <cstddef>
#include <string>

std::size_t DisplayWidth(const std::string& utf8);
// `utf8` followed by blanks up to `width` columns.
std::string PadRight(const std::string& utf8, std::size_t width);
