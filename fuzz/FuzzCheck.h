#pragma once
// What the fuzz targets check with: a failed check aborts, which the fuzzer
// reports as a crash together with the input.
#include <string_view>

void FuzzCheck(bool condition, const char* what);
#define FUZZ_CHECK(condition) FuzzCheck((condition), #condition)

// Well-formed UTF-8 (no stray, overlong-length or cut-off sequences).
bool ValidUtf8(std::string_view text);
