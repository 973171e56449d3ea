#include "Interrupt.h"

#include <csignal>
#ifndef _WIN32
#include <signal.h>
#endif

#include "COM_PORT.h"
#include "PendingTemporary.h"

namespace {

volatile std::sig_atomic_t interruptRequested = 0;

#ifdef _WIN32
extern "C" void NoteInterrupt(int signal) {
  interruptRequested = signal;
  std::signal(signal, SIG_DFL);  // a second one ends the program
}

void Catch(int signal) { std::signal(signal, NoteInterrupt); }
void Release(int signal) { std::signal(signal, SIG_DFL); }
constexpr int EndingSignals[] = {SIGINT, SIGTERM};
#else
// What ends a command as Ctrl+C does: the terminal closed (SIGHUP),
// Ctrl+Backslash (SIGQUIT), a kill, and a write to a closed pipe (SIGPIPE, which the write
// then reports as its error).
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

void Release(int signal) {
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

// The first signal is noted; a second one (but another closed-pipe write)
// gives the port and the save's temporary up and ends the program as the
// signal does.
extern "C" void NoteInterrupt(int signal) {
  if (interruptRequested == 0) {
    interruptRequested = signal;
  } else if (signal != SIGPIPE) {
    ComReleaseAtExit();
    RemovePendingTemporaries();
    Release(signal);
    raise(signal);  // delivered once the handler returns
  }
}

// Without SA_RESTART a read waiting at a question returns at once.
void Catch(int signal) {
  struct sigaction action = {};
  action.sa_handler = NoteInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}
#endif

}  // namespace

InterruptScope::InterruptScope() {
  interruptRequested = 0;
  for (int signal : EndingSignals) Catch(signal);
}

InterruptScope::~InterruptScope() {
  for (int signal : EndingSignals) Release(signal);
}

bool InterruptArrived() { return interruptRequested != 0; }

int InterruptedExitCode() { return 128 + (interruptRequested != 0 ? static_cast<int>(interruptRequested) : SIGINT); }

void ThrowIfInterrupted() {
  if (interruptRequested) throw Interrupted();
}
