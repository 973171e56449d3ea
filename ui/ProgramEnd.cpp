#include "ProgramEnd.h"

#include <csignal>
#include <cstdlib>
#include <exception>

#include "COM_PORT.h"
#include "PendingTemporary.h"
#include "Pribor_Fun.h"

namespace {

std::terminate_handler previousTerminate = nullptr;

// What the program holds that would outlive it: the port's exclusive use
// and a save's temporary file.
void GiveUpAtEnd() {
  ComReleaseAtExit();
  RemovePendingTemporaries();
}

// Gives up the port and the temporary, and lets the signal end the program
// as it would have.
extern "C" void ReleaseAndEndBySignal(int signalNumber) {
  GiveUpAtEnd();
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);
}

extern "C" void ReleaseAtExit() { GiveUpAtEnd(); }

[[noreturn]] void ReleaseAndTerminate() {
  GiveUpAtEnd();
  if (previousTerminate) previousTerminate();
  std::abort();
}

}  // namespace

PortReleaseAtEnd::PortReleaseAtEnd() {
  int signals[] = {SIGTERM, SIGINT, SIGABRT
#ifndef _WIN32
                   ,
                   SIGHUP, SIGQUIT
#endif
  };
  for (int signalNumber : signals) {
    // A signal the program was started to ignore (nohup) stays ignored.
    if (std::signal(signalNumber, ReleaseAndEndBySignal) == SIG_IGN) std::signal(signalNumber, SIG_IGN);
  }
  std::atexit(ReleaseAtExit);
  previousTerminate = std::set_terminate(ReleaseAndTerminate);
}

PortReleaseAtEnd::~PortReleaseAtEnd() {
  LinkOpen = false;
  ComClose();
}
