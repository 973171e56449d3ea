#pragma once
// Counted texts in the recorder and in the settings image are Windows-1251
// bytes. The core keeps them as bytes; whoever shows them converts here.
#include <string>

// Windows-1251 bytes to UTF-8. Undefined code 0x98 becomes U+FFFD.
std::string Cp1251ToUtf8(const std::string& bytes);
// UTF-8 to Windows-1251 bytes; a character the code page lacks becomes '?'.
std::string Utf8ToCp1251(const std::string& utf8);
