#pragma once
// Waiting on a 32-bit millisecond counter that may wrap: the time elapsed is
// the unsigned difference of two readings, which stays right across a wrap.
#include <cstdint>

template <class Ticks, class Idle>
void WaitElapsedTicks(uint32_t ms, Ticks&& ticks, Idle&& idle) {
  const uint32_t start = ticks();
  while (static_cast<uint32_t>(ticks() - start) < ms) idle();
}
