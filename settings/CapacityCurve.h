#pragma once
// What the load chart draws: the capacity curve of one capacity mode, and the
// place of the marker that stands for the present load at the present reach.
// Standard C++ only; the window maps values to pixels with its chart and
// hands the pixel figures in.
#include <cstdint>
#include <string>
#include <vector>

#include "Extended.h"
#include "LiveSettingsView.h"

constexpr int CapacityCurvePointCount = 100;

struct CapacityCurvePoint {
  Extended x = 0;      // reach, m
  Extended y = 0;      // rated capacity, t
  std::string label;   // x rendered "#0.0"
};

struct CapacityCurve {
  int32_t record = 0;          // the capacity record drawn
  Extended capacityMax = 0;    // the left axis runs from 0 to this
  Extended reachMin = 0;       // the smallest and largest x of the points,
  Extended reachMax = 0;       // the span of the automatic bottom axis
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

// The marker: a bar standing on the zero line at the present reach, as tall
// as the present load.
struct LoadMarkerPixels {
  Extended loadPercent = 0;   // LiveLoadPercent
  Extended weightSize = 0;    // pixel size of LiveWeight on the left axis
  Extended reachPosition = 0; // pixel position of LiveReach on the bottom axis
  Extended zeroPosition = 0;  // pixel position of 0 on the left axis
};
struct LoadMarkerPlace {
  bool overload = false;  // red from 105 % upward, else lime
  int left = 0, top = 0, height = 0;
};
constexpr int LoadMarkerMinHeight = 4;
constexpr int LoadMarkerMinCentre = 20;   // the reach position is held within these
constexpr int LoadMarkerMaxCentre = 619;
constexpr int LoadMarkerHalfWidth = 5;    // left = centre - 5
constexpr Extended OverloadPercent = 105;
// Pixel figures beyond this are held to it (a meaningless weight of 1e30 t
// must not overflow the window's integer geometry).
constexpr int LoadMarkerMaxHeight = 100000;

LoadMarkerPlace PlaceLoadMarker(const LoadMarkerPixels& pixels);
