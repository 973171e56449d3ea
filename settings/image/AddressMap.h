#pragma once
// Byte addresses of the settings memory (and therefore of the settings
// image) that the program reads or writes. Every other file names these
// constants instead of numbers. The declarative list of all fields, with
// types, units and meanings, is SettingsFields.h; it is built from these
// constants.
//
// Tables are runs of equal records; the program uses only the first record
// of each, except the capacity table, whose records it addresses one by one.
#include <array>
#include <cstddef>
#include <cstdint>

#include "Errors.h"

// Flags read as on when non-zero; the dialogs write these two values.
constexpr uint8_t FlagOn = 255;
constexpr uint8_t FlagOff = 0;

// ---- Capacity mode names and mode selection -------------------------------
constexpr int32_t ModeNamesAddr = 256;       // counted string, bytes 256..510
constexpr int32_t ModeNamesMaxLength = 254;  // 16 lines of 14, CR LF between
constexpr int ModeNameLineCount = 16;
constexpr int ModeNameLineWidth = 14;
constexpr int32_t ModeGuardAddr = 512;  // mode selection runs while below:
constexpr uint8_t ModeGuardLimit = 100;
constexpr int32_t ModeCountAddr = 513;  // capacity records in use, 0..100

// ---- Geometry record: the three length and three angle points -------------
// SettingsAddr(514, 18, 0/3/6) are the boom lengths (m) of the length points,
// SettingsAddr(514, 18, 9/12/15) the boom angles (degrees) of the angle points.
constexpr int32_t GeometryRecordAddr = 514;
constexpr int32_t GeometryRecordSize = 18;
constexpr std::array<int32_t, 3> PointOffsets = {0, 3, 6};         // Float24 triples
constexpr std::array<int32_t, 3> AnglePointOffsets = {9, 12, 15};  // in the geometry record
constexpr std::array<int32_t, 3> BoomLengthPointAddr = {514, 517, 520};
constexpr std::array<int32_t, 3> BoomAnglePointAddr = {523, 526, 529};

// ---- Capacity table: 100 records of 22 bytes at 694 + 22 N ----------------
constexpr int32_t CapacityTableAddr = 694;
constexpr int32_t CapacityRecordCount = 100;  // records 0..99, bytes 694..2893
struct CapacityRecord {
  static constexpr int32_t Size = 22;
  static constexpr int32_t ModeNumber = 0;                          // byte
  static constexpr int32_t BoomLength = 1;                          // Float24, m: the mode serves lengths below it
  static constexpr std::array<int32_t, 3> Reach = {4, 7, 10};       // Float24, m
  static constexpr std::array<int32_t, 3> Capacity = {13, 16, 19};  // Float24, t
};
// Address of a field of capacity record `record`. Pure arithmetic: a record
// number of 100 or more gives an address behind the table (the live mode
// search reads record ModeCount), which the image accessors range-check.
constexpr int32_t CapacityRecordAddr(int32_t record, int32_t offset = 0) {
  return CapacityTableAddr + CapacityRecord::Size * record + offset;
}
// The capacity grid shows a record as eight columns: mode number, boom
// length, then reach and capacity of points 1, 2, 3 side by side.
constexpr int CapacityGridColumns = 8;
constexpr std::array<int32_t, CapacityGridColumns> CapacityColumnOffsets = {
    CapacityRecord::ModeNumber, CapacityRecord::BoomLength,  CapacityRecord::Reach[0], CapacityRecord::Capacity[0],
    CapacityRecord::Reach[1],   CapacityRecord::Capacity[1], CapacityRecord::Reach[2], CapacityRecord::Capacity[2]};
// Offset in the record of grid column `column` (RangeError outside 0..7).
constexpr int32_t CapacityColumnOffset(int column) {
  if (column < 0 || column >= CapacityGridColumns) throw RangeError("capacity grid column out of range");
  return CapacityColumnOffsets[static_cast<std::size_t>(column)];
}
// Address of grid cell (row, column); RangeError for a row outside 0..99 or
// a column outside 0..7.
constexpr int32_t CapacityCellAddr(int32_t row, int column) {
  if (row < 0 || row >= CapacityRecordCount) throw RangeError("capacity record out of range");
  return CapacityRecordAddr(row, CapacityColumnOffset(column));
}

// ---- Sensor supply and tolerance windows (Float24, V) ---------------------
constexpr int32_t ReferenceVoltageAddr = 2894;  // volts per code = this / reference code
constexpr int32_t ToleranceBlockAddr = 2897;    // ten Float24: min, max per sensor
constexpr int ToleranceCount = 10;
enum class ToleranceSensor : int { Load = 0, Length = 1, Angle = 2, Wind = 3, Rod = 4 };
constexpr int32_t ToleranceAddr(ToleranceSensor sensor, bool maximum) {
  return ToleranceBlockAddr + 6 * static_cast<int32_t>(sensor) + (maximum ? 3 : 0);
}
constexpr int32_t LoadToleranceMinAddr = 2897, LoadToleranceMaxAddr = 2900;
constexpr int32_t LengthToleranceMinAddr = 2903, LengthToleranceMaxAddr = 2906;
constexpr int32_t AngleToleranceMinAddr = 2909, AngleToleranceMaxAddr = 2912;
constexpr int32_t WindToleranceMinAddr = 2915, WindToleranceMaxAddr = 2918;
constexpr int32_t RodToleranceMinAddr = 2921, RodToleranceMaxAddr = 2924;

// ---- Configuration bytes ---------------------------------------------------
constexpr int32_t TelescopicBoomAddr = 2939;   // flag: length measured by the sensor
constexpr int32_t RodCompensationAddr = 2940;  // flag: rod-pressure compensation on
constexpr int32_t WindSensorAddr = 2941;       // flag: wind sensor fitted
constexpr int32_t WeighingMethodAddr = 2943;   // non-zero: cylinder pressure; 0: rope force

