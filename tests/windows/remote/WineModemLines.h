#pragma once
// DTR and RTS as the far end of a pseudo-terminal would see them. A pty has
// no modem lines; under Wine the serial shim keeps them and logs every
// change, and the peer reads that log.
#include <optional>
#include <string>

struct ModemLines {
  bool dtr = false;
  bool rts = false;
};

// The lines of the device at `devicePath` (the Linux path) as the last
// change left them; nothing when no line was ever set on it.
std::optional<ModemLines> PeerModemLines(const std::string& devicePath);
