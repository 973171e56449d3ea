/*
 * Converts through the variants that fill a caller's struct, not shared storage.
 */
#include "LocalTime.h"

std::tm LocalTime(std::time_t moment) {
  std::tm tm{};
#ifdef _WIN32
  localtime_s(&tm, &moment);
#else
  localtime_r(&moment, &tm);
#endif
  return tm;
}
