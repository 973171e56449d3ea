// The operational log of a storage file in the order the recorder wrote it,
// around the ring from the read-out's log position, and the reader's filters.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "DateTime.h"
#include "Float24.h"
#include "RecorderMemory.h"
#include "StorageLog.h"
#include "StorageReport.h"

namespace {

constexpr int Year = 2026;
using Storage = std::vector<uint8_t>;

uint8_t Bcd(int v) { return static_cast<uint8_t>(v / 10 * 16 + v % 10); }

// An empty log (every flag byte 0xFF), the log position copy at `position`.
Storage EmptyLog(uint16_t position) {
  Storage s(StorageSize, 0);
  for (int32_t i = 0; i < StorageLogRecordCount; ++i) s[StorageLogRecordAddr(i)] = 0xFF;
  s[StorageLogPositionCopyAddr] = static_cast<uint8_t>(position & 0xFF);
  s[StorageLogPositionCopyAddr + 1] = static_cast<uint8_t>(position >> 8);
  return s;
}

// Slot `slot` used, dated 1 December at `minute` past ten (none: no date).
void Put(Storage& s, int32_t slot, int minute, double load = 50, uint8_t flags = 0) {
  const int32_t a = StorageLogRecordAddr(slot);
  s[a + LogRecordFlagsOffset] = flags;
  if (minute >= 0) {
    const uint8_t date[8] = {Bcd(0), Bcd(minute % 60), Bcd(10 + minute / 60), 2, Bcd(1), Bcd(12), Bcd(Year % 100), 0};
    for (int i = 0; i < 8; ++i) s[a + LogRecordDateOffset + i] = date[i];
  }
  uint8_t f[3];
  ExtToFloat24(load, f);
  for (int i = 0; i < 3; ++i) s[a + LogRecordLoadOffset + i] = f[i];
}

std::vector<int32_t> Slots(const std::vector<LogEntry>& entries) {
  std::vector<int32_t> slots;
  for (const LogEntry& e : entries) slots.push_back(e.record->index);
  return slots;
}

TEST(StorageLog, RunsAroundTheRingFromTheSlotAfterTheLastWritten) {
  struct Case {
    uint16_t position;
    std::vector<int32_t> used;
    std::vector<int32_t> order;
  };
  const Case cases[] = {
      {3, {0, 1, 2}, {0, 1, 2}},                    // not yet around
      {2, {0, 1, 2, 1983}, {2, 1983, 0, 1}},        // wrapped: slot 2 is the oldest left
      {1984, {0, 5, 1983}, {0, 5, 1983}},           // the last slot written last
      {1, {0, 1982, 1983}, {1982, 1983, 0}},        // slot 0 written last
      {0, {0, 255, 256, 300}, {256, 300, 0, 255}},  // the rule's 0: slot 255 counts as written last
      {5000, {7, 1983}, {7, 1983}},                 // beyond the ring: capped at the last slot
  };
  for (const Case& c : cases) {
    Storage s = EmptyLog(c.position);
    for (int32_t slot : c.used) Put(s, slot, -1);
    const StorageReport report = DecodeStorage(s, Year);
    EXPECT_EQ(Slots(LogInWritingOrder(report)), c.order) << "position " << c.position;
  }

  // A full ring of 1,984 records, written last at slot 99.
  Storage full = EmptyLog(100);
  for (int32_t slot = 0; slot < StorageLogRecordCount; ++slot) Put(full, slot, -1);
  const StorageReport report = DecodeStorage(full, Year);
  const std::vector<int32_t> order = Slots(LogInWritingOrder(report));
  ASSERT_EQ(order.size(), 1984u);
  EXPECT_EQ(order.front(), 100);
  EXPECT_EQ(order[1883], 1983);
  EXPECT_EQ(order[1884], 0);
  EXPECT_EQ(order.back(), 99);
}

TEST(StorageLog, MarksARecordDatedBeforeTheDatedOneBeforeIt) {
  // Writing order 10, 11, 12, 13, 14 (position 15): 12 has no date, 13 goes
  // back behind 11, 14 goes on from 13.
  Storage s = EmptyLog(15);
  Put(s, 10, 1);
  Put(s, 11, 5);
  Put(s, 12, -1);
  Put(s, 13, 3);
  Put(s, 14, 4);
  const StorageReport report = DecodeStorage(s, Year);
  std::vector<bool> marks;
  for (const LogEntry& e : LogInWritingOrder(report)) marks.push_back(e.backwards);
  EXPECT_EQ(marks, (std::vector<bool>{false, false, false, true, false}));
}

TEST(StorageLog, FiltersByDateRangeOverloadAndCommand) {
  Storage s = EmptyLog(5);
  Put(s, 0, 0, 99.9, 0x00);
  Put(s, 1, 10, 100, 0x04);  // command 3
  Put(s, 2, 20, 130, 0x01);  // command 1
  Put(s, 3, -1, 120, 0x04);  // no date
  const StorageReport report = DecodeStorage(s, Year);
  const double at10 = EncodeDateTime(Year, 12, 1, 10, 10, 0), at20 = EncodeDateTime(Year, 12, 1, 10, 20, 0);
  struct Case {
    const char* what;
    LogFilter filter;
    std::vector<int32_t> slots;
  };
  const Case cases[] = {
      {"nothing asked", {}, {0, 1, 2, 3}},
      {"from 10:10, both ends included", {at10, std::nullopt}, {1, 2}},
      {"up to 10:10", {std::nullopt, at10}, {0, 1}},
      {"10:10 to 10:20", {at10, at20}, {1, 2}},
      {"overloads: 100 % and more", {std::nullopt, std::nullopt, true}, {1, 2, 3}},
      {"command 3", {std::nullopt, std::nullopt, false, 3}, {1, 3}},
      {"overloads with command 1 from 10:10", {at10, std::nullopt, true, 1}, {2}},
  };
  for (const Case& c : cases) {
    std::vector<int32_t> passed;
    for (const StorageLogRecord& r : report.log) {
      if (LogRecordPasses(r, c.filter)) passed.push_back(r.index);
    }
    EXPECT_EQ(passed, c.slots) << c.what;
  }
}

}  // namespace
