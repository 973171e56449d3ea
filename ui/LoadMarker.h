#pragma once
// Where the load chart puts the marker that stands for the present load at
// the present reach, in the chart window's pixels. Standard C++ only; the
// window maps values to pixels with its chart and hands the pixel figures in.
#include "Extended.h"

// The marker: a bar standing on the zero line at the present reach, as tall
// as the present load.
struct LoadMarkerPixels {
  Extended loadPercent = 0;    // LiveLoadPercent
  Extended weightSize = 0;     // pixel size of LiveWeight on the left axis
  Extended reachPosition = 0;  // pixel position of LiveReach on the bottom axis
  Extended zeroPosition = 0;   // pixel position of 0 on the left axis
};
struct LoadMarkerPlace {
  bool overload = false;  // red from 105 % upward, else lime
  int left = 0, top = 0, height = 0;
};
constexpr int LoadMarkerMinHeight = 4;
constexpr int LoadMarkerMinCentre = 20;  // the reach position is held within these
constexpr int LoadMarkerMaxCentre = 619;
constexpr int LoadMarkerHalfWidth = 5;  // left = centre - 5
constexpr Extended OverloadPercent = 105;
// Pixel figures beyond this are held to it (a meaningless weight of 1e30 t
// must not overflow the window's integer geometry).
constexpr int LoadMarkerMaxHeight = 100000;

LoadMarkerPlace PlaceLoadMarker(const LoadMarkerPixels& pixels);
