#include "Interrupt.h"

#include <csignal>
#ifndef _WIN32
#include <signal.h>
#endif

namespace {

volatile std::sig_atomic_t interruptRequested = 0;

#ifdef _WIN32
extern "C" void NoteInterrupt(int signal) {
  interruptRequested = signal;
  std::signal(signal, SIG_DFL);  // a second one ends the program
}

void Catch(int signal) { std::signal(signal, NoteInterrupt); }
void Release(int signal) { std::signal(signal, SIG_DFL); }
#else
extern "C" void NoteInterrupt(int signal) { interruptRequested = signal; }

// Without SA_RESTART a read waiting at a question returns at once; with
// SA_RESETHAND a second one ends the program.
void Catch(int signal) {
  struct sigaction action = {};
  action.sa_handler = NoteInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  sigaction(signal, &action, nullptr);
}

void Release(int signal) {
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}
#endif

}  // namespace

InterruptScope::InterruptScope() {
  interruptRequested = 0;
  Catch(SIGINT);
  Catch(SIGTERM);
}

InterruptScope::~InterruptScope() {
  Release(SIGINT);
  Release(SIGTERM);
}

bool InterruptArrived() { return interruptRequested != 0; }

int InterruptedExitCode() { return 128 + (interruptRequested != 0 ? static_cast<int>(interruptRequested) : SIGINT); }

void ThrowIfInterrupted() {
  if (interruptRequested) throw Interrupted();
}
