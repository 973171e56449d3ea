#pragma once
// The simulated crane's work: one lift every 32 s. In each cycle the jib is
// telescoped to the cycle's length if needed (0-2 s), the load is hoisted at
// a short reach (2-5 s), luffed out and slewed (5-17 s), set down (17-20 s),
// and the empty hook goes back (20-30 s), then a short pause. The loads are
// chosen as shares of the rated capacity at the set-down reach, mostly
// 20..90 %, now and then an overload. The wind gusts slowly all the while.
#include <vector>

#include "CraneState.h"

namespace sim {

struct LiftEvent {
  enum Kind { kLifted, kSetDown };  // load just off the ground / about to be set down
  Kind kind = kLifted;
  double time = 0.0;
  CraneState state;
};

class WorkCycle {
 public:
  static constexpr double kPeriod = 32.0;
  static constexpr double kLiftedAt = 5.0;
  static constexpr double kSetDownAt = 17.0;

  // Where the crane is t seconds after its work began.
  static CraneState StateAt(double t);
  // The crane standing still at the start of its work.
  static CraneState RestState() { return StateAt(0.0); }
  // Events with from < time <= to.
  static std::vector<LiftEvent> EventsBetween(double from, double to);
};

}  // namespace sim
