// The load chart's figures: the span and values of the capacity curve and
// the record it reads for any mode number. The load marker's place is in
// tests/ui/LoadMarkerTest.cpp.
#include <gtest/gtest.h>

#include "AddressMap.h"
#include "CapacityCurve.h"
#include "Float24.h"
#include "Interpolation.h"

namespace {

// Stores a number the way the settings hold it, as three bytes from addr on; addr must leave room
// for all three.
void Put(SettingsBytes& image, int32_t addr, Extended value) {
  uint8_t bytes[3];
  ExtToFloat24(value, bytes);
  for (int k = 0; k < 3; ++k) image[static_cast<std::size_t>(addr + k)] = bytes[k];
}

// Sets just the reaches and capacities; the record's mode number and boom length keep their
// values.
void PutRecord(SettingsBytes& image, int record, std::array<Extended, 3> reach, std::array<Extended, 3> capacity) {
  for (std::size_t k = 0; k < 3; ++k) {
    Put(image, CapacityRecordAddr(record, CapacityRecord::Reach[k]), reach[k]);
    Put(image, CapacityRecordAddr(record, CapacityRecord::Capacity[k]), capacity[k]);
  }
}

// Three records are filled but the mode count is 2, so record 2 is the one after those in use. The
// records differ in all values, which shows which one a curve was read from.
class CapacityCurveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    image_[ModeCountAddr] = 2;
    PutRecord(image_, 0, {4, 12, 30}, {10, 6, 2});
    PutRecord(image_, 1, {2, 10, 20}, {8, 5, 1});
    PutRecord(image_, 2, {3, 9, 27}, {9, 4, 1.5L});
  }
  SettingsBytes image_{};
  // Looks at image_ and must be declared after it. Later writes to image_ are seen through it,
  // which SetUp and the mode number test rely on.
  SettingsView view_{image_};
};

}  // namespace

TEST_F(CapacityCurveTest, SpansHalfTheFirstReachToShortOfTheThirdWithHeadroom) {
  const CapacityCurve curve = BuildCapacityCurve(view_, 1);
  // Record 1 has reaches 2, 10 and 20, so x starts at 2 / 2 = 1. The 100 points take 99 of the 101
  // steps of about 0.198 and end near 20.6, short of 21.
  const Extended step = (21.0L - 1.0L) / 101;
  ASSERT_EQ(curve.points.size(), 100u);
  EXPECT_EQ(curve.record, 1);
  EXPECT_EQ(curve.points.front().x, 1);
  EXPECT_NEAR(static_cast<double>(curve.points[1].x), static_cast<double>(1 + step), 1e-15);
  EXPECT_NEAR(static_cast<double>(curve.points.back().x), static_cast<double>(1 + 99 * step), 1e-14);
  EXPECT_LT(curve.points.back().x, 21);
  EXPECT_EQ(curve.reachMin, curve.points.front().x);
  EXPECT_EQ(curve.reachMax, curve.points.back().x);
  // The left axis follows capacity 1 of record 0 whatever the mode.
  EXPECT_NEAR(static_cast<double>(curve.capacityMax), 10.5, 1e-15);
  EXPECT_EQ(curve.points.front().label, "1.0");
}

TEST_F(CapacityCurveTest, PointsBelowTheFirstReachLieAtTheFirstCapacity) {
  const CapacityCurve curve = BuildCapacityCurve(view_, 1);
  for (const CapacityCurvePoint& p : curve.points) {
    SCOPED_TRACE(static_cast<double>(p.x));
    // Six points, from 1 to about 1.99, lie below the first reach of 2 and hold its capacity, 8.
    if (p.x < 2) EXPECT_EQ(p.y, 8);
    else EXPECT_EQ(p.y, CapacityAtReach(view_, 1, p.x));
  }
}

TEST_F(CapacityCurveTest, ModeNumbersOutsideTheTableReadARecordOfIt) {
  struct Case {
    uint8_t modeCount;
    int32_t mode;
    int32_t record;
  };
  // Modes are limited to 0..mode count, then to the last record, 99: with a count of 2, mode 5
  // reads record 2 and mode -3 record 0, while a count of 120 still stops at 99.
  const Case cases[] = {{2, 5, 2}, {2, -3, 0}, {255, 150, 99}, {255, 255, 99}, {120, 100, 99}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    image_[ModeCountAddr] = c.modeCount;
    const CapacityCurve curve = BuildCapacityCurve(view_, c.mode);
    EXPECT_EQ(curve.record, c.record);
    EXPECT_EQ(curve.points.size(), 100u);
  }
}
