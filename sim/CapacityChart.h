#pragma once
// The firmware's reading of the capacity chart: the mode is picked by boom
// length, and each mode's curve is the fractional-linear curve
// y = (a + b x) / (1 + c x) through its three (reach, capacity) points.
#include <array>
#include <cstdint>
#include <vector>

namespace sim {

// The curve through three points evaluated at x; degenerate points give 0.
double FractionalLinear(const std::array<double, 3>& xs, const std::array<double, 3>& ys, double x);

// Rated capacity (t) at a reach for a boom length, from the capacity table of
// a settings memory. Below the first reach point the first capacity holds.
// Never smaller in magnitude than 0.001 t.
double RatedCapacity(const std::vector<uint8_t>& settings, double boomLength, double reach);

// The load in percent of the rated capacity, kept to +-999 %.
double LoadPercent(double weight, double capacity);

}  // namespace sim
