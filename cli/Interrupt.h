#pragma once
// Ctrl+C during a recorder command: the first interrupt is noted and ends the
// command at the next point where the transfers let pending events run, so
// the shared code's clean-up still happens (the storage read-out is ended in
// the recorder, the progress bar goes); a second one ends the program at once.
#include <stdexcept>

class Interrupted : public std::runtime_error {
 public:
  Interrupted() : std::runtime_error("interrupted") {}
};

// Catches SIGINT and SIGTERM for its lifetime.
class InterruptScope {
 public:
  InterruptScope();
  ~InterruptScope();
  InterruptScope(const InterruptScope&) = delete;
  InterruptScope& operator=(const InterruptScope&) = delete;
};

// Throws Interrupted once an interrupt has arrived.
void ThrowIfInterrupted();
