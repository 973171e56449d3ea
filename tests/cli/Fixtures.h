#pragma once
// Settings and storage files built from code for the tests: a small crane
// with known values, so that the expected output can be written down.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

void PutFloat24(Bytes& bytes, int32_t address, long double value);
// A counted text (UTF-8 in, Windows-1251 stored).
void PutText(Bytes& bytes, int32_t address, const std::string& utf8);
void PutLong(Bytes& bytes, int32_t address, uint32_t value);

// A 4938-byte settings file: two capacity modes named "Стрела 20 м" and
// "Стрела 30 м", reference voltage 5 V, channel messages "ПОДЪ", "СПУС",
// "ВЫЛ+", ..., averaging 5.
Bytes SettingsFixture();

// The date-time record of 21.12.2026 10:57:30 (a Monday).
constexpr std::array<uint8_t, 8> FixtureStamp = {0x30, 0x57, 0x10, 0x01, 0x21, 0x12, 0x26, 0x00};

// One operational log record's content.
struct FixtureLogRecord {
  int32_t index;
  uint8_t flags;
  std::array<uint8_t, 8> date;
  long double reach, weight, load, azimuth;
};

// Writes the record into a storage image.
void PutLogRecord(Bytes& storage, const FixtureLogRecord& record);

// A 65536-byte storage file: service information ("Марка:" "КБ-403"),
// statistics (total 1234, characteristic 2560 / 256, histogram 1..13), an
// empty log but for the given records.
Bytes StorageFixture(const std::vector<FixtureLogRecord>& log);