// ---- Hydraulic cylinder (Float24) ------------------------------------------
constexpr int32_t RodPistonRatioAddr = 2955;  // ratio k of the compensation
constexpr int32_t CylinderAlphaAddr = 2958;   // degrees
constexpr int32_t CylinderSideAAddr = 2961;   // m
constexpr int32_t CylinderSideBAddr = 2964;   // m
constexpr int32_t CylinderSideCAddr = 2967;   // m

// ---- Weight and reach (Float24) --------------------------------------------
constexpr int32_t WeightMultiplierAddr = 2970;  // SettingsAddr(2970, 3, 0)
constexpr int32_t WeightMultiplierRecordSize = 3;
constexpr int32_t HookWeightAddr = 3000;  // t, SettingsAddr(3000, 3, 0)
constexpr int32_t HookWeightRecordSize = 3;
constexpr int32_t ReachOffsetAddr = 3030;  // m, added to the computed reach

// ---- Discrete command channel messages: counted strings in 5-byte slots ----
constexpr int32_t ChannelTextsAddr = 3033;  // slots 3033..3067
constexpr int32_t ChannelTextSlotSize = 5;
constexpr int32_t ChannelTextMaxLength = 4;
constexpr int ChannelCount = 7;
// Slot of channel 1..7 (RangeError otherwise).
constexpr int32_t ChannelTextAddr(int channel) {
  if (channel < 1 || channel > ChannelCount) throw RangeError("discrete channel out of range");
  return ChannelTextsAddr + ChannelTextSlotSize * (channel - 1);
}

// ---- Averaging -------------------------------------------------------------
constexpr int32_t AveragingAddr = 3840;  // byte, 1..100
constexpr uint8_t AveragingMax = 100;

// ---- Calibration points (Float24 triples) ----------------------------------
constexpr int32_t LengthVoltsAddr = 4096;  // SettingsAddr(4096, 9, 0/3/6), V
constexpr int32_t LengthVoltsRecordSize = 9;
constexpr std::array<int32_t, 3> LengthPointVoltsAddr = {4096, 4099, 4102};
constexpr int32_t AngleVoltsAddr = 4186;  // V, 4186 + 0/3/6
constexpr std::array<int32_t, 3> AnglePointVoltsAddr = {4186, 4189, 4192};
constexpr int32_t DeflectionAddr = 4195;  // SettingsAddr(4195, 9, 0/3/6), degrees per tonne
constexpr int32_t DeflectionRecordSize = 9;
constexpr std::array<int32_t, 3> DeflectionPointAddr = {4195, 4198, 4201};
constexpr int32_t ReachCorrectionAddr = 4285;  // SettingsAddr(4285, 6, 0/3), m
constexpr int32_t ReachCorrectionRecordSize = 6;
constexpr int32_t ReachCorrectionMinAddr = 4285;  // at the boom length of point 1
constexpr int32_t ReachCorrectionMaxAddr = 4288;  // at the boom length of point 3
// Wind: voltages at 4375 + 0/3/6, speeds (5 x m/s) at 4375 + 9/12/15.
constexpr int32_t WindPointsAddr = 4375;
constexpr std::array<int32_t, 3> WindPointVoltsAddr = {4375, 4378, 4381};
constexpr std::array<int32_t, 3> WindPointSpeedAddr = {4384, 4387, 4390};
constexpr int WindSpeedScale = 5;  // stored value = 5 x speed in m/s

// ---- Load tables: 54 bytes at 4393 -----------------------------------------
// Three groups of 18 bytes, one per length point j (4393 + 18 j); in each,
// zero-load voltages (V) at angle points 1..3 at +0/+3/+6 and normalisations
// at +9/+12/+15. The two 3 x 3 tables therefore start at 4393 and 4402 with
// rows 18 bytes apart. With the rope-force method only their first cells are
// used: the zero-load voltage at 4393 and the normalisation at 4402.
constexpr int32_t LoadTablesAddr = 4393;
constexpr int32_t LoadTablesSize = 54;
constexpr int32_t LoadTableGroupSize = 18;
constexpr int32_t ZeroLoadTableAddr = 4393;       // SettingsAddr(4393, 54, 0)
constexpr int32_t NormalisationTableAddr = 4402;  // SettingsAddr(4393, 54, 9)
constexpr int32_t ZeroLoadVoltageAddr = ZeroLoadTableAddr;
constexpr int32_t LoadNormalisationAddr = NormalisationTableAddr;
// Offset of cell (length point j, angle point k), both 0..2, from the start
// of either table (RangeError otherwise).
constexpr int32_t LoadTableCellOffset(int lengthPoint, int anglePoint) {
  if (lengthPoint < 0 || lengthPoint > 2 || anglePoint < 0 || anglePoint > 2)
    throw RangeError("load table cell out of range");
  return LoadTableGroupSize * lengthPoint + 3 * anglePoint;
}
constexpr int32_t LoadTableCellAddr(int32_t tableAddr, int lengthPoint, int anglePoint) {
  return tableAddr + LoadTableCellOffset(lengthPoint, anglePoint);
}
// The nine cells of each table as offsets from LoadTablesAddr, rows of
// length points in order (the order in which the weighing dialog stores).
constexpr std::array<int32_t, 9> ZeroLoadCellOffsets = {0, 3, 6, 18, 21, 24, 36, 39, 42};
constexpr std::array<int32_t, 9> NormalisationCellOffsets = {9, 12, 15, 27, 30, 33, 45, 48, 51};
