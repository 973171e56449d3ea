/*
 * Encodes and decodes an optional set of line settings as a presence flag followed by the fields.
 * The two functions mirror each other, so a field added or moved in one must change at the same
 * place in the other.
 */
#pragma once
// How a pseudo-terminal's line settings travel from the peer.
#include <optional>

#include "LinkTestSupport.h"
#include "PeerWire.h"

inline void PutLineSettings(WireWriter& out, const std::optional<LineSettings>& line) {
  out.Bool(line.has_value());
  // Absent settings are the single byte 0; present ones take 15 bytes: the flag, four for the baud
  // rate and ten flags.
  if (!line) return;
  out.I32(line->baud).Bool(line->eightDataBits).Bool(line->twoStopBits).Bool(line->parity);
  out.Bool(line->ignoresModemStatus).Bool(line->receiverOn).Bool(line->hardwareFlowControl);
  out.Bool(line->softwareFlowControl).Bool(line->inputProcessing).Bool(line->lineDiscipline);
  out.Bool(line->outputProcessing);
}

inline std::optional<LineSettings> GetLineSettings(WireReader& in) {
  if (!in.Bool()) return std::nullopt;
  LineSettings line;
  line.baud = in.I32();
  line.eightDataBits = in.Bool();
  line.twoStopBits = in.Bool();
  line.parity = in.Bool();
  line.ignoresModemStatus = in.Bool();
  line.receiverOn = in.Bool();
  line.hardwareFlowControl = in.Bool();
  line.softwareFlowControl = in.Bool();
  line.inputProcessing = in.Bool();
  line.lineDiscipline = in.Bool();
  line.outputProcessing = in.Bool();
  return line;
}
