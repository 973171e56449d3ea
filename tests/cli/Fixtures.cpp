/*
 * Builds a settings image and a storage image in memory, so that tests can compare a program's
 * output with values known beforehand. The Put functions encode one value at a byte address
 * through at(), so an address outside the image throws std::out_of_range and never enlarges it.
 * Both fixtures start from a zero-filled buffer of full file size and lay their fields over it;
 * the storage fixture marks the log slots first and writes the given records last.
 */
#include "Fixtures.h"

#include "AddressMap.h"
#include "Cp1251.h"
#include "Float24.h"

void PutFloat24(Bytes& bytes, int32_t address, long double value) {
  uint8_t f[3];
  ExtToFloat24(value, f);
  for (int i = 0; i < 3; ++i) bytes.at(static_cast<std::size_t>(address + i)) = f[i];
}

// The count in front is a single byte of Windows-1251 length, so a text may take at most 255
// characters; no terminator follows.
void PutText(Bytes& bytes, int32_t address, const std::string& utf8) {
  const std::string raw = Utf8ToCp1251(utf8);
  bytes.at(static_cast<std::size_t>(address)) = static_cast<uint8_t>(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) bytes.at(address + 1 + i) = static_cast<uint8_t>(raw[i]);
}

// Lowest byte first: 1234 (0x04D2) is stored as D2 04 00 00.
void PutLong(Bytes& bytes, int32_t address, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.at(static_cast<std::size_t>(address + i)) = static_cast<uint8_t>(value >> (8 * i));
}

Bytes SettingsFixture() {
  Bytes image(4938, 0);
  PutText(image, ModeNamesAddr, "Стрела 20 м   \r\nСтрела 30 м   ");
  image[ModeCountAddr] = 2;
  const long double lengths[2] = {20, 30};
  for (int r = 0; r < 2; ++r) {
    image[static_cast<std::size_t>(CapacityRecordAddr(r))] = static_cast<uint8_t>(r + 1);
    PutFloat24(image, CapacityRecordAddr(r, CapacityRecord::BoomLength), lengths[r] + 2);
    // Both records get reaches 5, 12.5 and 20 with capacities 8, 6 and 4.
    for (int p = 0; p < 3; ++p) {
      PutFloat24(image, CapacityRecordAddr(r, CapacityRecord::Reach[p]), 5 + 7.5L * p);
      PutFloat24(image, CapacityRecordAddr(r, CapacityRecord::Capacity[p]), 8 - 2 * p);
    }
  }
  PutFloat24(image, ReferenceVoltageAddr, 5);
  const char* messages[ChannelCount] = {"ПОДЪ", "СПУС", "ВЫЛ+", "ВЫЛ-", "ПОВ>", "ПОВ<", "ТЕЛЕ"};
  for (int k = 1; k <= ChannelCount; ++k) PutText(image, ChannelTextAddr(k), messages[k - 1]);
  image[TelescopicBoomAddr] = FlagOn;
  image[AveragingAddr] = 5;
  PutFloat24(image, HookWeightAddr, 0.25L);
  return image;
}

void PutLogRecord(Bytes& storage, const FixtureLogRecord& r) {
  // Slots are 32 bytes from 2048 on: index 7 starts at 2272, and index 1983, the last, at 65504.
  const int32_t a = 2048 + 32 * r.index;
  storage.at(static_cast<std::size_t>(a)) = r.flags;
  for (int i = 0; i < 8; ++i) storage.at(static_cast<std::size_t>(a + 1 + i)) = r.date[static_cast<std::size_t>(i)];
  PutFloat24(storage, a + 16, r.reach);
  PutFloat24(storage, a + 19, r.weight);
  PutFloat24(storage, a + 22, r.load);
  PutFloat24(storage, a + 25, r.azimuth);
}

Bytes StorageFixture(const std::vector<FixtureLogRecord>& log) {
  Bytes storage(65536, 0);
  PutText(storage, 512, "КБ-403");
  PutText(storage, 544, "1234");
  PutText(storage, 640, "ООО Кран");
  for (int i = 0; i < 8; ++i) storage[768 + i] = FixtureStamp[static_cast<std::size_t>(i)];
  for (int i = 0; i < 8; ++i) storage[776 + i] = FixtureStamp[static_cast<std::size_t>(i)];
  PutLong(storage, 806, 1234);
  PutLong(storage, 822, 2560);
  for (int k = 0; k < 13; ++k) PutLong(storage, 842 + 4 * k, static_cast<uint32_t>(k + 1));
  // 0xFF in the flags byte marks an empty slot. This must come before the records, or it would
  // overwrite their flags.
  for (int i = 0; i < 1984; ++i) storage[static_cast<std::size_t>(2048 + 32 * i)] = 0xFF;
  for (const FixtureLogRecord& record : log) PutLogRecord(storage, record);
  return storage;
}
