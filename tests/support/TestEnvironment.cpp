// POSIX environment; the Windows build of the tests has its own, with the
// Wine port links (tests/windows).
#ifndef _WIN32

#include "TestEnvironment.h"

#include <stdlib.h>

void SetTestEnv(const std::string& name, const std::optional<std::string>& value) {
  if (value) setenv(name.c_str(), value->c_str(), 1);
  else unsetenv(name.c_str());
}

#endif
