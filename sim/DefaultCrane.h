#pragma once
// The crane the simulator stands for, and the memories a freshly set-up
// recorder on that crane holds. The crane model and the default settings
// both take their figures from here, so that the program, computing with
// the default settings, shows the values the model holds.
#include <array>
#include <cstdint>

#include "Simulator.h"

namespace sim {

// A three-point sensor calibration: output volts at three physical values.
struct CalibrationPoints {
  std::array<double, 3> volts;
  std::array<double, 3> values;
};

// One mode of the capacity chart: the mode holds for booms shorter than
// boomLength; three (reach, capacity) points of its curve.
struct CapacityMode {
  uint8_t number;
  double boomLength;
  std::array<double, 3> reach;
  std::array<double, 3> capacity;
};

namespace crane {
// Converter: the reference input sits at the sensor supply voltage.
constexpr double kSupplyVolts = 5.0;
constexpr uint16_t kReferenceCode = 4000;        // so one code is 1.25 mV
constexpr uint16_t kMissingReferenceCode = 150;  // a converter without its reference
constexpr double kVoltsPerCode = kSupplyVolts / kReferenceCode;

// Rope-force load sensor: zero-load voltage (hook hanging free), tonnes per volt.
constexpr double kZeroLoadVolts = 0.5;
constexpr double kLoadNormalisation = 4.0;  // t/V, so 0.25 V per tonne
constexpr double kWeightMultiplier = 1.0;
constexpr double kHookWeight = 0.35;  // t
// Telescopic luffing jib, 20..40 m.
extern const CalibrationPoints kLength;  // m
extern const CalibrationPoints kAngle;   // degrees
extern const CalibrationPoints kWind;    // m/s (stored as 5 x m/s)
constexpr double kRodIdleVolts = 0.5;    // no hydraulic cylinder: the input idles
constexpr double kRodVoltsPerTonne = 0.02;
constexpr double kRodAreaRatio = 0.5;
// Deflection under load at the three boom lengths (degrees per tonne; the
// jib droops, so the corrected angle is smaller) and the reach correction.
extern const std::array<double, 3> kDeflection;
constexpr double kReachCorrectionShort = 0.4;  // m, at the first boom length
constexpr double kReachCorrectionLong = 0.6;   // m, at the third boom length
constexpr double kReachOffset = 1.5;           // m, jib heel from the slewing axis
extern const std::array<CapacityMode, 3> kModes;
constexpr int kDefaultLogRecords = 6;
}  // namespace crane

// Fills the memories of a recorder set up for the crane above.
void FillDefaultSettings(std::vector<uint8_t>& settings);
void FillDefaultStorage(std::vector<uint8_t>& storage);
void FillDefaultRam(std::vector<uint8_t>& ram);
void FillDefaultMemories(Memories& memories);

}  // namespace sim
