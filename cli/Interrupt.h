#pragma once
// Ctrl+C during a command: the first interrupt is noted and ends the command
// at the next point where the transfers let pending events run, so the
// shared code's clean-up still happens (the storage read-out is ended in the
// recorder, the progress bar goes), or at once when it comes while a question
// waits for its answer; a second one ends the program at once. An
// interrupted command exits with InterruptedExitCode().
#include <stdexcept>
#include <string>

#include "Translate.h"

class Interrupted : public std::runtime_error {
 public:
  Interrupted() : std::runtime_error(Translate("Interrupt", "interrupted")) {}
  // `consequence` says what the interruption left behind in the recorder.
  explicit Interrupted(const std::string& consequence)
      : std::runtime_error(FillIn(Translate("Interrupt", "interrupted: %1"), {consequence})) {}
};

// Catches SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGPIPE (Windows: SIGINT and
// SIGTERM) for its lifetime: each ends the command as Ctrl+C does. An
// interrupt also ends a wait for input (a read returns instead of being
// resumed); a write to a closed pipe fails instead of ending the program.
class InterruptScope {
 public:
  InterruptScope();
  ~InterruptScope();
  InterruptScope(const InterruptScope&) = delete;
  InterruptScope& operator=(const InterruptScope&) = delete;
};

// True once an interrupt has arrived.
bool InterruptArrived();
// What an interrupted command returns, as shells report a command a signal
// ended: 128 + the signal's number (129 SIGHUP, 130 Ctrl+C, 131 SIGQUIT,
// 141 SIGPIPE, 143 SIGTERM).
int InterruptedExitCode();
// Throws Interrupted once an interrupt has arrived.
void ThrowIfInterrupted();
