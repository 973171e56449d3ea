// Where the load chart puts the marker of the present load.
#include <gtest/gtest.h>

#include "LoadMarker.h"

// Runs PlaceLoadMarker over a table of inputs and compares all four result fields row by row. In
// each row top plus height gives the fourth input, 400, because the marker stands on the zero
// line. Its left edge lies 5 pixels before the reach, 300.2 giving 295, and stays within 15 and
// 614.
TEST(LoadMarker, StandsOnTheZeroLineAtTheReach) {
  struct Case {
    const char* name;
    LoadMarkerPixels in;
    LoadMarkerPlace out;
  };
  const Case cases[] = {
      {"normal load", {80, 50.4L, 300.2L, 400}, {false, 295, 350, 50}},
      {"exactly 105 % is an overload", {105, 50, 300, 400}, {true, 295, 350, 50}},
      {"just below 105 %", {104.999L, 50, 300, 400}, {false, 295, 350, 50}},
      {"no load still shows 4 pixels", {0, 0, 300, 400}, {false, 295, 396, 4}},
      {"negative load", {-3, -20, 300, 400}, {false, 295, 396, 4}},
      {"reach left of the axis", {50, 10, -40, 400}, {false, 15, 390, 10}},
      {"reach right of the chart", {50, 10, 900, 400}, {false, 614, 390, 10}},
      {"a meaningless weight", {1e30L, 1e30L, 300, 400}, {true, 295, 400 - LoadMarkerMaxHeight, LoadMarkerMaxHeight}},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, which the shared loop line could not.
    SCOPED_TRACE(c.name);
    const LoadMarkerPlace place = PlaceLoadMarker(c.in);
    EXPECT_EQ(place.overload, c.out.overload);
    EXPECT_EQ(place.left, c.out.left);
    EXPECT_EQ(place.top, c.out.top);
    EXPECT_EQ(place.height, c.out.height);
  }
}
