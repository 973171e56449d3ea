#pragma once
// The Windows test program's line to the peer on the Linux side, which holds
// the devices behind the Wine COM ports. The peer's loopback port comes from
// the environment variable KAMEYA7_PEER_PORT. Calls are serialised; a
// failed call throws PeerError, which a test reports as its failure.
#include <stdexcept>

#include "PeerWire.h"

struct PeerError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A request that starts with `command`; the caller adds the arguments.
WireWriter PeerRequest(PeerCommand command);
// Sends `request` and returns the results of the answer.
WireReader PeerCall(const WireWriter& request);
