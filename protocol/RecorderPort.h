#pragma once
// Opening a port for the recorder's line (RecorderBaud, DTR on, RTS off) and
// how the open ended, in the protocol's own terms, so that the search's
// record of each port names no type of the link layer.
#include <string>

enum class PortOpenStatus { Opened, Missing, Busy, NotATty, NoPermission, Failed };

struct PortOpenOutcome {
  PortOpenStatus status = PortOpenStatus::Failed;
  int systemError = 0;  // the system's errno, 0 when it gave none
  explicit operator bool() const { return status == PortOpenStatus::Opened; }
};

// Opens COMn for the recorder.
PortOpenOutcome OpenRecorderPort(int number);
// Opens the device at `path` (one the user named) for the recorder.
PortOpenOutcome OpenRecorderDevice(const std::string& path);
