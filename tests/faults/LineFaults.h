#pragma once
// The rows of the fault matrix: what goes wrong on the line, and whether the
// program is to get through it (the six attempts of an exchange absorb it)
// or to give up on the exchange it meets. Every operation under test runs
// against every row.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Simulator.h"

enum class Injection {
  LineFaults,         // the simulator's faults below
  FailingAddress,     // no reply at the one address the operation reaches then
  UnplugAndPlugBack,  // unplugged and plugged in again before the port's reopen
  UnplugUntilAfter,   // unplugged; plugged in again once the operation has ended
};

enum class Outcome {
  Recovers,       // the operation completes as on a good line
  FailsOnce,      // only the exchange that meets the fault fails; the line is good again after it
  FailsToTheEnd,  // that exchange and every later one fail until the fault is taken away
};

struct LineFault {
  const char* name;
  Injection injection;
  sim::Faults faults;
  Outcome outcome;
  // A fault the program gets through lasts this many pumps of pending window
  // events of a transfer (each pump is one block), so that its retries cost
  // seconds, not minutes; 0 = to the end of the operation.
  int pumps = 0;
};

// A reply delay within the reply's read time-out at 38400 baud
// (200 ms + 11 x 2 ms = 222 ms), with room for a loaded machine.
constexpr int kDelayUnderTimeoutMs = 150;

const std::vector<LineFault>& LineFaultTable();

// The cell's name in the test list: the row's name.
std::string LineFaultName(const testing::TestParamInfo<LineFault>& info);
// How GoogleTest shows a row: its name.
void PrintTo(const LineFault& fault, std::ostream* out);

// The faults that persist for the whole transfer, for the long run
// (scripts/faults-long): every row the program gets through, without the
// pump limit.
std::vector<LineFault> WholeTransferFaults();

inline bool Fails(const LineFault& fault) { return fault.outcome != Outcome::Recovers; }
