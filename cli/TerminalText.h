#pragma once
// Text that comes from a file or from the recorder, made safe to print on a
// terminal: a crafted settings file must not clear the screen, move the
// cursor or overwrite lines printed before it.
#include <cstddef>
#include <string>
#include <string_view>

// `text` (UTF-8) with every control character made visible: tab, line feed
// and carriage return as \t, \n and \r, the other C0 controls and DEL as
// \xHH (ESC is \x1b), the C1 controls (U+0080..U+009F) as \u00HH, a
// backslash as \\ and each byte that is not valid UTF-8 as \xHH. For a
// value printed inside a line: the result holds no byte below 0x20.
std::string VisibleText(std::string_view text);

// The same for a file or device path: control characters and bytes that are
// not valid UTF-8 are made visible as above, but a backslash stays one, so a
// Windows path reads as the user typed it.
std::string VisiblePath(std::string_view path);

// The same for a whole block of lines: line feeds (and CR LF pairs, which
// become plain line feeds) and tabs are kept, everything else as above.
// Backslashes stay as they are, so text without control characters passes
// unchanged.
std::string VisibleLines(std::string_view text);

// At most the first `most` characters of `text` (UTF-8; a byte that is no
// character counts as one), then "…" when there is more: what a message
// quotes from a file, so that one long word cannot fill the screen.
inline constexpr std::size_t ExcerptCharacters = 80;
std::string Excerpt(std::string_view text, std::size_t most = ExcerptCharacters);
