// Date-time records: eight packed-BCD bytes (seconds, minutes, hours, day of
// week, day, month, two-digit year, zero), written as a time word (bytes 0..3)
// and a date word (bytes 4..7). The clock space keeps its record at 0 and a
// second copy at 8.
#include <optional>

#include "CommandCodes.h"
#include "DateTime.h"
#include "Interaction.h"
#include "Pribor_Fun.h"

namespace {

constexpr int32_t ClockRecordAddress = 0;
constexpr int32_t ClockCopyAddress = 8;
constexpr uint8_t RecordNotValid = 0x80;

// Each nibble is one decimal digit: 0x59 gives 59, while 0x5A is rejected because its low nibble
// is above 9.
std::optional<int> BcdToValue(uint8_t bcd) {
  const int high = bcd >> 4, low = bcd & 0x0F;
  if (high > 9 || low > 9) return std::nullopt;
  return high * 10 + low;
}

// The year of a two-digit year within the 100 years from currentYear - 50.
int YearInWindow(int twoDigitYear, int currentYear) {
  const int first = currentYear - 50;
  // The remainder can be negative in C++, hence the added 100. With currentYear 2024 the window
  // starts at 1974: 74 gives 1974, and 73 gives -1901 % 100 = -1, then 99, so 2073.
  return first + ((twoDigitYear - first) % 100 + 100) % 100;
}

std::optional<double> DecodeRecord(const uint8_t (&record)[8], int currentYear) {
  if (record[0] & RecordNotValid) return std::nullopt;
  // Bytes 3 and 7, the day of week and the zero, are not checked.
  const auto second = BcdToValue(record[0]), minute = BcdToValue(record[1]), hour = BcdToValue(record[2]),
             day = BcdToValue(record[4]), month = BcdToValue(record[5]), year = BcdToValue(record[6]);
  if (!second || !minute || !hour || !day || !month || !year) return std::nullopt;
  const int fullYear = YearInWindow(*year, currentYear);
  if (!IsValidDateTime(fullYear, *month, *day, *hour, *minute, *second)) return std::nullopt;
  return EncodeDateTime(fullYear, *month, *day, *hour, *minute, *second);
}

uint8_t Bcd(int value) { return ByteToBcd(static_cast<uint8_t>(value)); }

// 15 March 2024 packs to 0x00240315; the top byte stays zero.
uint32_t DateWord(const LocalDateTime& now) {
  return Bcd(now.day) | Bcd(now.month) << 8 | static_cast<uint32_t>(Bcd(now.year % 100)) << 16;
}

uint32_t TimeWord(const LocalDateTime& now) {
  return Bcd(now.second) | Bcd(now.minute) << 8 | static_cast<uint32_t>(Bcd(now.hour)) << 16 |
         static_cast<uint32_t>(Bcd(now.dayOfWeek)) << 24;
}

// The date goes first, and if it fails the time is not written.
bool WriteRecord(uint8_t space, int32_t address, uint32_t dateWord, uint32_t timeWord) {
  return WriteLong(space, AddressAfter(address, 4), dateWord) && WriteLong(space, address, timeWord);
}

}  // namespace

// dateTime is assigned only on success. For msClock the caller's address is ignored and the record
// at 0 is read.
bool ReadClock(uint8_t space, int32_t address, double& dateTime) {
  if (!ReadCode(space)) return false;
  if (space == msClock) address = ClockRecordAddress;
  uint8_t record[8];
  if (!ReadBlock(space, address, record)) return false;
  return DecodeClockRecord(record, UI().Now().year, dateTime);
}

bool DecodeClockRecord(const uint8_t (&record)[8], int currentYear, double& dateTime) {
  const auto decoded = DecodeRecord(record, currentYear);
  if (!decoded) return false;
  dateTime = *decoded;
  return true;
}

bool WriteClock(uint8_t space, int32_t address) {
  if (space == msClock) address = ClockRecordAddress;
  // The time is read once, so the record and its copy hold the same moment. If the copy fails the
  // result is false, though the first record has already been written.
  const LocalDateTime now = UI().Now();
  const uint32_t dateWord = DateWord(now), timeWord = TimeWord(now);
  if (!WriteRecord(space, address, dateWord, timeWord)) return false;
  if (space == msClock) return WriteRecord(space, ClockCopyAddress, dateWord, timeWord);
  return true;
}
