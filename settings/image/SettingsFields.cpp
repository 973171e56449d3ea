#include "SettingsFields.h"

#include <algorithm>
#include <array>
#include <string>

#include "AddressMap.h"

namespace {

constexpr SettingsField Field(int32_t address, FieldType type, const char* name, const char* unit,
                              const char* meaning) {
  return {address, type, 0, 1, 0, 0, "", name, unit, meaning, false};
}

constexpr SettingsField Number(int32_t address, const char* name, const char* unit, const char* meaning) {
  return Field(address, FieldType::Float24, name, unit, meaning);
}

// The same Float24 at three consecutive calibration points, numbered 1..3.
constexpr SettingsField Points(int32_t address, const char* record, const char* name, const char* unit,
                               const char* meaning) {
  return {address, FieldType::Float24, 0, 3, 3, 1, record, name, unit, meaning, false};
}

constexpr SettingsField CapacityField(int32_t offset, FieldType type, const char* name, const char* unit,
                                      const char* meaning) {
  return {CapacityRecordAddr(0, offset),
          type,
          0,
          CapacityRecordCount,
          CapacityRecord::Size,
          0,
          "capacity record",
          name,
          unit,
          meaning,
          false};
}

// A column of one of the two 3 x 3 load tables: the cells of one angle point
// at the three length points.
constexpr SettingsField LoadColumn(int32_t tableAddr, int anglePoint, const char* name, const char* unit,
                                   const char* meaning) {
  return {LoadTableCellAddr(tableAddr, 0, anglePoint),
          FieldType::Float24,
          0,
          3,
          LoadTableGroupSize,
          1,
          "length point",
          name,
          unit,
          meaning,
          false};
}

constexpr SettingsField Alias(SettingsField field) {
  field.alias = true;
  return field;
}

// A Float24 stored as `divisor` times the value the windows show.
constexpr SettingsField Scaled(SettingsField field, int32_t divisor) {
  field.divisor = divisor;
  return field;
}

constexpr const char* Tolerance = "Tolerance window of the sensor voltage.";

const std::array Fields = {
    SettingsField{ModeNamesAddr, FieldType::Text, ModeNamesMaxLength, 1, 0, 0, "", "mode names", "",
                  "Names of the capacity modes: sixteen lines of 14 characters separated by CR LF.", false},
    Field(ModeGuardAddr, FieldType::Byte, "mode selection guard", "",
          "The live capacity mode is searched only while this byte is below 100."),
    Field(ModeCountAddr, FieldType::Byte, "mode count", "", "Number of capacity-table records in use, 0..100."),
    Points(BoomLengthPointAddr[0], "length point", "boom length", "m",
           "Boom length (reference reach) at the length calibration point."),
    Points(BoomAnglePointAddr[0], "angle point", "boom angle", "°",
           "Boom angle at the angle calibration point; the angle axis of the load tables."),
    CapacityField(CapacityRecord::ModeNumber, FieldType::Byte, "mode number", "",
                  "Mode number shown in the first column of the capacity table."),
    CapacityField(CapacityRecord::BoomLength, FieldType::Float24, "boom length", "m",
                  "The mode serves boom lengths below this value."),
    CapacityField(CapacityRecord::Reach[0], FieldType::Float24, "reach 1", "m", "Reach of capacity point 1."),
    CapacityField(CapacityRecord::Reach[1], FieldType::Float24, "reach 2", "m", "Reach of capacity point 2."),
    CapacityField(CapacityRecord::Reach[2], FieldType::Float24, "reach 3", "m", "Reach of capacity point 3."),
    CapacityField(CapacityRecord::Capacity[0], FieldType::Float24, "capacity 1", "t",
                  "Rated capacity at reach point 1."),
    CapacityField(CapacityRecord::Capacity[1], FieldType::Float24, "capacity 2", "t",
                  "Rated capacity at reach point 2."),
    CapacityField(CapacityRecord::Capacity[2], FieldType::Float24, "capacity 3", "t",
                  "Rated capacity at reach point 3."),
    Number(ReferenceVoltageAddr, "reference voltage", "V",
           "Sensor supply voltage; volts per ADC code = this value / reference code."),
    Number(LoadToleranceMinAddr, "load sensor minimum", "V", Tolerance),
    Number(LoadToleranceMaxAddr, "load sensor maximum", "V", Tolerance),
    Number(LengthToleranceMinAddr, "length sensor minimum", "V", Tolerance),
    Number(LengthToleranceMaxAddr, "length sensor maximum", "V", Tolerance),
    Number(AngleToleranceMinAddr, "angle sensor minimum", "V", Tolerance),
    Number(AngleToleranceMaxAddr, "angle sensor maximum", "V", Tolerance),
    Number(WindToleranceMinAddr, "wind sensor minimum", "V", Tolerance),
    Number(WindToleranceMaxAddr, "wind sensor maximum", "V", Tolerance),
    Number(RodToleranceMinAddr, "rod pressure sensor minimum", "V", Tolerance),
    Number(RodToleranceMaxAddr, "rod pressure sensor maximum", "V", Tolerance),
    Field(TelescopicBoomAddr, FieldType::Flag, "telescopic boom", "",
          "On: the boom length is measured by the length sensor; off: fixed length (length point 1)."),
    Field(RodCompensationAddr, FieldType::Flag, "rod pressure compensation", "",
          "On: the load voltage is compensated by the rod-side pressure."),
    Field(WindSensorAddr, FieldType::Flag, "wind sensor fitted", "", "On: a wind sensor is fitted."),
    Field(WeighingMethodAddr, FieldType::Flag, "weighing by cylinder pressure", "",
          "On: the load is weighed by the hydraulic cylinder pressure; off: by the rope force."),
    Number(RodPistonRatioAddr, "rod/piston area ratio", "", "Ratio k of the rod-pressure compensation."),
    Number(CylinderAlphaAddr, "cylinder reference angle", "°",
           "Boom angle at which the cylinder triangle closes with side C."),
    Number(CylinderSideAAddr, "cylinder side A", "m", "Side A of the cylinder triangle."),
    Number(CylinderSideBAddr, "cylinder side B", "m", "Side B of the cylinder triangle."),
    Number(CylinderSideCAddr, "cylinder side C", "m", "Side C of the cylinder triangle."),
    Number(WeightMultiplierAddr, "weight multiplier", "", "Last factor of the computed weight."),
    Number(HookWeightAddr, "hook weight", "t", "Weight of the hook."),
    Number(ReachOffsetAddr, "reach offset", "m", "Added to the computed reach."),
    SettingsField{ChannelTextsAddr, FieldType::Text, ChannelTextMaxLength, ChannelCount, ChannelTextSlotSize, 1,
                  "channel", "message", "",
                  "Message of the discrete command channel, copied into the storage at each read-out.", false},
    Field(AveragingAddr, FieldType::Byte, "averaging", "",
          "Averaging count, 1..100; also written to the recorder at once by its dialog."),
    Points(LengthPointVoltsAddr[0], "length point", "length sensor voltage", "V",
           "Length sensor voltage at the length calibration point."),
    Points(AnglePointVoltsAddr[0], "angle point", "angle sensor voltage", "V",
           "Angle sensor voltage at the angle calibration point."),
    Points(DeflectionPointAddr[0], "length point", "boom deflection", "°/t",
           "Deflection of the boom under load at the boom length of the point."),
    Number(ReachCorrectionMinAddr, "reach correction at length point 1", "m",
           "Reach term at the shortest boom, multiplied by the sine of the corrected angle."),
    Number(ReachCorrectionMaxAddr, "reach correction at length point 3", "m", "Reach term at the longest boom."),
    Points(WindPointVoltsAddr[0], "wind point", "wind sensor voltage", "V",
           "Wind sensor voltage at the wind calibration point."),
    Scaled(Points(WindPointSpeedAddr[0], "wind point", "wind speed", "m/s",
                  "Wind speed at the wind calibration point, stored as five times the speed in m/s."),
           WindSpeedScale),
    LoadColumn(ZeroLoadTableAddr, 0, "zero-load voltage at angle point 1", "V",
               "Zero-load table cell (cylinder method), over boom length and angle."),
    Alias(Number(ZeroLoadVoltageAddr, "zero-load voltage (rope force)", "V",
                 "Zero-load voltage of the rope-force method: the first cell of the zero-load table.")),
    LoadColumn(ZeroLoadTableAddr, 1, "zero-load voltage at angle point 2", "V",
               "Zero-load table cell (cylinder method), over boom length and angle."),
    LoadColumn(ZeroLoadTableAddr, 2, "zero-load voltage at angle point 3", "V",
               "Zero-load table cell (cylinder method), over boom length and angle."),
    LoadColumn(NormalisationTableAddr, 0, "normalisation at angle point 1", "",
               "Load normalisation (sensitivity) table cell, over boom length and angle."),
    Alias(Number(LoadNormalisationAddr, "load normalisation (rope force)", "",
                 "Load normalisation of the rope-force method: the first cell of the normalisation table.")),
    LoadColumn(NormalisationTableAddr, 1, "normalisation at angle point 2", "",
               "Load normalisation (sensitivity) table cell, over boom length and angle."),
    LoadColumn(NormalisationTableAddr, 2, "normalisation at angle point 3", "",
               "Load normalisation (sensitivity) table cell, over boom length and angle."),
};

std::string InstanceName(const SettingsField& field, int32_t record) {
  if (field.count <= 1) return field.name;
  return std::string(field.record) + " " + std::to_string(record + field.firstNumber) + ": " + field.name;
}

}  // namespace

