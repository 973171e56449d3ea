#pragma once
// The options of the kameya7-sim program.
#include <string>
#include <vector>

#include "Simulator.h"

namespace sim {

struct CommandLine {
  Options options;
  bool help = false;
  std::string error;  // non-empty when the arguments were not understood
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);  // without the program name
std::string UsageText();

}  // namespace sim
