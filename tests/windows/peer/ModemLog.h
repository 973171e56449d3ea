#pragma once
// Reads the modem line log the serial shim writes inside Wine: one line per
// state, "<device path> DTR=<0|1> RTS=<0|1>".
#include <optional>
#include <string>

struct ModemLineState {
  bool dtr = false;
  bool rts = false;
};

// The last state logged for `device`; nothing when the log has none.
std::optional<ModemLineState> LastModemLines(const std::string& logPath, const std::string& device);
