#pragma once
// A pseudo-terminal that plays a fixed script, for replies the simulator
// would never send: it echoes each command frame and answers it with the
// next scripted reply, or with nothing when that entry is empty or the
// script has run out.
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using Frame = std::array<uint8_t, 11>;

// The sum of bytes 0..9 modulo 256.
uint8_t SumOfFirstTen(const Frame& frame);
// The reply frame with marker and the given data bytes 1..8, checksum correct.
Frame ValidReply(uint8_t byte0, const std::array<uint8_t, 8>& data);

class ScriptedDevice {
 public:
  explicit ScriptedDevice(std::vector<std::optional<Frame>> replies);
  ~ScriptedDevice();
  ScriptedDevice(const ScriptedDevice&) = delete;
  ScriptedDevice& operator=(const ScriptedDevice&) = delete;

  bool Start();
  std::string DevicePath() const { return devicePath_; }
  std::vector<Frame> Received() const;

 private:
  void Serve();
  void Answer(const Frame& command);
  void Send(const uint8_t* bytes, size_t count);

  std::vector<std::optional<Frame>> replies_;
  size_t nextReply_ = 0;
  int masterFd_ = -1;
  std::string devicePath_;
  std::thread thread_;
  std::atomic<bool> running_{false};
  mutable std::mutex mutex_;
  std::vector<Frame> received_;
};
