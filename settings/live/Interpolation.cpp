/*
 * Evaluates curves through two or three points and applies them to tables in the settings. A grid
 * lookup first runs the chosen three-point curve along the angle within a row, then, for a
 * telescopic boom, runs the same curve along the length through the three row results.
 * CapacityAtReach uses the fractional-linear curve on one capacity record. The three-point curves
 * answer degenerate input with 0 and raise no error, so a caller that divides by a result has to
 * guard against 0.
 */
#include "Interpolation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "AddressMap.h"

namespace {

constexpr Extended HyperbolicEpsilon = 1e-10L;
constexpr Extended QuadraticEpsilon = 1e-16L;
constexpr Extended LinearMinStep = 1e-7L;

using Curve3 = Extended (*)(Extended, Extended, Extended, Extended, Extended, Extended, Extended);

// Row `row` of the table at `base` (a length point), evaluated at `angle`.
Extended GridRow(const SettingsView& settings, Curve3 curve, int32_t base, int row, Extended angle) {
  const int32_t rowAddr = base + LoadTableGroupSize * row;
  return curve(settings.Value(BoomAnglePointAddr[0]), settings.Value(rowAddr + PointOffsets[0]),
               settings.Value(BoomAnglePointAddr[1]), settings.Value(rowAddr + PointOffsets[1]),
               settings.Value(BoomAnglePointAddr[2]), settings.Value(rowAddr + PointOffsets[2]), angle);
}

Extended Grid(const SettingsView& settings, Curve3 curve, int32_t base, Extended angle, Extended length) {
  const Extended g0 = GridRow(settings, curve, base, 0, angle);
  // For a fixed boom the other rows and the length points are never read, so they need not hold
  // usable values.
  if (!settings.Flag(TelescopicBoomAddr)) return g0;
  const Extended g1 = GridRow(settings, curve, base, 1, angle);
  const Extended g2 = GridRow(settings, curve, base, 2, angle);
  return curve(settings.Value(BoomLengthPointAddr[0]), g0, settings.Value(BoomLengthPointAddr[1]), g1,
               settings.Value(BoomLengthPointAddr[2]), g2, length);
}

}  // namespace

// Multiplying out gives a = y + c x y - b x at each point. Equating points 1 and 2 yields b = s +
// c l; putting that into points 1 and 3 yields c, with m as its divisor. Example: (1, 6), (2, 4),
// (3, 3) give l = 2, s = -2, m = -1, c = 1, b = 0, a = 12, so x = 5 returns 12 / 6 = 2.
Extended Interpolate3(Extended X1, Extended Y1, Extended X2, Extended Y2, Extended X3, Extended Y3, Extended x) {
  const Extended d = X2 - X1;
  if (std::fabs(d) < HyperbolicEpsilon) return 0;
  const Extended l = (X2 * Y2 - X1 * Y1) / d;
  const Extended s = Y2 / d - Y1 / d;
  const Extended m = X3 * Y3 - X3 * l - X1 * Y1 + X1 * l;
  if (std::fabs(m) < HyperbolicEpsilon) return 0;
  const Extended c = (Y1 + X3 * s - X1 * s - Y3) / m;
  const Extended b = s + c * l;
  const Extended a = Y1 + c * X1 * Y1 - b * X1;
  const Extended q = 1 + c * x;
  if (std::fabs(q) < HyperbolicEpsilon) return 0;
  return (a + b * x) / q;
}

// Shifting the origin to point 1 makes Y1 the constant term and leaves two equations for A and B.
// Their determinant equals p r (p - r), which vanishes when two X values coincide. Example: (1,
// 1), (2, 4), (3, 9) give det = -2, A = 1, B = 2, so x = 4 returns 9 + 6 + 1 = 16.
Extended Quadratic3(Extended X1, Extended Y1, Extended X2, Extended Y2, Extended X3, Extended Y3, Extended x) {
  const Extended t = x - X1;
  const Extended p = X2 - X1;
  const Extended r = X3 - X1;
  const Extended u = Y2 - Y1;
  const Extended v = Y3 - Y1;
  const Extended det = p * p * r - r * r * p;
  if (std::fabs(det) < QuadraticEpsilon) return 0;
  const Extended A = (u * r - v * p) / det;
  const Extended B = (p * p * v - r * r * u) / det;
  return A * t * t + B * t + Y1;
}

Extended Linear2(Extended X1, Extended Y1, Extended X2, Extended Y2, Extended x) {
  Extended d = X2 - X1;
  // Keeps the sign of the difference, so the slope does not flip; equal X values count as a
  // positive step.
  if (std::fabs(d) < LinearMinStep) d = d >= 0 ? LinearMinStep : -LinearMinStep;
  return Y1 + (Y2 - Y1) / d * (x - X1);
}

Extended GridQuadratic(const SettingsView& settings, int32_t base, Extended angle, Extended length) {
  return Grid(settings, Quadratic3, base, angle, length);
}

Extended GridQuadratic(int32_t base, Extended angle, Extended length) {
  return GridQuadratic(CurrentSettings(), base, angle, length);
}

Extended GridHyperbolic(const SettingsView& settings, int32_t base, Extended angle, Extended length) {
  return Grid(settings, Interpolate3, base, angle, length);
}

Extended GridHyperbolic(int32_t base, Extended angle, Extended length) {
  return GridHyperbolic(CurrentSettings(), base, angle, length);
}

int32_t LastModeRow(const SettingsView& settings) {
  // The byte is unsigned, so the result is not negative and can serve as the upper bound of a
  // clamp from 0.
  return std::min<int32_t>(settings.Byte(ModeCountAddr), CapacityRecordCount - 1);
}

Extended CapacityAtReach(const SettingsView& settings, int32_t mode, Extended reach) {
  const int32_t row = std::clamp<int32_t>(mode, 0, LastModeRow(settings));
  Extended reaches[3], capacities[3];
  for (std::size_t k = 0; k < 3; ++k) {
    reaches[k] = settings.Value(CapacityRecordAddr(row, CapacityRecord::Reach[k]));
    capacities[k] = settings.Value(CapacityRecordAddr(row, CapacityRecord::Capacity[k]));
  }
  // Only the near side is held flat; beyond the third reach the curve is extrapolated.
  if (reach < reaches[0]) return capacities[0];
  return Interpolate3(reaches[0], capacities[0], reaches[1], capacities[1], reaches[2], capacities[2], reach);
}

Extended CapacityAtReach(int32_t mode, Extended reach) { return CapacityAtReach(CurrentSettings(), mode, reach); }
