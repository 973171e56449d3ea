// The live computation on settings fixtures: interpolation routines, the
// reference rule, the mode selection and the guards against degenerate data.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "AddressMap.h"
#include "Float24.h"
#include "Interpolation.h"
#include "LiveComputation.h"

namespace {

void Put(SettingsBytes& image, int32_t addr, Extended value) {
  uint8_t bytes[3];
  ExtToFloat24(value, bytes);
  for (int k = 0; k < 3; ++k) image[static_cast<std::size_t>(addr + k)] = bytes[k];
}

void PutByte(SettingsBytes& image, int32_t addr, uint8_t value) { image[static_cast<std::size_t>(addr)] = value; }

void PutTriple(SettingsBytes& image, const std::array<int32_t, 3>& addrs, Extended a, Extended b, Extended c) {
  Put(image, addrs[0], a);
  Put(image, addrs[1], b);
  Put(image, addrs[2], c);
}

void PutCapacityRow(SettingsBytes& image, int row, Extended boomLength, std::array<Extended, 3> reach,
                    std::array<Extended, 3> capacity) {
  Put(image, CapacityRecordAddr(row, CapacityRecord::BoomLength), boomLength);
  for (std::size_t k = 0; k < 3; ++k) {
    Put(image, CapacityRecordAddr(row, CapacityRecord::Reach[k]), reach[k]);
    Put(image, CapacityRecordAddr(row, CapacityRecord::Capacity[k]), capacity[k]);
  }
}

LiveReadings Codes(uint16_t reference, uint16_t load = 0, uint16_t length = 0, uint16_t angle = 0, uint16_t wind = 0,
                   uint16_t rod = 0) {
  LiveReadings r;
  r.adc = {reference, load, length, angle, wind, rod, 0, 0};
  return r;
}

// A telescopic crane whose values are easy to follow by hand: 5 V over 1000
// codes; length 1/2/3 V -> 20/30/40 m; angle 1/2/3 V -> 20/40/60 degrees;
// rope-force weighing with zero 0.5 V and 2 t/V; deflection 0.125/0.25/0.375
// degrees per tonne; reach correction 0.5 m at 20 m, 1 m at 40 m; reach
// offset 1 m; capacity rows for booms below 30, 40, 50 m, row 1 with
// 120 / (R + 10) t; wind 1/2/3 V -> 0/10/20.
SettingsBytes HandCheckedCrane() {
  SettingsBytes s{};
  Put(s, ReferenceVoltageAddr, 5.0L);
  PutByte(s, TelescopicBoomAddr, FlagOn);
  PutByte(s, RodCompensationAddr, FlagOn);
  Put(s, RodPistonRatioAddr, 0.5L);
  PutTriple(s, LengthPointVoltsAddr, 1, 2, 3);
  PutTriple(s, BoomLengthPointAddr, 20, 30, 40);
  PutTriple(s, AnglePointVoltsAddr, 1, 2, 3);
  PutTriple(s, BoomAnglePointAddr, 20, 40, 60);
  Put(s, ZeroLoadVoltageAddr, 0.5L);
  Put(s, LoadNormalisationAddr, 2.0L);
  Put(s, WeightMultiplierAddr, 1.0L);
  PutTriple(s, DeflectionPointAddr, 0.125L, 0.25L, 0.375L);
  Put(s, ReachCorrectionMinAddr, 0.5L);
  Put(s, ReachCorrectionMaxAddr, 1.0L);
  Put(s, ReachOffsetAddr, 1.0L);
  PutByte(s, ModeCountAddr, 3);
  PutCapacityRow(s, 0, 30, {10, 20, 30}, {8, 5, 4});
  PutCapacityRow(s, 1, 40, {10, 20, 30}, {6, 4, 3});
  PutCapacityRow(s, 2, 50, {10, 20, 30}, {5, 3, 2});
  PutByte(s, WindSensorAddr, FlagOn);
  PutTriple(s, WindPointVoltsAddr, 1, 2, 3);
  PutTriple(s, WindPointSpeedAddr, 0, 10, 20);
  return s;
}

constexpr Extended Tight = 1e-15L;

TEST(Interpolation, WorkedExamples) {
  struct Case {
    const char* what;
    Extended got, expected;
  } cases[] = {
      {"hyperbola 1.5", Interpolate3(0, 0, 1, 1, 2, 4, 1.5L), 2},
      {"hyperbola 2.5", Interpolate3(0, 0, 1, 1, 2, 4, 2.5L), 10},
      {"hyperbola -1", Interpolate3(0, 0, 1, 1, 2, 4, -1), -0.5L},
      {"hyperbola on its pole", Interpolate3(0, 0, 1, 1, 2, 4, 3), 0},
      {"parabola 1.5", Quadratic3(0, 0, 1, 1, 2, 4, 1.5L), 2.25L},
      {"parabola 3", Quadratic3(0, 0, 1, 1, 2, 4, 3), 9},
      {"straight line through three points", Interpolate3(0, 1, 1, 3, 3, 7, 5), 11},
      {"straight line, unordered points", Interpolate3(2, 5, -1, -1, 4, 9, 10), 21},
      {"three equal Y values", Interpolate3(1, 7, 2, 7, 3, 7, 2.5L), 0},
      {"equal X1 and X2", Interpolate3(1, 1, 1, 2, 3, 3, 2), 0},
      {"parabola with equal X values", Quadratic3(1, 1, 1, 2, 3, 3, 2), 0},
      {"line", Linear2(20, 0.5L, 40, 1.0L, 35), 0.875L},
      {"line with equal X: step +1e-7", Linear2(0, 1, 0, 2, 2e-7L), 3},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.got, c.expected, 1e-12L) << c.what;
}

TEST(Interpolation, GridsReproduceLinearTablesAndUseRowZeroForAFixedBoom) {
  SettingsBytes s{};
  PutTriple(s, BoomLengthPointAddr, 20, 30, 40);
  PutTriple(s, BoomAnglePointAddr, 20, 40, 60);
  const Extended lengths[3] = {20, 30, 40}, angles[3] = {20, 40, 60};
  for (int j = 0; j < 3; ++j) {
    for (int k = 0; k < 3; ++k) {
      Put(s, LoadTableCellAddr(ZeroLoadTableAddr, j, k), angles[k] / 4 + lengths[j] / 2);
    }
  }
  PutByte(s, TelescopicBoomAddr, FlagOn);
  const SettingsView view(s);
  EXPECT_NEAR(GridQuadratic(view, ZeroLoadTableAddr, 45, 35), 28.75L, 1e-12L);
  EXPECT_NEAR(GridHyperbolic(view, ZeroLoadTableAddr, 45, 35), 28.75L, 1e-12L);
  PutByte(s, TelescopicBoomAddr, FlagOff);  // row 0: length 20 whatever the length says
  EXPECT_NEAR(GridQuadratic(view, ZeroLoadTableAddr, 45, 35), 45.0L / 4 + 10, 1e-12L);
  EXPECT_NEAR(GridHyperbolic(view, ZeroLoadTableAddr, 45, 35), 45.0L / 4 + 10, 1e-12L);
}

TEST(LiveComputation, HandCheckedCrane) {
  const SettingsBytes s = HandCheckedCrane();
  const LiveValues v = ComputeLiveValues(SettingsView(s),
                                         Codes(1000, /*load*/ 300, /*length*/ 500, /*angle*/ 600, /*wind*/ 400,
                                               /*rod*/ 100),
                                         0);
  EXPECT_NEAR(v.voltScale, 0.005L, Tight);
  EXPECT_NEAR(v.loadSensorVolts, 1.5L, Tight);
  EXPECT_NEAR(v.lengthVolts, 2.5L, Tight);
  EXPECT_NEAR(v.angleVolts, 3.0L, Tight);
  EXPECT_NEAR(v.windVolts, 2.0L, Tight);
  EXPECT_NEAR(v.rodVolts, 0.5L, Tight);
  EXPECT_NEAR(v.loadVolts, 1.25L, 1e-12L);
  EXPECT_NEAR(v.boomLength, 35, 1e-12L);
  EXPECT_NEAR(v.boomAngle, 60, 1e-12L);
  EXPECT_NEAR(v.weight, 2, 1e-12L);  // rope force: before rod compensation
  // Deflection 0.3125 degrees per tonne at 35 m; reach correction 0.875 m.
  EXPECT_NEAR(v.corrAngle, 60.3125L, 1e-12L);
  EXPECT_NEAR(v.reach, 19.09456741035721L, 1e-12L);
  EXPECT_EQ(v.modeIndex, 1);
  EXPECT_NEAR(v.capacity, 4.124481326960093L, 1e-12L);
  EXPECT_NEAR(v.loadPercent, 48.490945683928686L, 1e-10L);
  EXPECT_NEAR(v.wind, 10, 1e-12L);
}

TEST(LiveComputation, ReferenceCodeSetsTheScaleAbove200AndKeepsThePreviousOneOtherwise) {
  SettingsBytes s{};
  Put(s, ReferenceVoltageAddr, 5.0L);
  const LiveValues at201 = ComputeLiveValues(SettingsView(s), Codes(201, 100), 0.25L);
  EXPECT_FALSE(ReferenceMissing(Codes(201)));
  EXPECT_EQ(at201.voltScale, 5.0L / 201);
  EXPECT_EQ(at201.loadSensorVolts, 100 * (5.0L / 201));

  EXPECT_TRUE(ReferenceMissing(Codes(200)));
  EXPECT_TRUE(ReferenceMissing(Codes(0)));
  const LiveValues at200 = ComputeLiveValues(SettingsView(s), Codes(200, 100), 0.25L);
  EXPECT_EQ(at200.voltScale, 0.25L);
  EXPECT_EQ(at200.loadSensorVolts, 25);  // the tick goes on with the old scale
}

TEST(LiveComputation, AllZeroImage) {
  const SettingsBytes s{};
  const LiveValues v = ComputeLiveValues(SettingsView(s), Codes(1000, 500, 600, 700, 800, 900), 0);
  EXPECT_EQ(v.voltScale, 0);
  EXPECT_EQ(v.boomLength, 0);
  EXPECT_EQ(v.boomAngle, 0);
  EXPECT_EQ(v.weight, 0);
  EXPECT_EQ(v.reach, 0);
  EXPECT_EQ(v.modeIndex, 0);
  EXPECT_EQ(v.capacity, MinCapacityMagnitude);
  EXPECT_EQ(v.loadPercent, 0);
  EXPECT_EQ(v.wind, 0);
}

TEST(LiveComputation, FixedBoomUsesPointOneAndTheFirstTableRows) {
  SettingsBytes s = HandCheckedCrane();
  PutByte(s, TelescopicBoomAddr, FlagOff);
  PutByte(s, WeighingMethodAddr, FlagOn);  // cylinder: both load tables
  for (int j = 0; j < 3; ++j) {
    for (int k = 0; k < 3; ++k) {
      // Row 0 meaningful, rows 1 and 2 wild: they must not matter.
      Put(s, LoadTableCellAddr(ZeroLoadTableAddr, j, k), j == 0 ? 0.25L * (k + 1) : 1000);
      Put(s, LoadTableCellAddr(NormalisationTableAddr, j, k), j == 0 ? 1.0L * (k + 1) : -1000);
    }
  }
  const LiveValues v = ComputeLiveValues(SettingsView(s), Codes(1000, 300, 900, 600), 0);
  EXPECT_EQ(v.boomLength, 20);  // point 1, whatever the length sensor says
  EXPECT_EQ(v.modeIndex, 0);
  // Angle 60 is angle point 3: zero-load 0.75 V, normalisation 3; no rod pressure.
  EXPECT_NEAR(v.weight, (1.5L - 0.75L) * 3, 1e-12L);
  const Extended d1 = 0.125L;  // deflection at point 1
  EXPECT_NEAR(v.corrAngle, 60 + 0.5L * d1 * v.weight, 1e-12L);
  const Extended theta = v.corrAngle * std::numbers::pi_v<Extended> / 180;
  EXPECT_NEAR(v.reach, 1 + std::cos(theta) * 20 + std::sin(theta) * 0.5L, 1e-12L);  // J = J1
}

TEST(LiveComputation, ModeSelectionByBoomLength) {
  SettingsBytes s = HandCheckedCrane();  // rows below 30, 40, 50 m; ModeCount 3
  const SettingsView view(s);
  struct Case {
    Extended length;
    int32_t row;
  } cases[] = {{35, 1}, {30, 1}, {29.9L, 0}, {55, 3}, {0, 0}, {49.99L, 2}};
  for (const auto& c : cases) EXPECT_EQ(SelectModeRow(view, c.length), c.row) << c.length;

  // Row 3 is the row after the filled ones; CapacityAtReach reads it too and
  // clamps higher modes to ModeCount.
  PutCapacityRow(s, 3, 60, {10, 20, 30}, {1.5L, 1.25L, 1.125L});
  EXPECT_EQ(CapacityAtReach(view, 3, 5), 1.5L);
  EXPECT_EQ(CapacityAtReach(view, 7, 5), 1.5L);
  EXPECT_EQ(CapacityAtReach(view, -4, 5), 8);

  PutByte(s, ModeGuardAddr, 0xFF);  // erased guard: no selection
  EXPECT_EQ(SelectModeRow(view, 35), 0);
  PutByte(s, ModeGuardAddr, 100);
  EXPECT_EQ(SelectModeRow(view, 35), 0);
  PutByte(s, ModeGuardAddr, 99);
  EXPECT_EQ(SelectModeRow(view, 35), 1);
}

TEST(LiveComputation, CapacityBelowFirstReachAndItsMagnitudeFloor) {
  SettingsBytes s = HandCheckedCrane();
  struct Case {
    Extended c1;        // capacity at the first reach point, which lies beyond the reach
    Extended capacity;  // LiveCapacity
  } cases[] = {{-0.0005L, MinCapacityMagnitude}, {0.0005L, MinCapacityMagnitude}, {-2, -2}, {6, 6}};
  for (const auto& c : cases) {
    PutCapacityRow(s, 1, 40, {25, 30, 35}, {c.c1, 3, 2});  // the reach, ~19 m, lies below R1
    const LiveValues v = ComputeLiveValues(SettingsView(s), Codes(1000, 300, 500, 600), 0);
    EXPECT_EQ(v.capacity, c.capacity) << c.c1;
    EXPECT_EQ(v.loadPercent, v.weight / c.capacity * 100) << c.c1;
  }
  // A negative capacity makes the percentage of a positive weight negative.
  PutCapacityRow(s, 1, 40, {25, 30, 35}, {-2, 3, 2});
  EXPECT_NEAR(ComputeLiveValues(SettingsView(s), Codes(1000, 300, 500, 600), 0).loadPercent, -100, 1e-12L);
}

TEST(LiveComputation, AbsentWindSensorGivesExactlyZero) {
  SettingsBytes s = HandCheckedCrane();
  PutByte(s, WindSensorAddr, FlagOff);
  EXPECT_EQ(ComputeLiveValues(SettingsView(s), Codes(1000, 0, 0, 0, 400), 0).wind, 0);
}

TEST(LiveComputation, EqualCalibrationValuesGiveZeroFromTheHyperbola) {
  SettingsBytes s = HandCheckedCrane();
  PutCapacityRow(s, 1, 40, {10, 20, 30}, {5, 5, 5});
  PutTriple(s, DeflectionPointAddr, 0.2L, 0.2L, 0.2L);
  const LiveValues v = ComputeLiveValues(SettingsView(s), Codes(1000, 300, 500, 600), 0);
  EXPECT_EQ(v.capacity, MinCapacityMagnitude);
  EXPECT_NEAR(v.loadPercent, 2 / 0.001L * 100, 1e-6L);
  EXPECT_EQ(v.corrAngle, v.boomAngle);  // D = 0
}

// A damaged or hand-made ModeCount above 99 (with the guard byte below 100)
// keeps the mode within the table's 100 records instead of reading other
// settings, or past the end of the image, as capacity rows.
TEST(LiveComputation, ModeCountAboveTheTableStaysInTheTable) {
  SettingsBytes s = HandCheckedCrane();
  PutByte(s, ModeCountAddr, 255);
  PutCapacityRow(s, 99, 0, {10, 20, 30}, {2.5L, 2.25L, 2.125L});
  const SettingsView view(s);
  EXPECT_EQ(LastModeRow(view), CapacityRecordCount - 1);
  EXPECT_EQ(SelectModeRow(view, 1000), 99);
  EXPECT_EQ(CapacityAtReach(view, 255, 5), 2.5L);
  LiveValues v;
  ASSERT_NO_THROW(v = ComputeLiveValues(view, Codes(1000, 300, 4000, 600), 0));
  EXPECT_EQ(v.modeIndex, 99);

  PutByte(s, ModeCountAddr, 100);
  EXPECT_EQ(SelectModeRow(view, 1000), 99);
}

}  // namespace
