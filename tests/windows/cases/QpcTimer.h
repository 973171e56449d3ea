#pragma once
// Elapsed time on the performance counter. Under Wine the millisecond tick
// counter moves in 16 ms steps; this one does not.
#include <windows.h>

class QpcTimer {
 public:
  QpcTimer() { QueryPerformanceCounter(&start_); }
  double ElapsedMs() const {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - start_.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
  }

 private:
  LARGE_INTEGER start_;
};

// How far the system's millisecond counter may lag: a wait measured on it
// can end up to one step early.
constexpr double kTickStepMs = 16;
