/*
 * Formats version words as hexadecimal text, alone or paired in the mismatch message; a byte 0x10
 * shows as "10", not 16.
 */
#include "VersionText.h"

#include <cstdio>

std::string VersionText(uint16_t version) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X.%02X", version >> 8, version & 0xFF);
  return text;
}

std::string VersionMismatchMessage(uint16_t programVersion, uint16_t recorderVersion) {
  return "Несоответствие версий юстировочной программы: " + VersionText(programVersion) +
         " и регистратора: " + VersionText(recorderVersion) + " !";
}
