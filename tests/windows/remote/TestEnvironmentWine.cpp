// The Windows build's environment for tests: the variable itself, and for
// KAMEYA7_PORTS the COM port links of the Wine prefix.
#include "TestEnvironment.h"

#include <stdlib.h>

#include "WinePorts.h"

void SetTestEnv(const std::string& name, const std::optional<std::string>& value) {
  _putenv_s(name.c_str(), value ? value->c_str() : "");  // an empty value removes it
  if (name == "KAMEYA7_PORTS") SetWinePorts(value.value_or(""));
}
