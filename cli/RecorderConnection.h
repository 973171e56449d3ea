#pragma once
// Getting a recorder on the line for a command: either the search over
// COM1..COM16 as the window does it (adapter restart, search log), or the
// device the command line names (--port). Then the firmware version check.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "FindRecorder.h"
#include "RecorderPort.h"
#include "VersionText.h"

struct Connection {
  int comNumber = 0;       // COMn of the port that answered; 0 for a device named by its path
  std::string devicePath;  // what was opened
  uint16_t version = 0;    // the recorder's firmware version word
};

// Connects and checks the version. The search log goes to `log`. On failure
// the reason is written to stderr and nothing is returned; the port is
// closed again. `requireVersion`: a recorder of another version is refused
// (every command but find, which reports it).
std::optional<Connection> ConnectRecorder(const std::optional<std::string>& port, std::ostream& log,
                                          bool requireVersion = true);

// What the command line says when `port` (COMn, or a path) does not open:
// the port with its device, the system's reason and, where the user can mend
// it, how (lines ending in '\n'). `device` is the path behind `port`.
std::string OpenFailureMessage(const std::string& port, const std::string& device, const PortOpenOutcome& result);

// The same for every port a search found but could not open for lack of
// permission; "" for none.
std::string SearchRefusalMessage(const std::vector<SearchedPort>& refused);

// Closes the port and the link.
void DisconnectRecorder();
