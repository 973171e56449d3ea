#pragma once
// A message of our own as it stands after "kameya7-cli: ": with a lower-case
// first letter (Latin or Cyrillic), since the same texts start a sentence in
// the window's message boxes. UTF-8 in and out; anything else is unchanged.
#include <string>

std::string LowerFirst(std::string text);
