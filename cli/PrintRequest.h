#pragma once
// What "print" is asked to do. The command itself lives in a library of its
// own (it draws with QtGui); the program hands it to the command line.
#include <optional>
#include <string>

#include "DutyClass.h"

struct PrintRequest {
  std::string settingsPath;                // FILE.krn
  std::optional<std::string> storagePath;  // --storage FILE.nkp
  std::string outputPath;                  // --output FILE.pdf
  std::optional<DesignClasses> design;     // --design U4Q3
  bool yes = false;                        // --yes: replace an existing output without asking
};

using PrintCommand = int (*)(const PrintRequest& request);
