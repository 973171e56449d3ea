/*
 * Measures and pads UTF-8 by characters instead of bytes, so that columns with Cyrillic text, two
 * bytes a letter, line up.
 */
#include "TextWidth.h"

std::size_t DisplayWidth(const std::string& utf8) {
  std::size_t width = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) != 0x80) ++width;  // continuation bytes add nothing
  }
  return width;
}

std::string PadRight(const std::string& utf8, std::size_t width) {
  const std::size_t have = DisplayWidth(utf8);
  return have >= width ? utf8 : utf8 + std::string(width - have, ' ');
}
