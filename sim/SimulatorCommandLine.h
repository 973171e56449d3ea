#pragma once
// The options of the kameya7-sim program.
#include <string>
#include <vector>

#include "Simulator.h"

namespace sim {

struct CommandLine {
  Options options;
  bool help = false;
  bool version = false;  // --version: print the simulator's version
  std::string error;     // non-empty when the arguments were not understood
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);  // without the program name
std::string UsageText();
std::string VersionText();  // "kameya7-sim 1.3"

}  // namespace sim
