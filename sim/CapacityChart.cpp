/*
 * Turns a boom length and reach into a rated capacity, and a weight into percent of it.
 * RatedCapacity picks one table record by boom length, reads its three points and passes them to
 * FractionalLinear, whose 0 for degenerate points becomes the smallest capacity. That keeps
 * LoadPercent from dividing by zero.
 */
#include "CapacityChart.h"

#include <algorithm>
#include <cmath>

#include "MemoryAccess.h"
#include "RecorderLayout.h"

namespace sim {

namespace {
constexpr double kTiny = 1e-10;
constexpr double kSmallestCapacity = 0.001;
constexpr int kModeRecords = 100;
}  // namespace

double FractionalLinear(const std::array<double, 3>& xs, const std::array<double, 3>& ys, double x) {
  // Solve a + b x_i - c x_i y_i = y_i for the three points.
  const double d = xs[1] - xs[0];
  if (std::fabs(d) < kTiny) return 0.0;
  const double slope = (ys[1] - ys[0]) / d;                    // of y
  const double slopeXY = (xs[1] * ys[1] - xs[0] * ys[0]) / d;  // of x*y
  const double m = xs[2] * ys[2] - xs[2] * slopeXY - xs[0] * ys[0] + xs[0] * slopeXY;
  if (std::fabs(m) < kTiny) return 0.0;
  // Subtracting the point equations pairwise eliminates a, then b. Points (9, 8), (19, 4), (31,
  // 2.4) give slope -0.4, slopeXY 0.4, m -6.4, so c = 0.5, b = -0.2, a = 45.8.
  const double c = (ys[0] + xs[2] * slope - xs[0] * slope - ys[2]) / m;
  const double b = slope + c * slopeXY;
  const double a = ys[0] + c * xs[0] * ys[0] - b * xs[0];
  const double q = 1.0 + c * x;
  return std::fabs(q) < kTiny ? 0.0 : (a + b * x) / q;
}

double RatedCapacity(const std::vector<uint8_t>& settings, double boomLength, double reach) {
  using namespace layout;
  const int count = std::min<int>(At(settings, kModeCount), kModeRecords - 1);
  int mode = 0;
  if (At(settings, kModeGuard) < 100) {
    const bool telescopic = At(settings, kTelescopicBoom) != 0;
    // The first record longer than the boom wins: with lengths 22, 32, 42, a 30 m boom takes index
    // 1. Without a match, index count stays selected.
    for (int i = 0; i <= count; ++i) {
      mode = i;
      if (!telescopic || boomLength < GetFloat24(settings, kCapacityTable + kCapacityRecordSize * i + 1)) break;
    }
  }
  const uint32_t record = kCapacityTable + kCapacityRecordSize * uint32_t(mode);
  std::array<double, 3> reaches{}, capacities{};
  for (int k = 0; k < 3; ++k) {
    reaches[k] = GetFloat24(settings, record + 4 + 3 * k);
    capacities[k] = GetFloat24(settings, record + 13 + 3 * k);
  }
  const double capacity = reach < reaches[0] ? capacities[0] : FractionalLinear(reaches, capacities, reach);
  return std::fabs(capacity) < kSmallestCapacity || !std::isfinite(capacity) ? kSmallestCapacity : capacity;
}

double LoadPercent(double weight, double capacity) {
  const double percent = weight / capacity * 100.0;
  // Infinity and NaN become 0, not 999.
  return std::isfinite(percent) ? std::clamp(percent, -999.0, 999.0) : 0.0;
}

}  // namespace sim
