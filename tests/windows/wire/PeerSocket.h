#pragma once
// A TCP connection on the loopback interface that carries whole messages
// (a 32-bit little-endian length, then the bytes). Builds on Winsock and on
// BSD sockets alike.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class PeerSocket {
 public:
  PeerSocket() = default;
  ~PeerSocket();
  PeerSocket(PeerSocket&& other) noexcept;
  PeerSocket& operator=(PeerSocket&& other) noexcept;
  PeerSocket(const PeerSocket&) = delete;
  PeerSocket& operator=(const PeerSocket&) = delete;

  // Connects to 127.0.0.1:port; an invalid socket on failure.
  static PeerSocket Connect(uint16_t port);
  // Listens on 127.0.0.1 on a port the system picks, returned in `port`.
  static PeerSocket Listen(uint16_t& port);
  PeerSocket Accept() const;

  bool valid() const { return handle_ != kInvalid; }
  bool Send(const std::vector<uint8_t>& message) const;
  // The next whole message; nothing when the other side has gone.
  std::optional<std::vector<uint8_t>> Receive() const;

 private:
  static constexpr intptr_t kInvalid = -1;
  explicit PeerSocket(intptr_t handle) : handle_(handle) {}
  bool SendAll(const uint8_t* data, size_t count) const;
  bool ReceiveAll(uint8_t* data, size_t count) const;
  void Close();

  intptr_t handle_ = kInvalid;
};
