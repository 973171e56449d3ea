// The capacity table's cells: rendering, the conversion of typed text, what
// leaving a cell stores (and which settings flags that touches), the row
// count, and the grid filled from the image.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "AddressMap.h"
#include "CapacityTable.h"
#include "SettingsImage.h"

namespace {

// Gives each test a zeroed image of a telescopic crane with clear change flags. The image and
// flags are shared by the whole test program, so they are reset afterwards as well.
class CapacityCellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SettingsImage.fill(0);
    // With the flag off, column 1 would ignore the typed text and take the reference reach
    // instead.
    SetImageByte(TelescopicBoomAddr, FlagOn);
    SetValue(BoomLengthPointAddr[0], 17.256L);
    // Cleared last, so that the writes above can't count as a change made by the test.
    SettingsDirty = SettingsChanged = false;
  }
  void TearDown() override {
    SettingsImage.fill(0);
    SettingsDirty = SettingsChanged = false;
  }
  bool FlagsUntouched() const { return !SettingsDirty && !SettingsChanged; }
};

}  // namespace

// Modes are padded to two characters and numbers to six with two decimals; longer values widen the
// text and are not cut.
TEST(CapacityCellText, RendersModesAndNumbersPadded) {
  EXPECT_EQ(CapacityModeText(5), " 5");
  EXPECT_EQ(CapacityModeText(300), "300");
  EXPECT_EQ(CapacityNumberText(12.5L), " 12.50");
  EXPECT_EQ(CapacityNumberText(0), "  0.00");
  EXPECT_EQ(CapacityNumberText(123.455L), "123.46");
  EXPECT_EQ(CapacityNumberText(1234.5L), "1234.50");
  EXPECT_EQ(CapacityNumberText(-2.5L), " -2.50");
  // The comma has to be turned into a point while typing, because ParseCapacityNumber refuses
  // "12,5".
  EXPECT_EQ(TypedCapacityCharacter(','), '.');
  EXPECT_EQ(TypedCapacityCharacter('7'), '7');
}

// Blanks around the number are accepted, blanks inside it are not. The result is 64 bits wide, but
// the accepted range is that of a signed 32-bit integer, with both limits tested from either side.
TEST(CapacityCellText, ModeCellsTakeWholeNumbersOnly) {
  struct Case {
    const char* text;
    std::optional<int64_t> number;
  };
  const Case cases[] = {
      {"5", 5},
      {" 12 ", 12},
      {"\t3\r\n", 3},
      {"+7", 7},
      {"-1", -1},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483648LL},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"1.5", std::nullopt},
      {"12a", std::nullopt},
      {"1 2", std::nullopt},
      {"-", std::nullopt},
      {"2147483648", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseCapacityMode(c.text), c.number);
  }
}

// The whole text must convert, so a trailing unit or an unfinished exponent refuses it. The two
// extremes differ: 1e-5000 is taken as 0, while 1e5000 is refused.
TEST(CapacityCellText, NumberCellsTakeAPointAndAnExponent) {
  struct Case {
    const char* text;
    std::optional<Extended> number;
  };
  const Case cases[] = {
      {"12.5", 12.5L},
      {" 12.50", 12.5L},
      {"1e3", 1000},
      {"1E-2", 0.01L},
      {"2.5e+1", 25},
      {".5", 0.5L},
      {"5.", 5},
      {"-0.25", -0.25L},
      {"+4", 4},
      {"1e-5000", 0},
      {"12,5", std::nullopt},
      {"", std::nullopt},
      {".", std::nullopt},
      {"e5", std::nullopt},
      {"1e", std::nullopt},
      {"1e+", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"1e5000", std::nullopt},
      {"--1", std::nullopt},
      {"1.2.3", std::nullopt},
      {"12 m", std::nullopt},
      {"0x1p3", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseCapacityNumber(c.text), c.number);
  }
}

TEST_F(CapacityCellTest, ModeNumbersGoIntoTheByteWithoutMarkingAChange) {
  EXPECT_EQ(CommitCapacityCell(0, 3, "5"), " 5");
  EXPECT_EQ(ImageByte(760), 5);
  // 300 is 256 + 44, so the image gets 44 while the cell keeps showing 300.
  EXPECT_EQ(CommitCapacityCell(0, 4, "300"), "300");  // shown as typed, stored as its low 8 bits
  EXPECT_EQ(ImageByte(CapacityRecordAddr(4)), 300 & 0xFF);
  EXPECT_EQ(CommitCapacityCell(0, 5, "-1"), "-1");
  EXPECT_EQ(ImageByte(CapacityRecordAddr(5)), 255);
  EXPECT_TRUE(FlagsUntouched());
}

