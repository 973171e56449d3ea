#include "SettingsFields.h"

#include <algorithm>
#include <array>
#include <string>

#include "AddressMap.h"
#include "Translate.h"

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
          TRANSLATABLE("SettingsFields", "capacity record"),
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
          TRANSLATABLE("SettingsFields", "length point"),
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
    SettingsField{ModeNamesAddr, FieldType::Text, ModeNamesMaxLength, 1, 0, 0, "",
                  TRANSLATABLE("SettingsFields", "mode names"), "",
                  "Names of the capacity modes: sixteen lines of 14 characters separated by CR LF.", false},
    Field(ModeGuardAddr, FieldType::Byte, TRANSLATABLE("SettingsFields", "mode selection guard"), "",
          "The live capacity mode is searched only while this byte is below 100."),
    Field(ModeCountAddr, FieldType::Byte, TRANSLATABLE("SettingsFields", "mode count"), "",
          "Number of capacity-table records in use, 0..100."),
    Points(BoomLengthPointAddr[0], TRANSLATABLE("SettingsFields", "length point"),
           TRANSLATABLE("SettingsFields", "boom length"), TRANSLATABLE("SettingsFields", "m"),
           "Boom length (reference reach) at the length calibration point."),
    Points(BoomAnglePointAddr[0], TRANSLATABLE("SettingsFields", "angle point"),
           TRANSLATABLE("SettingsFields", "boom angle"), TRANSLATABLE("SettingsFields", "°"),
           "Boom angle at the angle calibration point; the angle axis of the load tables."),
    CapacityField(CapacityRecord::ModeNumber, FieldType::Byte, TRANSLATABLE("SettingsFields", "mode number"), "",
                  "Mode number shown in the first column of the capacity table."),
    CapacityField(CapacityRecord::BoomLength, FieldType::Float24, TRANSLATABLE("SettingsFields", "boom length"),
                  TRANSLATABLE("SettingsFields", "m"), "The mode serves boom lengths below this value."),
    CapacityField(CapacityRecord::Reach[0], FieldType::Float24, TRANSLATABLE("SettingsFields", "reach 1"),
                  TRANSLATABLE("SettingsFields", "m"), "Reach of capacity point 1."),
    CapacityField(CapacityRecord::Reach[1], FieldType::Float24, TRANSLATABLE("SettingsFields", "reach 2"),
                  TRANSLATABLE("SettingsFields", "m"), "Reach of capacity point 2."),
    CapacityField(CapacityRecord::Reach[2], FieldType::Float24, TRANSLATABLE("SettingsFields", "reach 3"),
                  TRANSLATABLE("SettingsFields", "m"), "Reach of capacity point 3."),
    CapacityField(CapacityRecord::Capacity[0], FieldType::Float24, TRANSLATABLE("SettingsFields", "capacity 1"),
                  TRANSLATABLE("SettingsFields", "t"), "Rated capacity at reach point 1."),
    CapacityField(CapacityRecord::Capacity[1], FieldType::Float24, TRANSLATABLE("SettingsFields", "capacity 2"),
                  TRANSLATABLE("SettingsFields", "t"), "Rated capacity at reach point 2."),
    CapacityField(CapacityRecord::Capacity[2], FieldType::Float24, TRANSLATABLE("SettingsFields", "capacity 3"),
                  TRANSLATABLE("SettingsFields", "t"), "Rated capacity at reach point 3."),
    Number(ReferenceVoltageAddr, TRANSLATABLE("SettingsFields", "reference voltage"),
           TRANSLATABLE("SettingsFields", "V"),
           "Sensor supply voltage; volts per ADC code = this value / reference code."),
    Number(LoadToleranceMinAddr, TRANSLATABLE("SettingsFields", "load sensor minimum"),
           TRANSLATABLE("SettingsFields", "V"), Tolerance),
    Number(LoadToleranceMaxAddr, TRANSLATABLE("SettingsFields", "load sensor maximum"),
           TRANSLATABLE("SettingsFields", "V"), Tolerance),
    Number(LengthToleranceMinAddr, TRANSLATABLE("SettingsFields", "length sensor minimum"),
           TRANSLATABLE("SettingsFields", "V"), Tolerance),
    Number(LengthToleranceMaxAddr, TRANSLATABLE("SettingsFields", "length sensor maximum"),
           TRANSLATABLE("SettingsFields", "V"), Tolerance),
    Number(AngleToleranceMinAddr, TRANSLATABLE("SettingsFields", "angle sensor minimum"),
           TRANSLATABLE("SettingsFields", "V"), Tolerance),
    Number(AngleToleranceMaxAddr, TRANSLATABLE("SettingsFields", "angle sensor maximum"),
           TRANSLATABLE("SettingsFields", "V"), Tolerance),
    Number(WindToleranceMinAddr, TRANSLATABLE("SettingsFields", "wind sensor minimum"),
           TRANSLATABLE("SettingsFields", "V"), Tolerance),
    Number(WindToleranceMaxAddr, TRANSLATABLE("SettingsFields", "wind sensor maximum"),
           TRANSLATABLE("SettingsFields", "V"), Tolerance),
    Number(RodToleranceMinAddr, TRANSLATABLE("SettingsFields", "rod pressure sensor minimum"),
           TRANSLATABLE("SettingsFields", "V"), Tolerance),
    Number(RodToleranceMaxAddr, TRANSLATABLE("SettingsFields", "rod pressure sensor maximum"),
           TRANSLATABLE("SettingsFields", "V"), Tolerance),
    Field(TelescopicBoomAddr, FieldType::Flag, TRANSLATABLE("SettingsFields", "telescopic boom"), "",
          "On: the boom length is measured by the length sensor; off: fixed length (length point 1)."),
    Field(RodCompensationAddr, FieldType::Flag, TRANSLATABLE("SettingsFields", "rod pressure compensation"), "",
          "On: the load voltage is compensated by the rod-side pressure."),
    Field(WindSensorAddr, FieldType::Flag, TRANSLATABLE("SettingsFields", "wind sensor fitted"), "",
          "On: a wind sensor is fitted."),
    Field(WeighingMethodAddr, FieldType::Flag, TRANSLATABLE("SettingsFields", "weighing by cylinder pressure"), "",
          "On: the load is weighed by the hydraulic cylinder pressure; off: by the rope force."),
    Number(RodPistonRatioAddr, TRANSLATABLE("SettingsFields", "rod/piston area ratio"), "",
           "Ratio k of the rod-pressure compensation."),
    Number(CylinderAlphaAddr, TRANSLATABLE("SettingsFields", "cylinder reference angle"),
           TRANSLATABLE("SettingsFields", "°"), "Boom angle at which the cylinder triangle closes with side C."),
    Number(CylinderSideAAddr, TRANSLATABLE("SettingsFields", "cylinder side A"), TRANSLATABLE("SettingsFields", "m"),
           "Side A of the cylinder triangle."),
    Number(CylinderSideBAddr, TRANSLATABLE("SettingsFields", "cylinder side B"), TRANSLATABLE("SettingsFields", "m"),
           "Side B of the cylinder triangle."),
    Number(CylinderSideCAddr, TRANSLATABLE("SettingsFields", "cylinder side C"), TRANSLATABLE("SettingsFields", "m"),
           "Side C of the cylinder triangle."),
    Number(WeightMultiplierAddr, TRANSLATABLE("SettingsFields", "weight multiplier"), "",
           "Last factor of the computed weight."),
    Number(HookWeightAddr, TRANSLATABLE("SettingsFields", "hook weight"), TRANSLATABLE("SettingsFields", "t"),
           "Weight of the hook."),
    Number(ReachOffsetAddr, TRANSLATABLE("SettingsFields", "reach offset"), TRANSLATABLE("SettingsFields", "m"),
           "Added to the computed reach."),
    SettingsField{ChannelTextsAddr, FieldType::Text, ChannelTextMaxLength, ChannelCount, ChannelTextSlotSize, 1,
                  TRANSLATABLE("SettingsFields", "channel"), TRANSLATABLE("SettingsFields", "message"), "",
                  "Message of the discrete command channel, copied into the storage at each read-out.", false},
    Field(AveragingAddr, FieldType::Byte, TRANSLATABLE("SettingsFields", "averaging"), "",
          "Averaging count, 1..100; also written to the recorder at once by its dialog."),
    Points(LengthPointVoltsAddr[0], TRANSLATABLE("SettingsFields", "length point"),
           TRANSLATABLE("SettingsFields", "length sensor voltage"), TRANSLATABLE("SettingsFields", "V"),
           "Length sensor voltage at the length calibration point."),
    Points(AnglePointVoltsAddr[0], TRANSLATABLE("SettingsFields", "angle point"),
           TRANSLATABLE("SettingsFields", "angle sensor voltage"), TRANSLATABLE("SettingsFields", "V"),
           "Angle sensor voltage at the angle calibration point."),
    Points(DeflectionPointAddr[0], TRANSLATABLE("SettingsFields", "length point"),
           TRANSLATABLE("SettingsFields", "boom deflection"), TRANSLATABLE("SettingsFields", "°/t"),
           "Deflection of the boom under load at the boom length of the point."),
    Number(ReachCorrectionMinAddr, TRANSLATABLE("SettingsFields", "reach correction at length point 1"),
           TRANSLATABLE("SettingsFields", "m"),
           "Reach term at the shortest boom, multiplied by the sine of the corrected angle."),
    Number(ReachCorrectionMaxAddr, TRANSLATABLE("SettingsFields", "reach correction at length point 3"),
           TRANSLATABLE("SettingsFields", "m"), "Reach term at the longest boom."),
    Points(WindPointVoltsAddr[0], TRANSLATABLE("SettingsFields", "wind point"),
           TRANSLATABLE("SettingsFields", "wind sensor voltage"), TRANSLATABLE("SettingsFields", "V"),
           "Wind sensor voltage at the wind calibration point."),
    Scaled(Points(WindPointSpeedAddr[0], TRANSLATABLE("SettingsFields", "wind point"),
                  TRANSLATABLE("SettingsFields", "wind speed"), TRANSLATABLE("SettingsFields", "m/s"),
                  "Wind speed at the wind calibration point, stored as five times the speed in m/s."),
           WindSpeedScale),
    LoadColumn(ZeroLoadTableAddr, 0, TRANSLATABLE("SettingsFields", "zero-load voltage at angle point 1"),
               TRANSLATABLE("SettingsFields", "V"),
               "Zero-load table cell (cylinder method), over boom length and angle."),
    Alias(Number(ZeroLoadVoltageAddr, TRANSLATABLE("SettingsFields", "zero-load voltage (rope force)"),
                 TRANSLATABLE("SettingsFields", "V"),
                 "Zero-load voltage of the rope-force method: the first cell of the zero-load table.")),
    LoadColumn(ZeroLoadTableAddr, 1, TRANSLATABLE("SettingsFields", "zero-load voltage at angle point 2"),
               TRANSLATABLE("SettingsFields", "V"),
               "Zero-load table cell (cylinder method), over boom length and angle."),
    LoadColumn(ZeroLoadTableAddr, 2, TRANSLATABLE("SettingsFields", "zero-load voltage at angle point 3"),
               TRANSLATABLE("SettingsFields", "V"),
               "Zero-load table cell (cylinder method), over boom length and angle."),
    LoadColumn(NormalisationTableAddr, 0, TRANSLATABLE("SettingsFields", "normalisation at angle point 1"), "",
               "Load normalisation (sensitivity) table cell, over boom length and angle."),
    Alias(Number(LoadNormalisationAddr, TRANSLATABLE("SettingsFields", "load normalisation (rope force)"), "",
                 "Load normalisation of the rope-force method: the first cell of the normalisation table.")),
    LoadColumn(NormalisationTableAddr, 1, TRANSLATABLE("SettingsFields", "normalisation at angle point 2"), "",
               "Load normalisation (sensitivity) table cell, over boom length and angle."),
    LoadColumn(NormalisationTableAddr, 2, TRANSLATABLE("SettingsFields", "normalisation at angle point 3"), "",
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
