// kameya7-sim: the recorder simulator as a program. Creates the
// pseudo-terminal, links the given path to it and serves until SIGINT or
// SIGTERM.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Simulator.h"

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }
}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const sim::CommandLine commandLine = sim::ParseCommandLine(arguments);
  if (commandLine.help) {
    std::fputs(sim::UsageText().c_str(), stdout);
    return 0;
  }
  if (!commandLine.error.empty()) {
    std::fprintf(stderr, "kameya7-sim: %s\n\n%s", commandLine.error.c_str(), sim::UsageText().c_str());
    return 2;
  }
  struct sigaction action {};
  action.sa_handler = RequestStop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  sim::Simulator simulator(commandLine.options);
  if (!simulator.Start()) {
    std::fprintf(stderr, "kameya7-sim: cannot create a pseudo-terminal\n");
    return 1;
  }
  std::printf("kameya7-sim: %s -> %s\n", commandLine.options.linkPath.c_str(), simulator.DevicePath().c_str());
  std::fflush(stdout);
  sigset_t none;
  sigemptyset(&none);
  while (!stopRequested) sigsuspend(&none);
  simulator.Stop();
  return 0;
}
