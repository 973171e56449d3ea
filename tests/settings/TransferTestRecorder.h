#pragma once
// The simulated recorder on a pseudo-terminal with the program's port open
// on it, for the transfer tests.
#include <cstdlib>
#include <string>

#include "COM_PORT.h"
#include "Pribor_Fun.h"
#include "Simulator.h"
#include "TestEnvironment.h"
#include "TransferTestSupport.h"

// The recorder on a pty, reachable as COM1.
class RecorderLine {
 public:
  explicit RecorderLine(sim::Options options = QuietRecorder()) : sim(std::move(options)) {
    if (!sim.Start()) return;
    SetTestEnv("KAMEYA7_PORTS", sim.DevicePath());
    open_ = static_cast<bool>(ComOpen(1, 38400, true, false));
    LinkOpen = open_;
  }
  ~RecorderLine() {
    LinkOpen = false;
    ComClose();
    sim.Stop();
  }
  bool Open() const { return open_; }

  static sim::Options QuietRecorder() {
    sim::Options options;
    options.craneMoves = false;  // memories change only by our frames
    return options;
  }

  sim::Simulator sim;

 private:
  bool open_ = false;
};
