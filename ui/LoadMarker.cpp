/*
 * Turns the chart's pixel figures into the marker's rectangle, bounding each figure before any
 * integer arithmetic.
 */
#include "LoadMarker.h"

#include <algorithm>
#include <cmath>

namespace {

// A pixel figure as a whole number of pixels, held within +-limit.
int Pixels(Extended value, int limit) {
  // NaN would pass through the clamp and has no whole-number value.
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::lround(std::clamp<Extended>(value, -limit, limit)));
}

}  // namespace

LoadMarkerPlace PlaceLoadMarker(const LoadMarkerPixels& pixels) {
  LoadMarkerPlace place;
  place.overload = pixels.loadPercent >= OverloadPercent;
  place.height = std::max(Pixels(pixels.weightSize, LoadMarkerMaxHeight), LoadMarkerMinHeight);
  const int centre =
      std::clamp(Pixels(pixels.reachPosition, LoadMarkerMaxHeight), LoadMarkerMinCentre, LoadMarkerMaxCentre);
  // Keeps the bar's foot on the zero line: zero at 400 and height 4 give top 396.
  place.top = Pixels(pixels.zeroPosition, LoadMarkerMaxHeight) - place.height;
  place.left = centre - LoadMarkerHalfWidth;
  return place;
}
