#pragma once
// Optional trace of the frame exchange, for diagnosis in the field: when the
// environment variable KAMEYA7_TRACE names a file, every frame sent and
// received is appended to it, one line each:
//   2026-12-21T10:57:30.123 send  00 00 00 00 00 00 00 00 00 AA AA
// A failed attempt is followed by the reopen of the port before the next
// attempt ("reopen", or "reopen failed" when the call gives up there); a
// frame the port would not take is noted as "write failed". These notes
// carry no bytes. Bytes skipped before an echo because they could not begin
// the frame sent (a late reply, noise) are listed as "skipped"; an echo that
// differs from the frame sent while a valid reply followed it is noted as
// "echo differs" after that reply. The file is opened on the first traced
// event, without waiting and never inherited by another program; a named
// pipe, a device or a file that cannot be opened is refused with one line on
// stderr and the trace stays off. Tracing never affects the exchange.
#include <cstdint>

enum class TraceDirection {
  Send,
  Echo,
  Reply,
  NoEcho,
  NoReply,
  WriteFailed,
  Reopen,
  ReopenFailed,
  Skipped,
  EchoDiffers
};

void TraceFrame(TraceDirection direction, const uint8_t* frame, int count);

// Closes the trace and forgets KAMEYA7_TRACE, so the next frame reads it again.
void ResetProtocolTrace();
