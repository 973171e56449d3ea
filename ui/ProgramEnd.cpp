#include "ProgramEnd.h"

#include <csignal>
#include <cstdlib>
#include <exception>

#include "COM_PORT.h"
#include "Pribor_Fun.h"

namespace {

std::terminate_handler previousTerminate = nullptr;

// Releases the port and lets the signal end the program as it would have.
extern "C" void ReleaseAndEndBySignal(int signalNumber) {
  ComReleaseAtExit();
  std::signal(signalNumber, SIG_DFL);
  std::raise(signalNumber);
}

extern "C" void ReleaseAtExit() { ComReleaseAtExit(); }

[[noreturn]] void ReleaseAndTerminate() {
  ComReleaseAtExit();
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
