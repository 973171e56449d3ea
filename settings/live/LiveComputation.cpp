/*
 * Turns one set of converter readings into voltages, boom geometry, weight, reach, rated capacity,
 * load percentage and wind. Each step writes its results into the same LiveValues, where later
 * steps pick them up: weight needs the boom length and angle, reach needs the weight for the
 * deflection, and capacity needs the reach. The calls in ComputeLiveValues must therefore keep
 * that order; wind needs just the voltages.
 */
#include "LiveComputation.h"

#include <cmath>
#include <numbers>

#include "AddressMap.h"
#include "Interpolation.h"

namespace {

constexpr Extended Pi = std::numbers::pi_v<Extended>;

Extended Radians(Extended degrees) { return degrees * Pi / 180; }

// Curve through the three Float24 points (xs[k], ys[k]) of the settings.
Extended CurveThrough(const SettingsView& s, const std::array<int32_t, 3>& xs, const std::array<int32_t, 3>& ys,
                      Extended x) {
  return Interpolate3(s.Value(xs[0]), s.Value(ys[0]), s.Value(xs[1]), s.Value(ys[1]), s.Value(xs[2]), s.Value(ys[2]),
                      x);
}

void ComputeVolts(const SettingsView& s, const LiveReadings& in, LiveValues& v) {
  const Extended scale = v.voltScale;
  v.loadSensorVolts = in.adc[1] * scale;
  v.lengthVolts = in.adc[2] * scale;
  v.angleVolts = in.adc[3] * scale;
  v.windVolts = in.adc[4] * scale;
  v.rodVolts = in.adc[5] * scale;
  // With 4 V at the load sensor, 2 V at the rod and a ratio of 0.5, the compensated voltage is 3
  // V.
  v.loadVolts =
      s.Flag(RodCompensationAddr) ? v.loadSensorVolts - s.Value(RodPistonRatioAddr) * v.rodVolts : v.loadSensorVolts;
}

void ComputeBoom(const SettingsView& s, LiveValues& v) {
  v.boomLength = s.Flag(TelescopicBoomAddr) ? CurveThrough(s, LengthPointVoltsAddr, BoomLengthPointAddr, v.lengthVolts)
                                            : s.Value(BoomLengthPointAddr[0]);
  v.boomAngle = CurveThrough(s, AnglePointVoltsAddr, BoomAnglePointAddr, v.angleVolts);
}

void ComputeWeight(const SettingsView& s, LiveValues& v) {
  // Flag on: zero point and normalisation are looked up for the present angle and length, so
  // ComputeBoom must have run. With 3 V of load, zero 1, norm 5 and multiplier 1 the weight is 10.
  if (s.Flag(WeighingMethodAddr)) {
    const Extended zero = GridQuadratic(s, ZeroLoadTableAddr, v.boomAngle, v.boomLength);
    const Extended norm = GridHyperbolic(s, NormalisationTableAddr, v.boomAngle, v.boomLength);
    v.weight = (v.loadVolts - zero) * norm * s.Value(WeightMultiplierAddr);
  } else {
    // Rope force: the voltage before rod compensation.
    v.weight = (v.loadSensorVolts - s.Value(ZeroLoadVoltageAddr)) * s.Value(LoadNormalisationAddr) *
               s.Value(WeightMultiplierAddr);
  }
}

void ComputeReach(const SettingsView& s, LiveValues& v) {
  const bool telescopic = s.Flag(TelescopicBoomAddr);
  const Extended deflection = telescopic ? CurveThrough(s, BoomLengthPointAddr, DeflectionPointAddr, v.boomLength)
                                         : s.Value(DeflectionPointAddr[0]);
  // The deflection is in degrees per unit of weight and acts in proportion to the cosine of the
  // angle: at 60 degrees, with deflection -0.1 and weight 10, the corrected angle is 59.5.
  v.corrAngle = v.boomAngle + std::cos(Radians(v.boomAngle)) * deflection * v.weight;
  // The middle length point does not enter the reach correction.
  const Extended correction =
      telescopic ? Linear2(s.Value(BoomLengthPointAddr[0]), s.Value(ReachCorrectionMinAddr),
                           s.Value(BoomLengthPointAddr[2]), s.Value(ReachCorrectionMaxAddr), v.boomLength)
                 : s.Value(ReachCorrectionMinAddr);
  const Extended theta = Radians(v.corrAngle);
  // The correction acts at right angles to the boom, hence the sine. With offset 1, angle 60
  // degrees, length 20 and correction 2 the reach is 1 + 10 + 1.73 = 12.73.
  v.reach = s.Value(ReachOffsetAddr) + std::cos(theta) * v.boomLength + std::sin(theta) * correction;
}

void ComputeCapacity(const SettingsView& s, LiveValues& v) {
  v.modeIndex = SelectModeRow(s, v.boomLength);
  v.capacity = CapacityAtReach(s, v.modeIndex, v.reach);
  // CapacityAtReach returns 0 for points that determine no curve; without this floor the
  // percentage would divide by zero. Tiny negative values become the positive minimum too.
  if (std::fabs(v.capacity) < MinCapacityMagnitude) v.capacity = MinCapacityMagnitude;
  v.loadPercent = v.weight / v.capacity * 100;
}

void ComputeWind(const SettingsView& s, LiveValues& v) {
  v.wind = s.Flag(WindSensorAddr) ? CurveThrough(s, WindPointVoltsAddr, WindPointSpeedAddr, v.windVolts) : 0;
}

}  // namespace

// Takes the first row whose boom length exceeds the present one, or the last row if none does.
// With row lengths 10, 15 and 20, a boom of 12 selects row 1, and so does exactly 10 because the
// comparison is strict. A fixed boom stays on row 0.
int32_t SelectModeRow(const SettingsView& s, Extended boomLength) {
  int32_t mode = 0;
  if (s.Byte(ModeGuardAddr) >= ModeGuardLimit) return mode;
  const bool telescopic = s.Flag(TelescopicBoomAddr);
  const int32_t last = LastModeRow(s);
  for (int32_t row = 0; row <= last; ++row) {
    mode = row;
    if (!telescopic) break;
    if (boomLength < s.Value(CapacityRecordAddr(row, CapacityRecord::BoomLength))) break;
  }
  return mode;
}

LiveValues ComputeLiveValues(const SettingsView& settings, const LiveReadings& readings, Extended previousVoltScale) {
  LiveValues v;
  v.readings = readings;
  // Volts per converter count, from the reference on channel 0: 5 V read as 2500 counts gives
  // 0.002, so 1000 counts on another channel mean 2 V. While the reference is missing the caller's
  // earlier scale carries on, so the caller should pass the voltScale of its last result.
  v.voltScale = ReferenceMissing(readings) ? previousVoltScale : settings.Value(ReferenceVoltageAddr) / readings.adc[0];
  ComputeVolts(settings, readings, v);
  ComputeBoom(settings, v);
  ComputeWeight(settings, v);
  ComputeReach(settings, v);
  ComputeCapacity(settings, v);
  ComputeWind(settings, v);
  return v;
}
