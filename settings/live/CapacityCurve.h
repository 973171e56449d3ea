#pragma once
// What the load chart draws: the capacity curve of one capacity mode.
// Standard C++ only; the chart window places the marker of the present load
// itself (ui/LoadMarker.h).
#include <cstdint>
#include <string>
#include <vector>

#include "Extended.h"
#include "SettingsView.h"

constexpr int CapacityCurvePointCount = 100;

struct CapacityCurvePoint {
  Extended x = 0;     // reach, m
  Extended y = 0;     // rated capacity, t
  std::string label;  // x rendered "#0.0"
};

struct CapacityCurve {
  int32_t record = 0;                      // the capacity record drawn
  Extended capacityMax = 0;                // the left axis runs from 0 to this
  Extended reachMin = 0;                   // the smallest and largest x of the points,
  Extended reachMax = 0;                   // the span of the automatic bottom axis
  std::vector<CapacityCurvePoint> points;  // in the order they were added
};

// The curve of capacity mode `mode`:
//  - left axis 0 .. 1.05 x capacity 1 of record 0, whatever the mode;
//  - xmin = 0.5 x reach 1, xmax = 1.05 x reach 3 of the mode's record,
//    step = (xmax - xmin) / 101;
//  - points k = 0..99 at x = xmin + k step, y = CapacityAtReach(mode, x),
//    so the curve ends short of xmax.
// The record is the one CapacityAtReach reads: the mode clamped to
// 0 .. ModeCount and never behind the table's last record, so a mode above 99
// (a damaged ModeCount) never reads outside the capacity table.
CapacityCurve BuildCapacityCurve(const SettingsView& settings, int32_t mode);
CapacityCurve BuildCapacityCurve(int32_t mode);
