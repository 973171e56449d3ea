#include "Interrupt.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t interruptRequested = 0;

extern "C" void NoteInterrupt(int signal) {
  interruptRequested = 1;
  std::signal(signal, SIG_DFL);  // a second one ends the program
}

}  // namespace

InterruptScope::InterruptScope() {
  interruptRequested = 0;
  std::signal(SIGINT, NoteInterrupt);
  std::signal(SIGTERM, NoteInterrupt);
}

InterruptScope::~InterruptScope() {
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
}

void ThrowIfInterrupted() {
  if (interruptRequested) throw Interrupted();
}
