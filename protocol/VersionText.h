#pragma once
// Version words as the program shows them: the high byte and the low byte as
// two upper-case hexadecimal digits each, joined by a point (0x0103 -> "01.03").
#include <cstdint>
#include <string>

std::string VersionText(uint16_t version);
// "Несоответствие версий юстировочной программы: 01.03 и регистратора: XX.YY !"
std::string VersionMismatchMessage(uint16_t programVersion, uint16_t recorderVersion);
