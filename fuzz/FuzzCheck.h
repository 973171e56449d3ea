#pragma once
// What the fuzz targets check with: a failed check aborts, which the fuzzer
// reports as a crash together with the input.
#include <string_view>

void FuzzCheck(bool condition, const char* what);
#define FUZZ_CHECK(condition) FuzzCheck((condition), #condition)

// Well-formed UTF-8 (no stray, overlong-length or cut-off sequences).
bool ValidUtf8(std::string_view text);

// Nothing in `text` can move a terminal's cursor, clear it or set its title:
// well-formed UTF-8 without a control character (C0, DEL or C1) other than
// the line feeds that end the lines.
bool TerminalSafe(std::string_view text);
