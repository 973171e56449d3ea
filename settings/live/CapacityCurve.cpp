/*
 * Samples the rated capacity of one table record at evenly spaced reaches and derives the chart's
 * axis limits from the settings and the points.
 */
#include "CapacityCurve.h"

#include <algorithm>
#include <cmath>

#include "AddressMap.h"
#include "DecimalText.h"
#include "Interpolation.h"

namespace {

constexpr Extended AxisHeadroom = 1.05L;
constexpr Extended CurveStartShare = 0.5L;
constexpr int StepDivisions = 101;

}  // namespace

CapacityCurve BuildCapacityCurve(const SettingsView& settings, int32_t mode) {
  CapacityCurve curve;
  // Same clamp as in CapacityAtReach, so the x span and the y values come from one record.
  curve.record = std::clamp<int32_t>(mode, 0, LastModeRow(settings));
  curve.capacityMax = AxisHeadroom * settings.Value(CapacityRecordAddr(0, CapacityRecord::Capacity[0]));
  const Extended xmin = CurveStartShare * settings.Value(CapacityRecordAddr(curve.record, CapacityRecord::Reach[0]));
  const Extended xmax = AxisHeadroom * settings.Value(CapacityRecordAddr(curve.record, CapacityRecord::Reach[2]));
  const Extended step = (xmax - xmin) / StepDivisions;
  curve.points.reserve(CapacityCurvePointCount);
  for (int k = 0; k < CapacityCurvePointCount; ++k) {
    // With reaches 4 and 20, xmin is 2, xmax 21 and step 19/101, about 0.188; the last point, k =
    // 99, lies near 20.62.
    const Extended x = xmin + k * step;
    curve.points.push_back({x, CapacityAtReach(settings, curve.record, x), FixedDecimalText(x, 1)});
  }
  // If xmax is below xmin the step is negative and the points run downwards, hence the min and
  // max.
  const Extended last = curve.points.back().x;
  curve.reachMin = std::min(xmin, last);
  curve.reachMax = std::max(xmin, last);
  return curve;
}

CapacityCurve BuildCapacityCurve(int32_t mode) { return BuildCapacityCurve(CurrentSettings(), mode); }
