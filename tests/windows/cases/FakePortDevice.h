#pragma once
// A device of the ports class registered in the Wine prefix for as long as
// the object lives: its hardware ID list and its capabilities are what the
// adapter restart reads. Wine enumerates it like a present device but
// cannot change its state.
#include <windows.h>

#include <string>
#include <vector>

class FakePortDevice {
 public:
  FakePortDevice(const std::vector<std::string>& hardwareIds, DWORD capabilities);
  ~FakePortDevice();
  FakePortDevice(const FakePortDevice&) = delete;
  FakePortDevice& operator=(const FakePortDevice&) = delete;

  bool registered() const { return registered_; }
  const std::string& instanceId() const { return instanceId_; }

 private:
  std::string instanceId_;
  bool registered_ = false;
};

// True when a present ports-class device has this instance ID.
bool PortDevicePresent(const std::string& instanceId);
