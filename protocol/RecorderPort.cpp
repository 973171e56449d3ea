// Opening a port for the recorder's line, its outcome told in the protocol's
// own terms.
#include "RecorderPort.h"

#include <cstdint>

#include "COM_PORT.h"
#include "Pribor_Fun.h"

namespace {

PortOpenStatus StatusOf(ComOpenStatus status) {
  switch (status) {
    case ComOpenStatus::Opened: return PortOpenStatus::Opened;
    case ComOpenStatus::Missing: return PortOpenStatus::Missing;
    case ComOpenStatus::Busy: return PortOpenStatus::Busy;
    case ComOpenStatus::NotATty: return PortOpenStatus::NotATty;
    case ComOpenStatus::NoPermission: return PortOpenStatus::NoPermission;
    case ComOpenStatus::Failed: break;
  }
  return PortOpenStatus::Failed;
}

PortOpenOutcome OutcomeOf(const ComOpenResult& result) { return {StatusOf(result.status), result.systemError}; }

}  // namespace

PortOpenOutcome OpenRecorderPort(int number) {
  return OutcomeOf(ComOpen(static_cast<uint8_t>(number), RecorderBaud, true, false));
}

PortOpenOutcome OpenRecorderDevice(const std::string& path) {
  return OutcomeOf(ComOpenDevice(path, RecorderBaud, true, false));
}
