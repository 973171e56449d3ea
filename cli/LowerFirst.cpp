#include "LowerFirst.h"

std::string LowerFirst(std::string text) {
  if (text.empty()) return text;
  const auto first = static_cast<unsigned char>(text[0]);
  if (first >= 'A' && first <= 'Z') {
    text[0] = static_cast<char>(first - 'A' + 'a');
    return text;
  }
  if (text.size() < 2) return text;
  const auto second = static_cast<unsigned char>(text[1]);
  if (first == 0xD0 && second >= 0x90 && second <= 0x9F) {  // А..П
    text[1] = static_cast<char>(second + 0x20);
  } else if (first == 0xD0 && second >= 0xA0 && second <= 0xAF) {  // Р..Я
    text[0] = static_cast<char>(0xD1);
    text[1] = static_cast<char>(second - 0x20);
  } else if (first == 0xD0 && second == 0x81) {  // Ё
    text[0] = static_cast<char>(0xD1);
    text[1] = static_cast<char>(0x91);
  }
  return text;
}
