#pragma once
// Reads back the number a user typed into a numeric edit. Standard C++ only.
//
// The scan skips every character up to the first digit, '+', '-' or '.',
// which starts the number; after it, digits, '.', 'e' and 'E' are collected,
// a blank (U+0020) ends the scan and every other character, a later sign
// included, is skipped. So "1e-3" reads as 1000, and " 20.00 V" as 20.
//
// The collected text must be: optional sign, digits, optional point and
// digits, optional exponent ('e' or 'E' and at least one digit). Nothing at
// all, a lone sign, a second point, a second exponent, an exponent without
// digits, or a number too large for the extended type is invalid (nullopt).
// A lone point (with or without a sign) reads as 0.
#include <optional>
#include <string_view>

#include "Extended.h"

// `text` is UTF-8; characters outside ASCII are skipped like any other.
std::optional<Extended> ParseText(std::string_view text);
