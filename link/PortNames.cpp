// Port numbers to device paths: fixed names on Windows; on Linux a list
// from the environment or the serial ports the kernel shows in sysfs.
#include "PortNames.h"

#include <string>

#ifdef _WIN32

std::string PortDevicePath(int n) {
  if (n < 1) return "";
  return "\\\\.\\COM" + std::to_string(n);
}

#else

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

namespace fs = std::filesystem;

namespace {

// Entry n (1-based) of a ':'-separated list; "" when empty or beyond the end.
std::string ListEntry(const std::string& list, int n) {
  size_t begin = 0;
  for (int i = 1; i < n; ++i) {
    begin = list.find(':', begin);
    if (begin == std::string::npos) return "";
    ++begin;
  }
  return list.substr(begin, list.find(':', begin) - begin);
}

std::string SysfsRoot() {
  const char* root = std::getenv("KAMEYA7_SYSFS_ROOT");
  return root && *root ? root : "/sys";
}

// The number after `prefix` in `name`, when the rest is all digits.
std::optional<unsigned long> NumberAfter(const std::string& name, const std::string& prefix) {
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  const std::string digits = name.substr(prefix.size());
  if (digits.size() > 9) return std::nullopt;
  if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); })) return std::nullopt;
  return std::stoul(digits);
}

// A sysfs attribute as a number (decimal or 0x hex), nothing when unreadable.
std::optional<unsigned long> ReadNumber(const fs::path& file) {
  std::ifstream in(file);
  std::string text;
  if (!(in >> text)) return std::nullopt;
  try {
    return std::stoul(text, nullptr, 0);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Every 8250-style port the kernel reserves shows up as ttyS*; only those
// with a driver bound and a known UART type (or, lacking a type, an I/O
// port) have a chip behind them.
bool UartHasHardware(const fs::path& entry) {
  std::error_code error;
  if (!fs::exists(entry / "device" / "driver", error)) return false;
  if (const auto type = ReadNumber(entry / "type")) return *type != 0;
  if (const auto port = ReadNumber(entry / "port")) return *port != 0;
  return true;
}

struct PortEntry {
  int group;             // 0 USB ACM, 1 USB serial, 2 on-board UART
  unsigned long number;  // the number in the name, for natural order
  std::string name;
};

std::optional<PortEntry> ClassifyPort(const fs::path& entry) {
  const std::string name = entry.filename().string();
  if (const auto n = NumberAfter(name, "ttyACM")) return PortEntry{0, *n, name};
  if (const auto n = NumberAfter(name, "ttyUSB")) return PortEntry{1, *n, name};
  if (const auto n = NumberAfter(name, "ttyS"); n && UartHasHardware(entry)) return PortEntry{2, *n, name};
  return std::nullopt;
}

}  // namespace

std::vector<std::string> ListSerialPorts(const std::string& ttyClassDir) {
  std::vector<PortEntry> found;
  std::error_code error;
  for (fs::directory_iterator it(ttyClassDir, error), end; !error && it != end; it.increment(error)) {
    if (auto port = ClassifyPort(it->path())) found.push_back(*port);
  }
  std::sort(found.begin(), found.end(), [](const PortEntry& a, const PortEntry& b) {
    return a.group != b.group ? a.group < b.group : a.number < b.number;
  });
  std::vector<std::string> paths;
  for (const PortEntry& port : found) paths.push_back("/dev/" + port.name);
  return paths;
}

std::string PortDevicePath(int n) {
  if (n < 1) return "";
  if (const char* list = std::getenv("KAMEYA7_PORTS")) return ListEntry(list, n);
  const std::vector<std::string> ports = ListSerialPorts(SysfsRoot() + "/class/tty");
  return static_cast<size_t>(n) <= ports.size() ? ports[static_cast<size_t>(n) - 1] : "";
}

#endif
