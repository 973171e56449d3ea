// Date-time records as the recorder's clock, the storage stamps and the log
// records hold them: any eight bytes either decode to the very date and time
// their digits give (the two-digit year placed within 50 years of the
// current one) or are refused with the output untouched.
#include <fuzzer/FuzzedDataProvider.h>

#include <optional>
#include <vector>

#include "CommandCodes.h"
#include "DateTime.h"
#include "Frame.h"
#include "FuzzPort.h"
#include "Interaction.h"
#include "Pribor_Fun.h"

namespace {

std::optional<int> Decimal(uint8_t bcd) {
  if ((bcd >> 4) > 9 || (bcd & 0x0F) > 9) return std::nullopt;
  return (bcd >> 4) * 10 + (bcd & 0x0F);
}

void CheckDecoded(const uint8_t (&record)[8], int currentYear, double dateTime) {
  FUZZ_CHECK((record[0] & 0x80) == 0);
  const DateTimeParts parts = DecodeDateTime(dateTime);
  FUZZ_CHECK(Decimal(record[0]) == parts.second);
  FUZZ_CHECK(Decimal(record[1]) == parts.minute);
  FUZZ_CHECK(Decimal(record[2]) == parts.hour);
  FUZZ_CHECK(Decimal(record[4]) == parts.day);
  FUZZ_CHECK(Decimal(record[5]) == parts.month);
  FUZZ_CHECK(Decimal(record[6]) == parts.year % 100);
  FUZZ_CHECK(parts.year >= currentYear - 50 && parts.year <= currentYear + 49);
  FUZZ_CHECK(parts.millisecond == 0);
  FUZZ_CHECK(EncodeDateTime(parts.year, parts.month, parts.day, parts.hour, parts.minute, parts.second) == dateTime);
}

// The same record as the reply to a clock read: the echo of the clock
// read's own frame (an attempt with any other echo fails), then the reply
// carrying the record, each read in full (header byte 0).
void ThroughTheLine(const uint8_t (&record)[8]) {
  std::vector<uint8_t> stream = {0};
  const std::size_t echo = stream.size();
  stream.insert(stream.end(), FrameSize, 0);
  stream[echo] = *ReadCode(msClock);  // address 0, data 0
  stream[echo + FrameMarkerByte] = CommandMarker;
  stream[echo + FrameChecksumByte] = FrameChecksum(&stream[echo]);
  stream.push_back(0);
  const std::size_t reply = stream.size();
  stream.insert(stream.end(), 11, 0);
  stream[reply] = 5;  // clock read
  for (int i = 0; i < 8; ++i) stream[reply + 1 + i] = record[i];
  stream[reply + 9] = 0x55;
  for (int i = 0; i < 10; ++i) stream[reply + 10] = static_cast<uint8_t>(stream[reply + 10] + stream[reply + i]);
  FuzzPortFeed(stream.data(), stream.size());
  LinkOpen = true;
  double viaLine = -1, direct = -1;
  const bool lineOk = ReadClock(msClock, 0, viaLine);
  const bool directOk = DecodeClockRecord(record, UI().Now().year, direct);
  FUZZ_CHECK(lineOk == directOk);
  if (lineOk) FUZZ_CHECK(viaLine == direct);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  FuzzedDataProvider in(data + 8, size - 8);
  uint8_t record[8];
  for (int i = 0; i < 8; ++i) record[i] = data[i];
  const int currentYear = in.ConsumeIntegralInRange<int>(1951, 9950);
  double dateTime = -777.25;
  if (DecodeClockRecord(record, currentYear, dateTime)) {
    CheckDecoded(record, currentYear, dateTime);
  } else {
    FUZZ_CHECK(dateTime == -777.25);
  }
  ThroughTheLine(record);
  return 0;
}
