/*
 * Checks the settings' address map against fixed numbers and against itself. The expanded field
 * list is laid over the image byte by byte to prove that fields stay in range and only aliases
 * share bytes. Address functions and named constants are then compared with literal addresses,
 * with each other and with the offset lists, so a change to one of them shows up as a
 * disagreement. Lookups by address tie the constants to field types and names, both at a field's
 * start and inside it. The checks need no recorder and no stored settings.
 */
#include "AddressMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Errors.h"
#include "SettingsFields.h"
#include "SettingsImage.h"

namespace {

// Works in two passes. The first enters each ordinary field as the owner of its bytes and reports
// a byte that already has one; the second looks up the aliases in the finished table, so an alias
// may come before the field it shares.
TEST(AddressMap, FieldsLieInsideTheSettingsAndNeverOverlap) {
  const auto fields = ExpandSettingsFields(true);
  std::vector<const SettingsFieldInstance*> owner(SettingsImageSize, nullptr);
  for (const SettingsFieldInstance& f : fields) {
    SCOPED_TRACE(f.name);
    // These two are assertions because the address is used as an index into owner below.
    ASSERT_GE(f.address, 0);
    ASSERT_LE(f.address + f.size, SettingsSpan) << "settings occupy 0..4936";
    if (f.field->alias) continue;
    for (int32_t k = f.address; k < f.address + f.size; ++k) {
      EXPECT_EQ(owner[k], nullptr) << "byte " << k << " also in " << (owner[k] ? owner[k]->name : "");
      owner[k] = &f;
    }
  }
  // An alias is a second reading of exactly one field's bytes.
  for (const SettingsFieldInstance& f : fields) {
    if (!f.field->alias) continue;
    SCOPED_TRACE(f.name);
    // Looking up the first byte is enough: the same start and size then prove that the alias
    // covers exactly that field.
    const SettingsFieldInstance* shared = owner[f.address];
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->address, f.address);
    EXPECT_EQ(shared->size, f.size);
    EXPECT_EQ(shared->field->type, f.field->type);
  }
}

TEST(AddressMap, TablesSitWhereTheRecorderKeepsThem) {
  // Records are 22 bytes long from 694, so record 99 starts at 694 + 22 * 99 = 2872 and ends at
  // 2893.
  EXPECT_EQ(CapacityRecordAddr(CapacityRecordCount - 1) + CapacityRecord::Size - 1, 2893);
  // CapacityRecordAddr accepts the index one past the last record and gives the table's end, where
  // the reference voltage follows directly. CapacityCellAddr refuses that same row.
  EXPECT_EQ(CapacityRecordAddr(CapacityRecordCount), ReferenceVoltageAddr);
  EXPECT_EQ(ChannelTextAddr(ChannelCount) + ChannelTextSlotSize - 1, 3067);
  EXPECT_EQ(ModeNamesAddr + ModeNamesMaxLength, 510);
  // The lines are joined by two bytes between neighbours, with none after the last line.
  EXPECT_EQ(ModeNameLineCount * ModeNameLineWidth + (ModeNameLineCount - 1) * 2, ModeNamesMaxLength);
  EXPECT_EQ(LoadTablesAddr + LoadTablesSize - 1, 4446);
  // Every byte of the seven channel slots belongs to a channel message.
  for (int32_t k = ChannelTextsAddr; k <= 3067; ++k) {
    SettingsFieldInstance f;
    ASSERT_TRUE(FindSettingsField(k, f)) << k;
    // Channels count from 1 and have five bytes each: byte 3044 gives (3044 - 3033) / 5 + 1 = 3.
    EXPECT_EQ(f.name, "channel " + std::to_string((k - 3033) / 5 + 1) + ": message");
  }
}