int32_t FieldSize(const SettingsField& field) {
  switch (field.type) {
    case FieldType::Byte:
    case FieldType::Flag: return 1;
    case FieldType::Float24: return 3;
    case FieldType::Text: return field.maxLength + 1;
  }
  return 1;
}

std::span<const SettingsField> SettingsFieldTable() { return Fields; }

std::vector<SettingsFieldInstance> ExpandSettingsFields(bool withAliases) {
  std::vector<SettingsFieldInstance> fields;
  for (const SettingsField& field : Fields) {
    if (field.alias && !withAliases) continue;
    for (int32_t record = 0; record < field.count; ++record) {
      fields.push_back(
          {&field, record, field.address + record * field.stride, FieldSize(field), InstanceName(field, record)});
    }
  }
  // Stable: an alias stays behind the field whose bytes it shares.
  std::stable_sort(fields.begin(), fields.end(), [](const SettingsFieldInstance& a, const SettingsFieldInstance& b) {
    return a.address < b.address;
  });
  return fields;
}

bool FindSettingsField(int32_t address, SettingsFieldInstance& found) {
  for (const SettingsField& field : Fields) {
    if (field.alias || address < field.address) continue;
    const int32_t size = FieldSize(field);
    const int32_t relative = address - field.address;
    const int32_t record = field.stride > 0 ? relative / field.stride : 0;
    if (record >= field.count) continue;
    if (relative - record * field.stride >= size) continue;
    found = {&field, record, field.address + record * field.stride, size, InstanceName(field, record)};
    return true;
  }
  return false;
}
