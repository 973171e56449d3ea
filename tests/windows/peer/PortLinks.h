#pragma once
// The links behind the Wine prefix's COM ports: the prefix maps COMn to
// <folder>/COMn (registry HKLM\Software\Wine\Ports), and the peer points
// each of those links at the device a test names, or removes it.
#include <string>
#include <vector>

constexpr int kWinePortCount = 16;

class PortLinks {
 public:
  explicit PortLinks(std::string folder) : folder_(std::move(folder)) {}
  ~PortLinks() { Apply({}); }
  PortLinks(const PortLinks&) = delete;
  PortLinks& operator=(const PortLinks&) = delete;

  // Entry n - 1 is the device of COMn; an empty or absent entry leaves COMn
  // without a device. True when every link is set.
  bool Apply(const std::vector<std::string>& devices);

 private:
  std::string folder_;
};