TEST(AddressMap, RecordAddressing) {
  struct Case {
    const char* what;
    int32_t got, expected;
  };
  // Grid columns don't follow the record's byte order: the grid alternates reach and capacity,
  // while the record keeps the three reaches together and then the three capacities. Column 3 is
  // therefore at offset 13 (694 + 13 = 707) and column 4 at offset 7 (701).
  const Case cases[] = {
      {"mode number of record 3", CapacityRecordAddr(3, CapacityRecord::ModeNumber), 760},
      {"boom length of record i", CapacityRecordAddr(7, CapacityRecord::BoomLength), 695 + 22 * 7},
      {"reach 1 of record 0", CapacityRecordAddr(0, CapacityRecord::Reach[0]), 698},
      {"capacity 3 of record 0", CapacityRecordAddr(0, CapacityRecord::Capacity[2]), 713},
      {"grid column 3 = capacity 1", CapacityCellAddr(0, 3), 707},
      {"grid column 4 = reach 2", CapacityCellAddr(0, 4), 701},
      {"grid column 7 of row 99", CapacityCellAddr(99, 7), 713 + 22 * 99},
      {"channel 1", ChannelTextAddr(1), 3033},
      {"channel 3", ChannelTextAddr(3), 3043},
      {"channel 7", ChannelTextAddr(7), 3063},
      {"load min", ToleranceAddr(ToleranceSensor::Load, false), LoadToleranceMinAddr},
      {"rod max", ToleranceAddr(ToleranceSensor::Rod, true), RodToleranceMaxAddr},
      {"rod max value", RodToleranceMaxAddr, 2924},
      {"wind max", ToleranceAddr(ToleranceSensor::Wind, true), 2918},
      {"zero-load cell (2, 1)", LoadTableCellAddr(ZeroLoadTableAddr, 2, 1), 4432},
      {"normalisation cell (1, 2)", LoadTableCellAddr(NormalisationTableAddr, 1, 2), 4426},
      {"normalisation cell (2, 2)", LoadTableCellAddr(NormalisationTableAddr, 2, 2), 4444},
      {"angle point 3", SettingsAddr(GeometryRecordAddr, GeometryRecordSize, AnglePointOffsets[2]), 529},
      {"reach correction max", SettingsAddr(ReachCorrectionAddr, ReachCorrectionRecordSize, 3), ReachCorrectionMaxAddr},
      {"normalisation table", SettingsAddr(LoadTablesAddr, LoadTablesSize, 9), NormalisationTableAddr},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  // The nine-cell offset lists are the rows of the two tables, in order.
  for (int j = 0; j < 3; ++j) {
    for (int k = 0; k < 3; ++k) {
      // The lists are flat with the length point as the row, so cell (1, 2) is entry 5. In the
      // image both tables share 18-byte rows, three zero-load voltages followed by three
      // normalisations: normalisation (1, 2) is at 4393 + 18 + 9 + 2 * 3 = 4426.
      EXPECT_EQ(LoadTablesAddr + ZeroLoadCellOffsets[3 * j + k], LoadTableCellAddr(ZeroLoadTableAddr, j, k));
      EXPECT_EQ(LoadTablesAddr + NormalisationCellOffsets[3 * j + k], LoadTableCellAddr(NormalisationTableAddr, j, k));
    }
    EXPECT_EQ(BoomLengthPointAddr[j], GeometryRecordAddr + PointOffsets[j]);
    EXPECT_EQ(BoomAnglePointAddr[j], GeometryRecordAddr + AnglePointOffsets[j]);
    EXPECT_EQ(WindPointSpeedAddr[j], WindPointsAddr + AnglePointOffsets[j]);
    EXPECT_EQ(LengthPointVoltsAddr[j], LengthVoltsAddr + PointOffsets[j]);
  }
  // Each call is just outside its range: columns are 0..7, rows 0..99, channels 1..7 and table
  // rows 0..2.
  EXPECT_THROW(CapacityColumnOffset(8), RangeError);
  EXPECT_THROW(CapacityCellAddr(100, 0), RangeError);
  EXPECT_THROW(CapacityCellAddr(-1, 0), RangeError);
  EXPECT_THROW(ChannelTextAddr(0), RangeError);
  EXPECT_THROW(ChannelTextAddr(8), RangeError);
  EXPECT_THROW(LoadTableCellOffset(3, 0), RangeError);
}

// Each named address starts a field of the stated type in the map.
TEST(AddressMap, NamedAddressesAreMappedFields) {
  struct Case {
    int32_t address;
    FieldType type;
  };
  const Case cases[] = {
      {ModeNamesAddr, FieldType::Text},
      {ModeGuardAddr, FieldType::Byte},
      {ModeCountAddr, FieldType::Byte},
      {ReferenceVoltageAddr, FieldType::Float24},
      {RodToleranceMaxAddr, FieldType::Float24},
      {TelescopicBoomAddr, FieldType::Flag},
      {RodCompensationAddr, FieldType::Flag},
      {WindSensorAddr, FieldType::Flag},
      {WeighingMethodAddr, FieldType::Flag},
      {RodPistonRatioAddr, FieldType::Float24},
      {CylinderAlphaAddr, FieldType::Float24},
      {CylinderSideCAddr, FieldType::Float24},
      {WeightMultiplierAddr, FieldType::Float24},
      {HookWeightAddr, FieldType::Float24},
      {ReachOffsetAddr, FieldType::Float24},
      {ChannelTextAddr(5), FieldType::Text},
      {AveragingAddr, FieldType::Byte},
      {LengthPointVoltsAddr[2], FieldType::Float24},
      {AnglePointVoltsAddr[1], FieldType::Float24},
      {DeflectionPointAddr[2], FieldType::Float24},
      {ReachCorrectionMinAddr, FieldType::Float24},
      {ReachCorrectionMaxAddr, FieldType::Float24},
      {WindPointVoltsAddr[0], FieldType::Float24},
      {WindPointSpeedAddr[2], FieldType::Float24},
      {ZeroLoadVoltageAddr, FieldType::Float24},
      {LoadNormalisationAddr, FieldType::Float24},
      {BoomAnglePointAddr[2], FieldType::Float24},
      {CapacityRecordAddr(99, CapacityRecord::ModeNumber), FieldType::Byte},
      {CapacityRecordAddr(42, CapacityRecord::Capacity[1]), FieldType::Float24},
  };
  for (const Case& c : cases) {
    SettingsFieldInstance f;
    ASSERT_TRUE(FindSettingsField(c.address, f)) << c.address;
    // FindSettingsField also succeeds for a byte in the middle of a field, so only this comparison
    // proves that the address is the field's start.
    EXPECT_EQ(f.address, c.address) << f.name;
    EXPECT_EQ(f.field->type, c.type) << f.name;
  }
}

TEST(AddressMap, FindsTheFieldCoveringAByte) {
  struct Case {
    int32_t address;
    const char* name;
  };
  // Mostly bytes at a field's edge, where an error of one would name the neighbour. 2896 is the
  // last of the reference voltage's three bytes (2894..2896), 782 = 694 + 22 * 4 is the first byte
  // of record 4, and 4410 and 4411 lie on either side of a row boundary in the load tables.
  const Case cases[] = {
      {2896, "reference voltage"},
      {700, "capacity record 0: reach 1"},
      {782, "capacity record 4: mode number"},
      {510, "mode names"},
      {4410, "length point 1: normalisation at angle point 3"},
      {4411, "length point 2: zero-load voltage at angle point 1"},
      {531, "angle point 3: boom angle"},
  };
  for (const Case& c : cases) {
    SettingsFieldInstance f;
    ASSERT_TRUE(FindSettingsField(c.address, f)) << c.address;
    EXPECT_EQ(f.name, c.name);
  }
  // Several of these directly follow a mapped field or table: 511 the mode names, 532 angle point
  // 3, 3068 the channel texts and 4447 the load tables. The last two lie outside the settings
  // altogether.
  for (int32_t unmapped : {0, 255, 511, 532, 2927, 2938, 2942, 3068, 3839, 4447, 4945, -1, 5000}) {
    SettingsFieldInstance f;
    EXPECT_FALSE(FindSettingsField(unmapped, f)) << unmapped << " found " << f.name;
  }
}

}  // namespace
