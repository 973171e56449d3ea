#pragma once
// Creation of the pseudo-terminal that stands for the serial port, and the
// symbolic link that gives it a stable name.
#include <optional>
#include <string>

namespace sim {

struct PseudoTerminal {
  int masterFd = -1;      // non-blocking, close-on-exec
  std::string slavePath;  // e.g. /dev/pts/7
};

// Opens a new pty with its line in raw mode (no echo, no translation) at
// 38400 baud 8N2, so that even a program that sets nothing sees a clean line.
std::optional<PseudoTerminal> OpenPseudoTerminal();

// Points link at target, creating missing parent folders; an existing link or
// file at that name is replaced in one step.
bool CreateLink(const std::string& link, const std::string& target);
// Removes link if it still points at target (another simulator may own it now).
void RemoveLink(const std::string& link, const std::string& target);

}  // namespace sim
