// Date-time records against the simulator: what WriteClock leaves in the
// recorder and what ReadClock makes of a record.
#include "DateTime.h"
#include "LinkFixture.h"

namespace {

// Checks the clock record in both directions: WriteClock turns the time held in ui.now into eight
// bytes, and ReadClock turns such bytes into a date-time double or refuses them. The bytes run
// second, minute, hour, weekday, day, month, two-digit year and one more, the first seven as
// packed decimal digits. SetStorage and Storage reach the simulator's memory directly, so each
// direction is tested without relying on the other. TakeExchanges then shows which frames the call
// cost and in what order.
class ClockOperationsTest : public SimulatorTest {
 protected:
  void SetUp() override {
    SimulatorTest::SetUp();
    ui.now = {2026, 12, 21, 10, 57, 30, 1};  // Monday
  }
};

TEST_F(ClockOperationsTest, WriteClockPutsTheRecordDateWordFirst) {
  // The 0xEE filler differs from every expected byte, so even the closing 0x00 must have been
  // written.
  SetStorage(768, std::vector<uint8_t>(8, 0xEE));
  ASSERT_TRUE(WriteClock(msStorage, 768));
  EXPECT_EQ(Storage(768, 8), (std::vector<uint8_t>{0x30, 0x57, 0x10, 0x01, 0x21, 0x12, 0x26, 0x00}));
  // Code 11 is the long write to storage. The upper half, with day, month and year, goes to 768 +
  // 4 = 772 before the time half goes to 768.
  EXPECT_EQ(TakeExchanges(), (std::vector<std::pair<int, int>>{{11, 772}, {11, 768}}));

  // Sunday is stored as 7, not 0, and one-digit values keep a leading zero digit: 9 seconds gives
  // 0x09.
  ui.now = {2026, 12, 27, 8, 5, 9, 7};  // Sunday
  ASSERT_TRUE(WriteClock(msSettings, 3000));
  uint8_t record[8] = {};
  ASSERT_TRUE(ReadBlock(msSettings, 3000, record));
  EXPECT_EQ(std::vector<uint8_t>(record, record + 8),
            (std::vector<uint8_t>{0x09, 0x05, 0x08, 0x07, 0x27, 0x12, 0x26, 0x00}));
}

TEST_F(ClockOperationsTest, WriteClockOnTheClockWritesBothCopies) {
  ASSERT_TRUE(WriteClock(msClock, 500));
  // Address 500 is ignored. The copies lie at 0 and 8, and each gets its upper half first: 4 then
  // 0, 12 then 8.
  EXPECT_EQ(TakeExchanges(), (std::vector<std::pair<int, int>>{{6, 4}, {6, 0}, {6, 12}, {6, 8}}));
}

TEST_F(ClockOperationsTest, ReadClockDecodesOrRefusesTheRecord) {
  const struct {
    std::vector<uint8_t> record;
    bool ok;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  } cases[] = {
      {{0x30, 0x57, 0x10, 0x01, 0x21, 0x12, 0x26, 0x00}, true, 2026, 12, 21, 10, 57, 30},
      {{0xB0, 0x57, 0x10, 0x01, 0x21, 0x12, 0x26, 0x00}, false},  // marked not valid
      {{0x80, 0x00, 0x00, 0x01, 0x01, 0x01, 0x00, 0x00}, false},
      {{0x30, 0x57, 0x10, 0x01, 0x21, 0x13, 0x26, 0x00}, false},  // month 13
      {{0x30, 0x5A, 0x10, 0x01, 0x21, 0x12, 0x26, 0x00}, false},  // not a decimal digit
      // Digits above 9 whose value would pass the range checks: minute 3 × 10 + 10 = 40,
      // year 10 × 10 + 6 = 106, which the two-digit year window would wrap.
      {{0x30, 0x3A, 0x10, 0x01, 0x21, 0x12, 0x26, 0x00}, false},
      {{0x30, 0x57, 0x10, 0x01, 0x21, 0x12, 0xA6, 0x00}, false},
      {{0x00, 0x00, 0x24, 0x01, 0x21, 0x12, 0x26, 0x00}, false},  // hour 24
      {{0x00, 0x00, 0x00, 0x01, 0x31, 0x04, 0x26, 0x00}, false},  // 31 April
      {{0x00, 0x00, 0x00, 0x01, 0x29, 0x02, 0x27, 0x00}, false},  // 29 Feb 2027
      {{0x00, 0x00, 0x00, 0x01, 0x29, 0x02, 0x28, 0x00}, true, 2028, 2, 29, 0, 0, 0},
      {{0x59, 0x59, 0x23, 0x09, 0x31, 0x12, 0x75, 0xFF}, true, 2075, 12, 31, 23, 59, 59},
      {{0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x76, 0x00}, true, 1976, 1, 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.record));
    SetStorage(768, c.record);
    // No valid record here decodes to -7, so finding it afterwards proves that a refusal leaves
    // the caller's variable alone.
    double dateTime = -7;
    EXPECT_EQ(ReadClock(msStorage, 768, dateTime), c.ok);
    if (c.ok) {
      EXPECT_EQ(dateTime, EncodeDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second));
    } else {
      EXPECT_EQ(dateTime, -7);
    }
  }
}

TEST_F(ClockOperationsTest, TheYearWindowFollowsTheCurrentYear) {
  SetStorage(768, {0x00, 0x00, 0x00, 0x01, 0x01, 0x01, 0x76, 0x00});
  // Year digits 76 mean 1976 while the current year is 2026, as in the table above. One year later
  // the same record has to come out as 2076.
  ui.now.year = 2027;  // window 1977..2076
  double dateTime = 0;
  ASSERT_TRUE(ReadClock(msStorage, 768, dateTime));
  EXPECT_EQ(DecodeDateTime(dateTime).year, 2076);
}

TEST_F(ClockOperationsTest, ReadClockOnTheClockAlwaysReadsAddressZero) {
  double dateTime = 0;
  EXPECT_TRUE(ReadClock(msClock, 500, dateTime));
  EXPECT_EQ(TakeExchanges(), (std::vector<std::pair<int, int>>{{5, 0}}));
}

TEST(ByteToBcdTest, PacksTwoDecimalDigits) {
  // The tens go in the high half of the byte: 45 becomes 4 × 16 + 5 = 0x45.
  const std::pair<int, int> cases[] = {{0, 0x00}, {9, 0x09}, {10, 0x10}, {45, 0x45}, {99, 0x99}};
  for (auto [value, bcd] : cases) EXPECT_EQ(ByteToBcd(static_cast<uint8_t>(value)), bcd) << value;
}

}  // namespace
