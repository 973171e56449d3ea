/*
 * Makes untrusted text printable by walking it once and replacing what a terminal would act on.
 * The three Visible functions share one escaping loop and differ in two switches: whether line
 * breaks and tabs survive, and whether a backslash is doubled. That loop and the excerpt cutter
 * step through UTF-8 with the same sequence check.
 */
#include "TerminalText.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

void AppendHex(std::string& out, unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "\\x%02x", value & 0xFFu);
  out += text;
}

// Length of the valid UTF-8 sequence at text[i], 0 when there is none.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
  const auto lead = static_cast<uint8_t>(text[i]);
  std::size_t length = 0;
  uint32_t least = 0;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) length = 2, least = 0x80;
  else if ((lead & 0xF0) == 0xE0) length = 3, least = 0x800;
  else if ((lead & 0xF8) == 0xF0) length = 4, least = 0x10000;
  else return 0;
  if (i + length > text.size()) return 0;
  // Keeps the payload bits of the lead byte: 0x7F >> 2 = 0x1F for two bytes, 0x0F for three, 0x07
  // for four.
  uint32_t code = lead & (0x7Fu >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<uint8_t>(text[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    code = code << 6 | (next & 0x3Fu);
  }
  // Rejects overlong forms, surrogates and codes past U+10FFFF. C0 80, for one, decodes to 0,
  // below the 0x80 a two-byte sequence must reach.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// The order of the branches matters: kept line breaks are taken out before the general escapes. A
// CR without LF is escaped even with keepLines, as it would let later text overwrite the line.
std::string Escape(std::string_view text, bool keepLines, bool keepBackslashes) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<uint8_t>(text[i]);
    if (keepLines && (c == '\n' || c == '\t')) {
      out += static_cast<char>(c);
      ++i;
    } else if (keepLines && c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      out += '\n';
      i += 2;
    } else if (c == '\t' || c == '\n' || c == '\r') {
      out += c == '\t' ? "\\t" : c == '\n' ? "\\n" : "\\r";
      ++i;
    } else if (c < 0x20 || c == 0x7F) {
      AppendHex(out, c);
      ++i;
    } else if (c == '\\' && !keepBackslashes) {
      out += "\\\\";
      ++i;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
    } else if (const std::size_t length = SequenceLength(text, i); length == 0) {
      AppendHex(out, c);
      ++i;
    } else if (c == 0xC2 && static_cast<uint8_t>(text[i + 1]) < 0xA0) {
      // U+0080..U+009F: the C1 controls, which terminals act on as ESC does
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(static_cast<uint8_t>(text[i + 1])));
      out += code;
      i += 2;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

}  // namespace

std::string VisibleText(std::string_view text) { return Escape(text, false, false); }

std::string VisiblePath(std::string_view path) { return Escape(path, false, true); }

std::string VisibleLines(std::string_view text) { return Escape(text, true, true); }

std::string Excerpt(std::string_view text, std::size_t most) {
  std::size_t end = 0;
  for (std::size_t characters = 0; end < text.size() && characters < most; ++characters) {
    // An invalid byte has length 0 and is counted as 1, or the loop would not advance.
    end += std::max<std::size_t>(SequenceLength(text, end), 1);
  }
  if (end >= text.size()) return std::string(text);
  return std::string(text.substr(0, end)) + "…";
}
