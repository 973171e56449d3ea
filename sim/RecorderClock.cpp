/*
 * Converts between packed BCD clock records and seconds counted from 1970, and keeps the running
 * clock as an offset on the host's count. Both directions go through day numbers, so leap years
 * and month ends are settled there. Read builds a record from host time plus offset; Write patches
 * that record and turns it back into an offset, or freezes it when it names no real time. The
 * clock takes no lock, so callers must serialise access.
 */
#include "RecorderClock.h"

#include <ctime>

namespace sim {

namespace {
// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from 1 March, which puts the leap day last; January and February belong to
  // the year before. 2000-03-01 is day 0 of era 5: 5 * 146097 - 719468 = 11017.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + int64_t(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = int(doy - (153 * mp + 2) / 5 + 1);
  month = int(mp < 10 ? mp + 3 : mp - 9);
  year = int(int64_t(yoe) + era * 400 + (month <= 2));
}

std::optional<int> FromBcd(uint8_t value) {
  const int high = value >> 4, low = value & 0x0F;
  if (high > 9 || low > 9) return std::nullopt;
  return high * 10 + low;
}

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// Rounds down where plain division rounds towards zero: second -1 must fall on day -1 at 23:59:59,
// not on day 0 with a negative time.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

uint8_t ToBcd(int value) { return uint8_t((value / 10) * 16 + value % 10); }

int64_t NaiveSeconds(int year, int month, int day, int hour, int minute, int second) {
  return DaysFromCivil(year, unsigned(month), unsigned(day)) * 86400 + hour * 3600 + minute * 60 + second;
}

ClockRecord RecordOfNaiveSeconds(int64_t seconds) {
  const int64_t days = FloorDiv(seconds, 86400);
  const int64_t secondOfDay = seconds - days * 86400;
  int year = 0, month = 0, day = 0;
  CivilFromDays(days, year, month, day);
  const int weekday = int(((days % 7) + 7 + 3) % 7) + 1;  // 1970-01-01 was a Thursday (4)
  return {ToBcd(int(secondOfDay % 60)),
          ToBcd(int(secondOfDay / 60 % 60)),
          ToBcd(int(secondOfDay / 3600)),
          ToBcd(weekday),
          ToBcd(day),
          ToBcd(month),
          ToBcd(((year % 100) + 100) % 100),
          0};
}

// The weekday and the last byte are not checked. A record with a wrong weekday is accepted, and
// the clock then shows the weekday worked out from the date.
std::optional<int64_t> NaiveSecondsOfRecord(const ClockRecord& record) {
  if (record[0] & 0x80) return std::nullopt;
  const auto second = FromBcd(record[0]), minute = FromBcd(record[1]), hour = FromBcd(record[2]);
  const auto day = FromBcd(record[4]), month = FromBcd(record[5]), year = FromBcd(record[6]);
  if (!second || !minute || !hour || !day || !month || !year) return std::nullopt;
  if (*second > 59 || *minute > 59 || *hour > 23 || *month < 1 || *month > 12) return std::nullopt;
  if (*day < 1 || *day > DaysInMonth(2000 + *year, *month)) return std::nullopt;
  return NaiveSeconds(2000 + *year, *month, *day, *hour, *minute, *second);
}

int64_t HostNaiveNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return NaiveSeconds(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

ClockRecord RecorderClock::Read(int64_t hostNaiveNow) const {
  if (stopped_) return *stopped_;
  return RecordOfNaiveSeconds(hostNaiveNow + offset_);
}

void RecorderClock::Write(int first, const uint8_t* values, int count, int64_t hostNaiveNow) {
  // Starting from the shown record lets a write change single bytes. On a stopped clock it starts
  // from the frozen bytes, so several short writes can add up to a valid record and set the clock
  // going again.
  ClockRecord record = Read(hostNaiveNow);
  for (int i = 0; i < count; ++i) record[(first + i) & 7] = values[i];
  if (const auto seconds = NaiveSecondsOfRecord(record)) {
    offset_ = *seconds - hostNaiveNow;
    stopped_.reset();
  } else {
    stopped_ = record;
  }
}

void RecorderClock::SetOffset(int64_t seconds) {
  offset_ = seconds;
  stopped_.reset();
}

}  // namespace sim
