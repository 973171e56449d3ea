/*
 * Converts between calendar fields and the date-time double through whole numbers. Decoding rounds
 * the double to milliseconds, floors them into days and turns the day number into a date; encoding
 * goes the other way. The calendar functions count days from 1970 and the double from 30 December
 * 1899, so EpochDays is added or subtracted wherever the two meet.
 */
#include "DateTime.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr int64_t MsPerDay = 86400000;

const int64_t EpochDays = DaysFromCivil(1899, 12, 30);

// Rounds down where plain division rounds toward zero: one millisecond before the epoch gives day
// -1, not day 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Milliseconds since 30 Dec 1899 00:00 on a straight time line.
int64_t LinearMilliseconds(double dateTime) {
  // For -1.25 the parts are -1 and 0.25, so the sum is -0.75 days: 06:00 on the day before the
  // epoch.
  const double days = std::trunc(dateTime);
  const double fraction = std::fabs(dateTime - days);
  return std::llround((days + fraction) * MsPerDay);
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

int64_t DaysFromCivil(int64_t y, int m, int d) {
  // January and February count with the year before, which puts the leap day last in the counted
  // year.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Months run from March = 0; April gives (153 + 2) / 5 = 31 days before it.
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing; the last day of an era, 146096, gives 145999 / 365 =
  // 399, not 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

int DaysInMonth(int year, int month) {
  static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The 0 makes IsValidDate refuse any day of such a month.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && day >= 1 && day <= DaysInMonth(year, month);
}

bool IsValidTime(int hour, int minute, int second, int millisecond) {
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 && millisecond >= 0 &&
         millisecond < 1000;
}

bool IsValidDateTime(int year, int month, int day, int hour, int minute, int second) {
  return IsValidDate(year, month, day) && IsValidTime(hour, minute, second);
}

double EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  const auto date = static_cast<double>(DaysFromCivil(year, month, day) - EpochDays);
  const double time = static_cast<double>(((hour * 60 + minute) * 60 + second) * 1000 + millisecond) / MsPerDay;
  // Before the epoch the time is subtracted: 29 December 1899 06:00 is -1 - 0.25 = -1.25.
  return date >= 0 ? date + time : date - time;
}

DateTimeParts DecodeDateTime(double dateTime) {
  const int64_t total = LinearMilliseconds(dateTime);
  const int64_t days = FloorDiv(total, MsPerDay);
  // Within 0..86399999 even before the epoch, because days was rounded down.
  int64_t ms = total - days * MsPerDay;
  DateTimeParts parts;
  CivilFromDays(days + EpochDays, parts.year, parts.month, parts.day);
  parts.millisecond = static_cast<int>(ms % 1000);
  ms /= 1000;
  parts.second = static_cast<int>(ms % 60);
  ms /= 60;
  parts.minute = static_cast<int>(ms % 60);
  parts.hour = static_cast<int>(ms / 60);
  return parts;
}

void DecodeDateTime(double dateTime, int& year, int& month, int& day, int& hour, int& minute, int& second) {
  const DateTimeParts parts = DecodeDateTime(dateTime);
  year = parts.year;
  month = parts.month;
  day = parts.day;
  hour = parts.hour;
  minute = parts.minute;
  second = parts.second;
}

int DayOfWeek(double dateTime) {
  // Day 0 gives 5 + 1 = 6, Saturday; the second % 7 keeps days before the epoch in range.
  const int64_t days = FloorDiv(LinearMilliseconds(dateTime), MsPerDay);
  // 30 December 1899 was a Saturday.
  return static_cast<int>(((days + 5) % 7 + 7) % 7) + 1;
}
