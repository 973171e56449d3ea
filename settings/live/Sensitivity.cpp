/*
 * Computes the 3 x 3 sensitivity matrix by solving the cylinder triangle for nine pairs of reach
 * and angle, then scaling the cells by one of them. RecomputeSensitivity turns an impossible
 * triangle away first, calls SensitivityAt for each cell and passes the numbers through the cell
 * rule. The small helpers throw SensitivityFault on a bad operand or a result that is not finite.
 */
#include "Sensitivity.h"
#include "Translate.h"

#include <cmath>

namespace {

constexpr Extended Pi = 3.1415926535897932384626433832795029L;
constexpr Extended DegreesToRadians = Pi / 180;
// A cosine or a divisor closer to zero than this is zero: the extended
// cosine of 90 degrees is about 1e-20, not 0, and would give a huge number.
constexpr Extended ZeroThreshold = 1e-12L;
constexpr Extended CellZero = 1e-10L;

std::string BoomAngle90() { return Translate("Sensitivity", "boom angle 90°"); }
std::string ZeroDivisor() { return Translate("Sensitivity", "division by zero"); }
std::string ArccosDomain() { return Translate("Sensitivity", "arccosine argument outside its domain"); }
std::string NegativeRoot() { return Translate("Sensitivity", "square root of a negative number"); }
std::string Overflow() { return Translate("Sensitivity", "overflow"); }
std::string ZeroNormaliser() {
  return Translate("Sensitivity", "the sensitivity at the least reach and the greatest angle is zero");
}

Extended Checked(Extended v) {
  if (!std::isfinite(v)) throw SensitivityFault(Overflow());
  return v;
}

Extended Divide(Extended numerator, Extended divisor) {
  // The negated comparison also catches NaN, which fails every ordered comparison; Arccos and Root
  // test the same way.
  if (!(std::fabs(divisor) >= ZeroThreshold)) throw SensitivityFault(ZeroDivisor());
  return Checked(numerator / divisor);
}

Extended Arccos(Extended x) {
  if (!(std::fabs(x) <= 1)) throw SensitivityFault(ArccosDomain());
  return std::acos(x);
}

Extended Root(Extended x) {
  if (!(x >= 0)) throw SensitivityFault(NegativeRoot());
  return std::sqrt(x);
}

}  // namespace

bool IsPossibleTriangle(const CylinderTriangle& t) {
  return !(t.C >= t.A + t.B || t.B >= t.A + t.C || t.A >= t.C + t.B);
}

Extended SensitivityAt(const CylinderTriangle& t, Extended vyletNorm, Extended L, Extended U) {
  const Extended A = t.A, B = t.B, C = t.C;
  const Extended gamma = Arccos(Divide(A * A + B * B - C * C, 2 * A * B));
  // Law of cosines: turning the boom from Alpha to U changes the angle between A and B by the same
  // amount. With A = 3, B = 4, C = 5, gamma is 90 degrees, and U = Alpha gives D = 5 again.
  const Extended D = Root(Checked(A * A + B * B - 2 * A * B * std::cos(gamma + (U - t.Alpha) * DegreesToRadians)));
  const Extended phi = Arccos(Divide(A * A + D * D - B * B, 2 * A * D));
  const Extended cosU = std::cos(U * DegreesToRadians);
  if (!(std::fabs(cosU) >= ZeroThreshold)) throw SensitivityFault(BoomAngle90());
  const Extended lever = Checked(L + vyletNorm * std::sin(U * DegreesToRadians));
  return Divide(Checked(A * std::sin(phi) / cosU), lever);
}

Extended SensitivityCellRule::Apply(Extended v) const {
  if (v > max) v = max;
  if (v < min) v = min;
  if (std::fabs(v) < CellZero) v = 0;
  return v;
}

std::optional<SensitivityMatrix> RecomputeSensitivity(const SensitivityInputs& in, const SensitivityCellRule& rule) {
  if (!IsPossibleTriangle(in.triangle)) return std::nullopt;
  SensitivityMatrix cells{};
  for (std::size_t i = 0; i < SensitivityCellCount; ++i) {
    cells[i] = rule.Apply(SensitivityAt(in.triangle, in.vyletNorm, in.reaches[SensitivityReachPoint(i)],
                                        in.angles[SensitivityAnglePoint(i)]));
  }
  // The rule may have turned a tiny value into an exact 0, and the next line divides by it.
  if (cells[NormalisingCell] == 0) throw SensitivityFault(ZeroNormaliser());
  const Extended k = 1 / cells[NormalisingCell];
  // The scale comes from the already clamped cell: with the default rule a raw 12 counts as 10, so
  // k is 0.1.
  for (Extended& cell : cells) cell = rule.Apply(cell * k);
  return cells;
}
