#pragma once
// A pseudo-terminal with nothing behind it: whatever the program sends is
// read and dropped, and nothing ever comes back. The recorder search uses it
// as a port where no recorder answers.
#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

namespace sim {

class SilentPty {
 public:
  SilentPty() = default;
  explicit SilentPty(std::string linkPath);  // also links linkPath to the device
  ~SilentPty();
  SilentPty(const SilentPty&) = delete;
  SilentPty& operator=(const SilentPty&) = delete;

  bool Start();  // creates the pty; false when the system refuses
  void Stop();
  std::string DevicePath() const;  // the slave path to open ("" before Start)
  std::size_t BytesReceived() const;

 private:
  void Drain();

  std::string linkPath_;
  std::string devicePath_;
  int masterFd_ = -1;
  std::thread thread_;
  std::atomic<bool> running_{false};
  std::atomic<std::size_t> received_{0};
};

}  // namespace sim
