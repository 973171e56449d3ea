/*
 * Computes the simulated crane's state as a pure function of time, with nothing stored between
 * calls. StateAt splits the time into a cycle number and the seconds within it, takes that cycle's
 * plan from PlanOf and blends between the plan's positions with Smooth. EventsBetween samples
 * StateAt at the lift and set-down moments, so events agree with the states seen at those times.
 */
#include "WorkCycle.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "CapacityChart.h"
#include "DefaultCrane.h"

namespace sim {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kPickAngle = 70.0;
constexpr double kPickAzimuth = 10.0;
constexpr std::array<double, 3> kLengths{30.0, 40.0, 20.0};  // a new length every third cycle
constexpr int kCyclesPerLength = 3;
constexpr std::array<double, 5> kDropAngles{35.0, 45.0, 30.0, 50.0, 40.0};
constexpr std::array<double, 4> kSlews{85.0, 120.0, 60.0, 150.0};
constexpr std::array<double, 12> kLoadShares{0.45, 0.70, 0.25, 0.90, 0.60, 1.05, 0.35, 0.80, 0.55, 1.15, 0.20, 0.65};

enum CommandBit : uint8_t {
  kHoistUp = 1 << 0,
  kHoistDown = 1 << 1,
  kLuffOut = 1 << 2,
  kLuffIn = 1 << 3,
  kSlewRight = 1 << 4,
  kSlewLeft = 1 << 5,
  kTelescope = 1 << 6,
};

// Holds from before begin and to after end, with zero slope at both, so movements start and stop
// gently. A quarter of the way through, 0.0625 * 2.5 gives about 16 % of the change.
double Smooth(double from, double to, double begin, double end, double t) {
  const double x = std::clamp((t - begin) / (end - begin), 0.0, 1.0);
  return from + (to - from) * x * x * (3.0 - 2.0 * x);
}

// Cycles 0-2 use 30, 3-5 use 40, 6-8 use 20, then 30 again. PlanOf(0) asks for cycle -1, which
// counts as cycle 0.
double LengthOfCycle(long n) { return kLengths[std::size_t((n < 0 ? 0 : n) / kCyclesPerLength) % kLengths.size()]; }

double WindAt(double t) {
  // These amplitudes keep the sum within 0.5 to 7.5; the floor at zero matters only if they grow.
  const double wind = 4.0 + 2.5 * std::sin(2 * kPi * t / 97.0) + 1.0 * std::sin(2 * kPi * t / 13.7 + 1.0);
  return std::max(0.0, wind);
}

// The crane's real chart, for choosing loads that suit it.
double ChartCapacity(double boomLength, double reach) {
  for (const CapacityMode& mode : crane::kModes) {
    if (boomLength < mode.boomLength)
      return reach < mode.reach[0] ? mode.capacity[0] : FractionalLinear(mode.reach, mode.capacity, reach);
  }
  return crane::kModes.back().capacity[2];
}

struct CyclePlan {
  double previousLength, length, dropAngle, dropAzimuth, load;
};

// The tables have different lengths, so length, angles and load share repeat together only after
// 180 cycles.
CyclePlan PlanOf(long n) {
  CyclePlan plan{};
  plan.previousLength = LengthOfCycle(n - 1);
  plan.length = LengthOfCycle(n);
  plan.dropAngle = kDropAngles[std::size_t(n) % kDropAngles.size()];
  plan.dropAzimuth = kPickAzimuth + kSlews[std::size_t(n) % kSlews.size()];
  CraneState atDrop;
  atDrop.boomLength = plan.length;
  atDrop.boomAngle = plan.dropAngle;
  const double share = kLoadShares[std::size_t(n) % kLoadShares.size()];
  // Rounds to steps of 0.05: 12.34 becomes 246.8, then 247, then 12.35.
  plan.load = std::round(share * ChartCapacity(plan.length, ReachOf(atDrop)) * 20.0) / 20.0;  // to 50 kg
  return plan;
}
}  // namespace

CraneState WorkCycle::StateAt(double t) {
  const long n = long(std::floor(t / kPeriod));
  const double tau = t - double(n) * kPeriod;
  const CyclePlan plan = PlanOf(n);
  CraneState state;
  state.wind = WindAt(t);
  state.boomLength = n == 0 ? plan.length : Smooth(plan.previousLength, plan.length, 0.0, 2.0, tau);
  if (tau < 2.0 && n > 0 && plan.previousLength != plan.length) state.commands |= kTelescope;
  // Both branches give the full load at 17 s, so it does not jump there.
  state.load = tau < 17.0 ? Smooth(0.0, plan.load, 2.0, 5.0, tau) : Smooth(plan.load, 0.0, 17.0, 20.0, tau);
  if (tau >= 2.0 && tau < 5.0) state.commands |= kHoistUp;
  if (tau >= 17.0 && tau < 20.0) state.commands |= kHoistDown;
  if (tau < 20.0) {
    state.boomAngle = Smooth(kPickAngle, plan.dropAngle, 5.0, 17.0, tau);
    state.azimuth = Smooth(kPickAzimuth, plan.dropAzimuth, 5.0, 17.0, tau);
    if (tau >= 5.0 && tau < 17.0) state.commands |= kLuffOut | kSlewRight;
  } else {
    state.boomAngle = Smooth(plan.dropAngle, kPickAngle, 20.0, 30.0, tau);
    state.azimuth = Smooth(plan.dropAzimuth, kPickAzimuth, 20.0, 30.0, tau);
    if (tau < 30.0) state.commands |= kLuffIn | kSlewLeft;
  }
  return state;
}

// The window excludes from and includes to, so adjoining windows report an event once. From 0 to
// 40 gives events at 5, 17 and 37 s, in time order.
std::vector<LiftEvent> WorkCycle::EventsBetween(double from, double to) {
  std::vector<LiftEvent> events;
  if (!(to > from)) return events;
  for (long n = long(std::floor(from / kPeriod)); double(n) * kPeriod <= to; ++n) {
    for (const auto& [kind, offset] : {std::pair{LiftEvent::kLifted, kLiftedAt}, {LiftEvent::kSetDown, kSetDownAt}}) {
      const double time = double(n) * kPeriod + offset;
      if (time > from && time <= to) events.push_back({kind, time, StateAt(time)});
    }
  }
  return events;
}

}  // namespace sim
