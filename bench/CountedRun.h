#pragma once
// What one run of an operation cost, counted rather than assumed: the
// exchanges it made, from the protocol trace it wrote (a "send" line is one
// attempt's frame), and the processor time of the calling thread.
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ProtocolTrace.h"

namespace bench {

inline double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// The "send" lines of a trace file.
inline int SendLines(const std::string& path) {
  std::ifstream in(path);
  int sends = 0;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string stamp, kind;
    words >> stamp >> kind;
    if (kind == "send") ++sends;
  }
  return sends;
}

// Runs `operation` once with the protocol trace on and returns the number
// of exchanges it made; the trace is off again afterwards.
template <class Operation>
int CountExchanges(Operation&& operation) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("k7-bench-trace-" + std::to_string(getpid()) + ".txt")).string();
  std::filesystem::remove(path);
  setenv("KAMEYA7_TRACE", path.c_str(), 1);
  ResetProtocolTrace();
  operation();
  unsetenv("KAMEYA7_TRACE");
  ResetProtocolTrace();
  const int sends = SendLines(path);
  std::filesystem::remove(path);
  return sends;
}

}  // namespace bench
