#pragma once
// Waiting on a 32-bit millisecond counter that may wrap: the time elapsed is
// the unsigned difference of two readings, which stays right across a wrap.
// `idle` is called with the milliseconds still to wait until they are none.
#include <cstdint>

template <class Ticks, class Idle>
void WaitElapsedTicks(uint32_t ms, Ticks&& ticks, Idle&& idle) {
  const uint32_t start = ticks();
  for (uint32_t elapsed = 0; elapsed < ms; elapsed = static_cast<uint32_t>(ticks() - start)) idle(ms - elapsed);
}
