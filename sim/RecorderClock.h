#pragma once
// The recorder's real-time clock. It runs from the host's local time plus an
// offset in seconds; writing a valid record into bytes 0..7 of the clock
// space moves the offset so that the clock then shows that record. A record
// that is not a valid date and time (bit 7 of the seconds, a non-decimal
// digit, month 13, ...) stops the clock: it then shows exactly those bytes
// until a valid record is written.
#include <array>
#include <cstdint>
#include <optional>

namespace sim {

using ClockRecord = std::array<uint8_t, 8>;  // s, min, h, weekday, day, month, yy, 0 (packed BCD)

// Seconds since 1 January 1970 of a naive local date and time.
int64_t NaiveSeconds(int year, int month, int day, int hour, int minute, int second);
// The record of naive local seconds; weekday 1 = Monday .. 7 = Sunday.
ClockRecord RecordOfNaiveSeconds(int64_t seconds);
// Naive seconds of a valid record (years 2000..2099), nothing otherwise.
std::optional<int64_t> NaiveSecondsOfRecord(const ClockRecord& record);
// The host's local time now, as naive seconds.
int64_t HostNaiveNow();

uint8_t ToBcd(int value);

class RecorderClock {
 public:
  ClockRecord Read(int64_t hostNaiveNow) const;
  // Stores count bytes from record position first on (positions wrap at 8),
  // as one write command does.
  void Write(int first, const uint8_t* values, int count, int64_t hostNaiveNow);
  int64_t Offset() const { return offset_; }
  void SetOffset(int64_t seconds);

 private:
  int64_t offset_ = 0;
  std::optional<ClockRecord> stopped_;
};

}  // namespace sim
