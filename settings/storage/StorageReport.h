#pragma once
// Decoding of a storage file (.nkp, the recorder's 65536 storage bytes) for
// people to read: the service information, the read-out stamp and counter
// copies, the statistics with the load histogram, and the operational log.
// Damaged content (impossible dates, length bytes beyond their slots,
// erased memory) is described in `damage` instead of being shown as if it
// were data. Standard C++ only; decodes any bytes without failing.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Extended.h"
#include "RecorderMemory.h"
#include "RecordingCheckText.h"

// A date-time stamp or log record date: eight packed-BCD bytes.
struct StorageStamp {
  enum class State { Valid, NotSet, Damaged };
  State state = State::NotSet;  // NotSet: bit 7 of the seconds set, or all bytes zero
  double dateTime = 0;          // when Valid: days since 30.12.1899
  std::array<uint8_t, 8> bytes{};
};

// A counted text in its slot; `text` is raw Windows-1251 bytes.
struct StorageText {
  int32_t address = 0;
  int32_t slotChars = 0;    // characters the slot holds
  uint8_t length = 0;       // the length byte
  bool beyondSlot = false;  // length above slotChars: no text taken
  std::string text;
};

// One field of the service information, in the order the dialog shows them.
struct ServiceInfoField {
  const char* group;    // "Кран", ...
  const char* caption;  // "Марка:", ... ("" where the dialog has none)
  StorageText value;
};

struct StorageLogRecord {
  int32_t index = 0;    // 0..1983
  int32_t address = 0;  // StorageLogRecordAddr(index)
  uint8_t flags = 0;
  StorageStamp date;
  Extended reach = 0, weight = 0, load = 0, azimuth = 0;
};

struct StorageReport {
  bool erased = false;  // every byte 0xFF: nothing recorded
  std::vector<ServiceInfoField> serviceInfo;
  StorageStamp installationDate;
  uint8_t serviceInfoState = 0;  // 0 = confirmed
  StorageStamp readoutStamp;
  std::array<uint32_t, 5> readoutCounters{};  // the copies of RamReadoutCounterAddr
  uint16_t logPosition = 0;                   // the copy of RamLogPositionAddr at the read-out
  std::array<StorageText, StorageChannelTextCount> channelTexts;
  uint32_t totalCycles = 0;
  uint32_t characteristicTimes256 = 0;
  std::array<uint32_t, HistogramClassCount> histogram{};
  std::array<StorageStamp, StorageStatisticsGroups> groupStamps;
  std::vector<StorageLogRecord> log;  // used slots, in address order
  std::vector<std::string> damage;    // one line per damaged item (UTF-8)
};

// The stamp at storage[address .. address + 7] (`currentYear` places the
// two-digit year as the recorder clock's readers do).
StorageStamp DecodeStorageStamp(std::span<const uint8_t> storage, int32_t address, int currentYear);

// Decodes a whole storage image; `storage` must hold StorageSize bytes
// (RangeError otherwise).
StorageReport DecodeStorage(std::span<const uint8_t> storage, int currentYear);

// The log record's values as the recording check shows them (no date unless
// it is valid).
LogRecordValues LogValuesOf(const StorageLogRecord& record);

// The eight bytes in hex, for damage descriptions: "45 99 13 01 32 13 26 00".
std::string StampBytesHex(const StorageStamp& stamp);
