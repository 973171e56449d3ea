// The recording check's cell texts and the storage decoding in the core.
#include <gtest/gtest.h>

#include <random>

#include "DataFileCheck.h"
#include "DecimalText.h"
#include "Errors.h"
#include "Fixtures.h"
#include "FormatValue.h"
#include "RecordingCheckText.h"
#include "StorageReport.h"

namespace {

// The expected strings include padding and unit, so a changed column width fails here too. The
// width is a minimum: a load of 1000 widens its cell instead of being cut.
TEST(LogCells, RenderAsTheGridShowsThem) {
  struct Case {
    std::string cell, expected;
  };
  // Rounding is on the decimal value, halves away from zero: 2.675 gives 2.68 although the nearest
  // double lies slightly below it, and 12.5° gives 13. A value that rounds to zero loses its minus
  // sign. Command bits map to positions from the lowest bit up, so 0x05 (bits 0 and 2) shows 1 and
  // 3.
  const Case cases[] = {
      {LogReachCell(12.5), "12.50м"},
      {LogReachCell(3), " 3.00м"},
      {LogReachCell(-1.5), "-1.50м"},
      {LogWeightCell(-0.004), " 0.00т"},
      {LogWeightCell(2.675), " 2.68т"},
      {LogLoadCell(5), "  5.0%"},
      {LogLoadCell(118.56), "118.6%"},
      {LogLoadCell(1000), "1000.0%"},
      {LogAzimuthCell(270), "  270°"},
      {LogAzimuthCell(12.5), "   13°"},
      {LogCommandsCell(0x05), "      1_3____"},
      {LogCommandsCell(0x7F), "      1234567"},
      {LogCommandsCell(0x00), "      _______"},
      {LogDashCell(), " ------"},
      {CharacteristicNumberText(2560), "10.0  "},
      {TotalCyclesText(4294967295u), "4294967295  "},
      {CurrentLoadCaption(9.6L), "Текущая загрузка 10%"},
      {HistogramLabel(0), "10%"},
      {HistogramLabel(12), "130%"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.cell, c.expected);
  // The limit is inclusive and tested on the unrounded load: 9.99 is not high, although a caption
  // rounded to whole percent would read 10%.
  EXPECT_TRUE(CurrentLoadHigh(10));
  EXPECT_FALSE(CurrentLoadHigh(9.99L));
  // The labels above fit (index + 1) * 10, so class 9 is 100% and class 10, at 110%, is the first
  // overload.
  EXPECT_TRUE(HistogramClassOverload(10));
  EXPECT_FALSE(HistogramClassOverload(9));
}

TEST(LogCells, RowLeavesUnreadCellsEmptyAndDashesTheAzimuthWhenOff) {
  LogRecordValues values;
  values.flags = 0x02;
  values.reach = 10;
  values.azimuth = 90;
  // A fixed text stands in for date formatting, so off[0] being empty shows that an unread date
  // bypasses the formatter.
  const auto text = [](double) { return std::string("date"); };
  const auto off = LogRecordCells(values, false, text);
  EXPECT_EQ(off[0], "");
  EXPECT_EQ(off[2], "10.00м");
  EXPECT_EQ(off[3], "");
  EXPECT_EQ(off[5], " ------");
  EXPECT_EQ(off[6], "      _2_____");
  values.dateTime = 46377.5;
  const auto on = LogRecordCells(values, true, text);
  EXPECT_EQ(on[0], "date");
  EXPECT_EQ(on[5], "   90°");
  // A nonzero byte is not enough to show the column: 0x01 leaves it hidden.
  EXPECT_TRUE(AzimuthColumnShown(0xFF));
  EXPECT_FALSE(AzimuthColumnShown(0x01));
}

TEST(LogPosition, NamesTheRecordWrittenLast) {
  EXPECT_EQ(LastLogIndex(1), 0);
  EXPECT_EQ(LastLogIndex(1984), 1983);
  // Zero steps back to 255, as in 8-bit arithmetic, while a position past the 1984 slots is held
  // at the last index, 1983.
  EXPECT_EQ(LastLogIndex(0), 255);
  EXPECT_EQ(LastLogIndex(40000), 1983);
}

// The grid's patterns rendered by the general pattern formatter and by the
// fixed-decimal rendering read alike.
TEST(FixedDecimalText, AgreesWithThePatternFormatter) {
  const struct {
    const char* pattern;
    int decimals;
  } patterns[] = {{"#0.00", 2}, {"##0.0", 1}, {"##0.", 0}, {"##0", 0}, {"########0.0", 1}};
  const long double values[] = {0,      0.004L, -0.004L, 0.005L, -0.5L,      2.675L,      12.345L, 99.95L,
                                999.95, 1e6L,   -1.5L,   0.05L,  1.7014e38L, 123456.789L, 9.995L,  0.95L};
  for (const auto& p : patterns) {
    for (long double v : values) {
      // Where long double is wider, 0.005L carries digits a double lacks; narrowing first gives
      // both renderers the same value, so a rounding tie cannot split them.
      const long double asDouble = static_cast<double>(v);  // the shown numbers are all doubles
      EXPECT_EQ(FixedDecimalText(asDouble, p.decimals), FormatValue(p.pattern, asDouble))
          << p.pattern << " " << static_cast<double>(v);
    }
  }
}

// A number beyond the double's range is rendered from its own digits.
TEST(FixedDecimalText, KeepsANumberBeyondTheDoubleRange) {
  const std::string text = FixedDecimalText(-1e400L, 1);
  EXPECT_EQ(text.substr(0, 3), "-10");
  // One sign, 401 integer digits, then the point and one decimal. This needs a long double wider
  // than double, otherwise the literal has no finite value.
  EXPECT_EQ(text.size(), 1u + 401u + 2u);
  EXPECT_EQ(text.find_first_not_of("-0123456789."), std::string::npos);
}

TEST(StorageDecode, ReadsTheFixture) {
  const Bytes storage = StorageFixture({{3, 0x05, FixtureStamp, 12.5, 3.25, 87.5, 270}});
  const StorageReport report = DecodeStorage(storage, 2026);
  EXPECT_TRUE(report.damage.empty());
  ASSERT_EQ(report.serviceInfo.size(), 9u);
  // The text stays in its stored single-byte encoding; decoding does not convert it to UTF-8.
  EXPECT_EQ(report.serviceInfo[0].value.text, "\xCA\xC1-403");  // "КБ-403" in Windows-1251
  EXPECT_EQ(report.installationDate.state, StorageStamp::State::Valid);
  EXPECT_EQ(report.totalCycles, 1234u);
  EXPECT_EQ(report.histogram[12], 13u);
  ASSERT_EQ(report.log.size(), 1u);
  // The log holds just used slots, so entry 0 here is slot 3, and its address (2048 + 96 = 2144)
  // is what still tells the slot.
  EXPECT_EQ(report.log[0].address, 2048 + 32 * 3);
  EXPECT_EQ(report.log[0].load, 87.5L);
}

TEST(StorageDecode, TellsUnsetStampsFromDamagedOnes) {
  Bytes storage = StorageFixture({{0, 0x01, {0x80, 0, 0, 0, 0, 0, 0, 0}, 1, 1, 1, 1}});
  storage[776 + 5] = 0x13;  // month 13
  // The same 0x80 mark counts as damage in the log record, because a used record needs a date.
  storage[768] = 0x80;      // installation date marked not valid: simply not set
  const StorageReport report = DecodeStorage(storage, 2026);
  EXPECT_EQ(report.installationDate.state, StorageStamp::State::NotSet);
  EXPECT_EQ(report.readoutStamp.state, StorageStamp::State::Damaged);
  ASSERT_EQ(report.damage.size(), 2u);  // the read-out stamp, and the log record without a date
  EXPECT_NE(report.damage[0].find("storage 776"), std::string::npos);
  EXPECT_NE(report.damage[1].find("log record 0"), std::string::npos);
}

// Whatever the bytes, decoding finishes and describes every used log slot.
TEST(StorageDecode, TakesAnyBytes) {
  // The fixed seed repeats the same bytes on every run, so a failing round can be reproduced.
  std::mt19937 random(7);
  for (int round = 0; round < 40; ++round) {
    Bytes storage(65536);
    for (uint8_t& b : storage) b = static_cast<uint8_t>(random());
    const StorageReport report = DecodeStorage(storage, 2026);
    std::size_t used = 0;
    // A slot is used when the top bit of its first byte is clear. The 1984 slots of 32 bytes after
    // offset 2048 end exactly at 65536.
    for (int i = 0; i < 1984; ++i) used += (storage[static_cast<std::size_t>(2048 + 32 * i)] & 0x80) == 0;
    EXPECT_EQ(report.log.size(), used);
    for (const StorageLogRecord& record : report.log) {
      (void)LogRecordCells(LogValuesOf(record), true, [](double) { return std::string("d"); });
    }
    // The length grows by 20 each round, from 4000 to 4780 bytes, so the settings check meets many
    // sizes as well as random content.
    const Bytes settings(storage.begin(), storage.begin() + 4000 + round * 20);
    (void)FindSettingsDamage(settings);
  }
  // Tolerance covers content, not size: a storage of 100 bytes is refused with an exception.
  EXPECT_THROW(DecodeStorage(Bytes(100), 2026), RangeError);
}

}  // namespace
