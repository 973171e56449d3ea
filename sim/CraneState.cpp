/*
 * Converts the crane's physical state into the words and status byte its sensors would deliver.
 * ConverterCodes computes volts per channel and quantises them with Code. ReachOf works from the
 * drooped angle of LoadedAngle, while the angle channel reports the unloaded boomAngle.
 */
#include "CraneState.h"

#include <algorithm>
#include <cmath>

#include "DefaultCrane.h"

namespace sim {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr uint16_t kLargestCode = 4095;

double Radians(double degrees) { return degrees * kPi / 180.0; }

// Output of a linear sensor through its first and last calibration points.
double SensorVolts(const CalibrationPoints& points, double value) {
  // The middle point is not used, and values outside the calibrated range extrapolate. A 30 m jib
  // gives 1.0 + 10 * 0.15 = 2.5 V, code 2000.
  const double slope = (points.volts[2] - points.volts[0]) / (points.values[2] - points.values[0]);
  return points.volts[0] + (value - points.values[0]) * slope;
}

uint16_t Code(double volts) {
  const double code = std::round(volts / crane::kVoltsPerCode);
  // Clamping comes before the cast, so negative volts read 0 and excess volts 4095.
  return uint16_t(std::clamp(code, 0.0, double(kLargestCode)));
}
}  // namespace

double DeflectionAt(double boomLength) {
  const auto& d = crane::kDeflection;
  const auto& l = crane::kLength.values;
  return d[0] + (d[2] - d[0]) * (boomLength - l[0]) / (l[2] - l[0]);
}

double LoadedAngle(const CraneState& state) {
  // Deflection is negative, so load lowers the jib: 2 t at 60 degrees and 30 m gives 59.94.
  return state.boomAngle + std::cos(Radians(state.boomAngle)) * DeflectionAt(state.boomLength) * state.load;
}

double ReachOf(const CraneState& state) {
  const auto& l = crane::kLength.values;
  const double correction =
      crane::kReachCorrectionShort +
      (crane::kReachCorrectionLong - crane::kReachCorrectionShort) * (state.boomLength - l[0]) / (l[2] - l[0]);
  const double theta = Radians(LoadedAngle(state));
  return crane::kReachOffset + std::cos(theta) * state.boomLength + std::sin(theta) * correction;
}

std::array<uint16_t, 8> ConverterCodes(const CraneState& state, bool missingReference) {
  const double loadVolts = crane::kZeroLoadVolts + state.load / crane::kLoadNormalisation / crane::kWeightMultiplier;
  const double rodVolts = crane::kRodIdleVolts + crane::kRodVoltsPerTonne * state.load;
  return {missingReference ? crane::kMissingReferenceCode : crane::kReferenceCode,
          Code(loadVolts),
          Code(SensorVolts(crane::kLength, state.boomLength)),
          Code(SensorVolts(crane::kAngle, state.boomAngle)),
          Code(SensorVolts(crane::kWind, state.wind)),
          Code(rodVolts),
          0,
          0};
}

// Command bit 0 lands in status bit 1, inverted; bit 0 stays clear. Commands 0x14 give 0xD6, none
// give 0xFE.
uint8_t StatusByteOf(const CraneState& state) { return uint8_t(~(state.commands << 1) & 0xFE); }

}  // namespace sim
