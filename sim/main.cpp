// kameya7-sim: the recorder simulator as a program. Creates the
// pseudo-terminal, links the given path to it and serves until SIGINT or
// SIGTERM.
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "Simulator.h"
#include "SimulatorCommandLine.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const sim::CommandLine commandLine = sim::ParseCommandLine(arguments);
  if (commandLine.help) {
    std::fputs(sim::UsageText().c_str(), stdout);
    return 0;
  }
  if (commandLine.version) {
    std::printf("%s\n", sim::VersionText().c_str());
    return 0;
  }
  if (!commandLine.error.empty()) {
    std::fprintf(stderr, "kameya7-sim: %s\n\n%s", commandLine.error.c_str(), sim::UsageText().c_str());
    return 2;
  }
  // The stop signals are taken by sigwait below; blocked here, before any
  // thread starts, so that no serving thread receives them instead.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  sim::Simulator simulator(commandLine.options);
  if (!simulator.Start()) {
    std::fprintf(stderr, "kameya7-sim: cannot create the pseudo-terminal or the link %s\n",
                 commandLine.options.linkPath.c_str());
    return 1;
  }
  std::printf("kameya7-sim: %s -> %s\n", commandLine.options.linkPath.c_str(), simulator.DevicePath().c_str());
  std::fflush(stdout);
  int received = 0;
  while (sigwait(&stopSignals, &received) != 0) {
  }
  simulator.Stop();
  return 0;
}
