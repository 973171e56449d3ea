// The sensitivity of the cylinder weighing over reach and boom angle: the
// worked 3-4-5 triangle, the impossible triangles, the arithmetic faults that
// must not turn into numbers, and the normalisation of the matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Sensitivity.h"

namespace {

constexpr Extended Pi = 3.1415926535897932384626433832795029L;

Extended Cos(Extended degrees) { return std::cos(degrees * Pi / 180); }
Extended Sin(Extended degrees) { return std::sin(degrees * Pi / 180); }

const CylinderTriangle kRightTriangle{3, 4, 5, 30};  // gamma = 90 degrees

SensitivityInputs RightTriangleCrane() {
  SensitivityInputs in;
  in.triangle = kRightTriangle;
  in.vyletNorm = 2;
  in.reaches = {10, 20, 30};
  in.angles = {20, 30, 40};
  return in;
}

std::string FaultOf(const CylinderTriangle& t, Extended vyletNorm, Extended L, Extended U) {
  try {
    SensitivityAt(t, vyletNorm, L, U);
  } catch (const SensitivityFault& fault) {
    return fault.what();
  }
  return "no fault";
}

}  // namespace

TEST(SensitivityAt, RightTriangleAtItsClosingAngle) {
  // gamma = 90 degrees, D = 5 and phi = arccos(0.6), so sin(phi) = 0.8.
  for (Extended L : {1.0L, 12.5L, 40.0L}) {
    SCOPED_TRACE(static_cast<double>(L));
    const Extended expected = 3 * 0.8L / Cos(30) / (L + 2 * 0.5L);
    EXPECT_NEAR(static_cast<double>(SensitivityAt(kRightTriangle, 2, L, 30)), static_cast<double>(expected),
                1e-15 * static_cast<double>(expected));
  }
}

TEST(SensitivityAt, FollowsTheTriangleAwayFromItsClosingAngle) {
  // At U = Alpha + 30 the angle between A and B is 120 degrees:
  // D^2 = 9 + 16 + 12 = 37 and cos(phi) = (9 + 37 - 16) / (6 sqrt 37).
  const Extended D = std::sqrt(37.0L);
  const Extended sinPhi = std::sqrt(1 - std::pow(30 / (6 * D), 2));
  const Extended expected = 3 * sinPhi / Cos(60) / (10 + 2 * Sin(60));
  EXPECT_NEAR(static_cast<double>(SensitivityAt(kRightTriangle, 2, 10, 60)), static_cast<double>(expected), 1e-15);
}

TEST(SensitivityAt, ArithmeticFaultsAreReportedNotComputed) {
  struct Case {
    const char* name;
    CylinderTriangle t;
    Extended vyletNorm, L, U;
    std::string fault;
  };
  const Case cases[] = {
      // The extended cosine of 90 degrees is about 1e-20: it must not give 1e20.
      {"boom angle 90", kRightTriangle, 2, 10, 90, "boom angle 90°"},
      // A = B and the boom at Alpha - gamma: the cylinder length D is 0.
      {"cylinder length zero", {1, 1, 1, 70}, 2, 10, 10, "division by zero"},
      // L + Vylet_Norm sin U = 0.
      {"lever zero", kRightTriangle, 2, -1, 30, "division by zero"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FaultOf(c.t, c.vyletNorm, c.L, c.U), c.fault);
  }
}

TEST(SensitivityAt, FaultsAreFloatingPointErrors) {
  // Whoever does not handle them gets the program's ordinary error report.
  EXPECT_THROW(SensitivityAt(kRightTriangle, 2, 10, 90), FloatError);
}

TEST(RecomputeSensitivity, ImpossibleTrianglesComputeNothing) {
  const CylinderTriangle impossible[] = {
      {0, 0, 0, 30},   // nothing set
      {1, 2, 3, 30},   // degenerate: C = A + B
      {3, 1, 2, 30},   // degenerate: A = B + C
      {1, 5, 1, 30},   // B too long
      {-1, 5, 5, 30},  // a negative side
  };
  for (const CylinderTriangle& t : impossible) {
    SCOPED_TRACE(static_cast<double>(t.A));
    EXPECT_FALSE(IsPossibleTriangle(t));
    SensitivityInputs in = RightTriangleCrane();
    in.triangle = t;
    EXPECT_FALSE(RecomputeSensitivity(in).has_value());
  }
  EXPECT_TRUE(IsPossibleTriangle({2, 3, 4.99L, 0}));
}

TEST(RecomputeSensitivity, NormalisesToMinimumReachAtMaximumAngle) {
  const SensitivityInputs in = RightTriangleCrane();
  const auto cells = RecomputeSensitivity(in);
  ASSERT_TRUE(cells.has_value());
  const Extended norm = SensitivityAt(in.triangle, in.vyletNorm, in.reaches[0], in.angles[2]);
  EXPECT_NEAR(static_cast<double>((*cells)[NormalisingCell]), 1, 1e-15);
  for (std::size_t i = 0; i < SensitivityCellCount; ++i) {
    SCOPED_TRACE(i);
    const Extended raw = SensitivityAt(in.triangle, in.vyletNorm, in.reaches[SensitivityReachPoint(i)],
                                       in.angles[SensitivityAnglePoint(i)]);
    EXPECT_NEAR(static_cast<double>((*cells)[i]), static_cast<double>(raw / norm), 1e-15);
  }
  // Cell 1 is S_mid_min: the middle reach at the minimum angle.
  EXPECT_EQ(SensitivityReachPoint(1), 1u);
  EXPECT_EQ(SensitivityAnglePoint(1), 0u);
}

TEST(RecomputeSensitivity, CellsTakeNumbersAsTheirEditsDo) {
  // The normalising cell is tiny beside the others, so they clamp at 10.
  SensitivityInputs in = RightTriangleCrane();
  in.reaches = {1000, 1, 1};
  const auto cells = RecomputeSensitivity(in);
  ASSERT_TRUE(cells.has_value());
  EXPECT_NEAR(static_cast<double>((*cells)[NormalisingCell]), 1, 1e-15);
  EXPECT_EQ((*cells)[1], 10);
  EXPECT_EQ(SensitivityCellRule{}.Apply(-25), -10);
  EXPECT_EQ(SensitivityCellRule{}.Apply(5e-11L), 0);
}

TEST(RecomputeSensitivity, ZeroNormalisingCellIsAFault) {
  // At a reach of 1e12 m the cell is below 1e-10 and becomes 0.
  SensitivityInputs in = RightTriangleCrane();
  in.reaches[0] = 1e12L;
  EXPECT_THROW(RecomputeSensitivity(in), SensitivityFault);
}

TEST(RecomputeSensitivity, AFaultInAnyCellComputesNothing) {
  SensitivityInputs in = RightTriangleCrane();
  in.angles[1] = 90;
  EXPECT_THROW(RecomputeSensitivity(in), SensitivityFault);
}
