#pragma once
// The links behind the Wine prefix's COM ports: the prefix maps COMn to
// <folder>/COMn (registry HKLM\Software\Wine\Ports), and the peer points
// each of those links at the device a test names, or removes it.
#include <string>

constexpr int kWinePortCount = 16;

class PortLinks {
 public:
  explicit PortLinks(std::string folder) : folder_(std::move(folder)) {}
  ~PortLinks() { Apply(""); }
  PortLinks(const PortLinks&) = delete;
  PortLinks& operator=(const PortLinks&) = delete;

  // `list` as KAMEYA7_PORTS: entry n is the device of COMn; an empty or
  // absent entry leaves COMn without a device. True when every link is set.
  bool Apply(const std::string& list);

 private:
  std::string folder_;
};
