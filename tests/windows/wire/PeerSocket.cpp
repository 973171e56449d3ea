/*
 * Wraps a loopback TCP socket in a move-only owner and frames messages on it, so that one Receive
 * yields the bytes of one Send. The listening side calls Listen, passes the port on and calls
 * Accept; the other side calls Connect. The helpers in the unnamed namespace level the differences
 * between Winsock and BSD sockets, so the methods below are written once. Socket failures show up
 * as an invalid socket, false or nothing, not as exceptions.
 */
#include "PeerSocket.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <utility>

namespace {

#ifdef _WIN32
using NativeSocket = SOCKET;
constexpr int kSendFlags = 0;

// Winsock must be started before the first socket call. The static runs WSAStartup once per
// process and keeps its result, so a failed start stays failed.
bool StartWinsock() {
  static const bool started = [] {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }();
  return started;
}

void CloseNative(NativeSocket s) { closesocket(s); }
// Winsock does not report errors through errno, so here the retry loops stop at the first failure.
bool Interrupted() { return false; }
#else
using NativeSocket = int;
// Without this flag, sending to a peer that has closed raises SIGPIPE, which by default ends the
// process; with it, send just fails.
constexpr int kSendFlags = MSG_NOSIGNAL;

bool StartWinsock() { return true; }
void CloseNative(NativeSocket s) { close(s); }
bool Interrupted() { return errno == EINTR; }
#endif

NativeSocket Native(intptr_t handle) { return static_cast<NativeSocket>(handle); }

sockaddr_in Loopback(uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

// Small request and answer messages go out at once.
void SendWithoutDelay(NativeSocket s) {
  int on = 1;
  setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof(on));
}

}  // namespace

PeerSocket::~PeerSocket() { Close(); }

PeerSocket::PeerSocket(PeerSocket&& other) noexcept : handle_(std::exchange(other.handle_, kInvalid)) {}

PeerSocket& PeerSocket::operator=(PeerSocket&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = std::exchange(other.handle_, kInvalid);
  }
  return *this;
}

void PeerSocket::Close() {
  if (handle_ != kInvalid) CloseNative(Native(handle_));
  handle_ = kInvalid;
}

PeerSocket PeerSocket::Connect(uint16_t port) {
  if (!StartWinsock()) return {};
  const NativeSocket s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  // Owning the handle at once means that the early returns below close it. INVALID_SOCKET on
  // Windows also becomes -1 here, so valid() works for both.
  PeerSocket result(static_cast<intptr_t>(s));
  if (!result.valid()) return {};
  const sockaddr_in address = Loopback(port);
  if (connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) return {};
  SendWithoutDelay(s);
  return result;
}

PeerSocket PeerSocket::Listen(uint16_t& port) {
  if (!StartWinsock()) return {};
  const NativeSocket s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  PeerSocket result(static_cast<intptr_t>(s));
  if (!result.valid()) return {};
  // Port 0 asks the system for a free port; getsockname then reads back the one it chose.
  sockaddr_in address = Loopback(0);
  if (bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || listen(s, 4) != 0) return {};
  socklen_t length = sizeof(address);
  if (getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) return {};
  port = ntohs(address.sin_port);
  return result;
}

PeerSocket PeerSocket::Accept() const {
  for (;;) {
    const NativeSocket s = accept(Native(handle_), nullptr, nullptr);
    PeerSocket result(static_cast<intptr_t>(s));
    if (result.valid()) {
      SendWithoutDelay(s);
      return result;
    }
    if (!Interrupted()) return {};
  }
}

bool PeerSocket::SendAll(const uint8_t* data, size_t count) const {
  while (count > 0) {
    const auto sent = send(Native(handle_), reinterpret_cast<const char*>(data), static_cast<int>(count), kSendFlags);
    // send may take only part of the data, so the loop goes on from where it stopped: of 10 bytes
    // with 4 taken, 6 remain.
    if (sent <= 0) {
      if (sent < 0 && Interrupted()) continue;
      return false;
    }
    data += sent;
    count -= static_cast<size_t>(sent);
  }
  return true;
}

bool PeerSocket::ReceiveAll(uint8_t* data, size_t count) const {
  while (count > 0) {
    const auto got = recv(Native(handle_), reinterpret_cast<char*>(data), static_cast<int>(count), 0);
    // Zero means the other side closed; a message cut off midway counts as a failure too.
    if (got <= 0) {
      if (got < 0 && Interrupted()) continue;
      return false;
    }
    data += got;
    count -= static_cast<size_t>(got);
  }
  return true;
}

bool PeerSocket::Send(const std::vector<uint8_t>& message) const {
  if (!valid()) return false;
  const auto size = static_cast<uint32_t>(message.size());
  const uint8_t length[4] = {static_cast<uint8_t>(size), static_cast<uint8_t>(size >> 8),
                             static_cast<uint8_t>(size >> 16), static_cast<uint8_t>(size >> 24)};
  return SendAll(length, sizeof(length)) && SendAll(message.data(), message.size());
}

std::optional<std::vector<uint8_t>> PeerSocket::Receive() const {
  if (!valid()) return std::nullopt;
  uint8_t length[4];
  if (!ReceiveAll(length, sizeof(length))) return std::nullopt;
  // Lowest byte first: 300 arrives as 44, 1, 0, 0 and gives 44 + 256. The top byte is widened
  // before its shift so that it cannot reach int's sign bit.
  const uint32_t size = length[0] | (length[1] << 8) | (length[2] << 16) | (static_cast<uint32_t>(length[3]) << 24);
  std::vector<uint8_t> message(size);
  if (!ReceiveAll(message.data(), message.size())) return std::nullopt;
  return message;
}