TEST_F(CapacityCellTest, NumbersAreStoredAtTheirColumnsFieldAndMarkAChange) {
  // Offsets within the record by grid column: reaches are at 4, 7 and 10, capacities at 13, 16 and
  // 19. Column 0 is left out of the loop because it is a byte, not a three-byte number.
  const int32_t offsetOfColumn[8] = {0, 1, 4, 13, 7, 16, 10, 19};
  for (int column = 1; column < 8; ++column) {
    SCOPED_TRACE(column);
    EXPECT_EQ(CommitCapacityCell(column, 2, "12.5"), " 12.50");
    // 12.5 survives the three-byte format unchanged, so exact equality holds here.
    EXPECT_EQ(GetValue(CapacityRecordAddr(2, offsetOfColumn[column])), 12.5L);
  }
  EXPECT_TRUE(SettingsDirty && SettingsChanged);
}

TEST_F(CapacityCellTest, TextsThatDoNotConvertStoreNothing) {
  // A copy of the whole image catches a store at a wrong address too.
  const auto before = SettingsImage;
  // The last two are well-formed numbers, refused for their size.
  for (const char* text : {"", "12,5", "abc", "1e39", "-1e39"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(CommitCapacityCell(2, 0, text), "");
  }
  EXPECT_EQ(CommitCapacityCell(0, 0, "x"), "");
  EXPECT_EQ(SettingsImage, before);
  EXPECT_TRUE(FlagsUntouched());
  // A column or row outside the grid throws, unlike a bad text, which just gives an empty cell.
  EXPECT_THROW(CommitCapacityCell(8, 0, "1"), RangeError);
  EXPECT_THROW(CommitCapacityCell(1, 100, "1"), RangeError);
}

TEST_F(CapacityCellTest, FixedBoomLengthCellsTakeTheFirstReferenceReach) {
  SetImageByte(TelescopicBoomAddr, 0);
  // The typed 99 is dropped in favour of the reference 17.256, rounded to two decimals before it
  // is stored. The tolerance of 1e-3 below tells 17.26 from 17.256.
  EXPECT_EQ(CommitCapacityCell(1, 4, "99"), " 17.26");
  EXPECT_EQ(GetValue(CapacityRecordAddr(4, CapacityRecord::BoomLength)), GetValue(CapacityRecordAddr(4, 1)));
  EXPECT_NEAR(static_cast<double>(GetValue(CapacityRecordAddr(4, 1))), 17.26, 1e-3);
  // Only column 1 follows the rule.
  EXPECT_EQ(CommitCapacityCell(2, 4, "99"), " 99.00");
}

TEST_F(CapacityCellTest, RowCountEndsAtTheFirstEmptyModeCell) {
  std::array<std::string, CapacityGridRows> modes{};
  EXPECT_EQ(CountCapacityRows(modes), 0);
  modes[0] = " 1";
  modes[1] = " 2";
  modes[3] = " 4";  // after the gap: not counted
  EXPECT_EQ(CountCapacityRows(modes), 2);
  // The count is not only returned but also written to the image.
  EXPECT_EQ(ImageByte(ModeCountAddr), 2);
  // With no empty cell to stop at, the count ends at the grid's 100 rows.
  modes.fill("7");
  EXPECT_EQ(CountCapacityRows(modes), 100);
  EXPECT_TRUE(FlagsUntouched());
}

TEST_F(CapacityCellTest, GridShowsTheRecordsInUse) {
  SetImageByte(ModeCountAddr, 3);
  // Fills one record more than the mode count of 3, so that row 3 has data which must stay hidden.
  for (int row = 0; row < 4; ++row) {
    SetImageByte(CapacityRecordAddr(row), static_cast<uint8_t>(row + 1));
    SetValue(CapacityRecordAddr(row, CapacityRecord::BoomLength), 30 + 10 * row);
    SetValue(CapacityRecordAddr(row, CapacityRecord::Reach[0]), 2.5L);
    SetValue(CapacityRecordAddr(row, CapacityRecord::Capacity[2]), 1.25L);
  }
  CapacityGridFill fill = FillCapacityGrid(CurrentSettings());
  EXPECT_FALSE(fill.boomLengthStruckOut);
  // Row 2 holds mode 3, boom length 30 + 10 * 2 = 50, reach 1 in column 2 and capacity 3 in column
  // 7; fields never set show as 0.00.
  EXPECT_EQ(fill.cells[2],
            (CapacityGridRow{" 3", " 50.00", "  2.50", "  0.00", "  0.00", "  0.00", "  0.00", "  1.25"}));
  EXPECT_EQ(fill.cells[3], CapacityGridRow{});

  SetImageByte(TelescopicBoomAddr, 0);
  fill = FillCapacityGrid(CurrentSettings());
  EXPECT_TRUE(fill.boomLengthStruckOut);
  // Record 1 itself holds 40, but a fixed boom shows the reference reach in its place.
  EXPECT_EQ(fill.cells[1][1], " 17.26");

  // A count above the table's 100 records leaves the entire grid blank, not cut to 100 rows.
  SetImageByte(ModeCountAddr, 101);
  fill = FillCapacityGrid(CurrentSettings());
  for (const CapacityGridRow& row : fill.cells) EXPECT_EQ(row, CapacityGridRow{});
}
