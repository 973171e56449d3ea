/*
 * Sends requests over a single socket that the test program opens on its first call and then
 * shares. PeerRequest starts a request, and PeerCall sends it, waits for the answer and strips the
 * status byte.
 */
#include "PeerClient.h"

#include <cstdlib>
#include <mutex>
#include <string>

#include "PeerSocket.h"

namespace {

std::mutex& CallMutex() {
  static std::mutex mutex;
  return mutex;
}

const PeerSocket& Connection() {
  // When this throws, the static stays uninitialised and the next call tries to connect again.
  static PeerSocket socket = [] {
    const char* port = std::getenv("KAMEYA7_PEER_PORT");
    if (!port || !*port) throw PeerError("KAMEYA7_PEER_PORT is not set: no peer to reach");
    PeerSocket s = PeerSocket::Connect(static_cast<uint16_t>(std::atoi(port)));
    if (!s.valid()) throw PeerError(std::string("cannot reach the peer on port ") + port);
    return s;
  }();
  return socket;
}

}  // namespace

WireWriter PeerRequest(PeerCommand command) {
  WireWriter request;
  request.U8(static_cast<uint8_t>(command));
  return request;
}

WireReader PeerCall(const WireWriter& request) {
  // Held over both send and receive, so that two threads cannot take each other's answers.
  std::lock_guard<std::mutex> lock(CallMutex());
  const PeerSocket& peer = Connection();
  if (!peer.Send(request.data())) throw PeerError("the peer connection is gone");
  std::optional<std::vector<uint8_t>> answer = peer.Receive();
  if (!answer) throw PeerError("the peer connection is gone");
  WireReader reader(std::move(*answer));
  if (reader.U8() != kPeerDone) throw PeerError("peer: " + reader.Text());
  return reader;
}
