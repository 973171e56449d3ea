/*
 * Asks the peer for a device's line state and reads the three flags; the last two count only if
 * the first is true.
 */
#include "WineModemLines.h"

#include "PeerClient.h"

std::optional<ModemLines> PeerModemLines(const std::string& devicePath) {
  WireReader answer = PeerCall(PeerRequest(PeerCommand::ModemLines).Text(devicePath));
  const bool known = answer.Bool();
  ModemLines lines;
  lines.dtr = answer.Bool();
  lines.rts = answer.Bool();
  if (!known) return std::nullopt;
  return lines;
}
