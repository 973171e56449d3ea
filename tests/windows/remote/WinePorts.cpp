#include "WinePorts.h"

#include <mutex>

#include "PeerClient.h"

namespace {

std::mutex portsMutex;
std::string currentList;

}  // namespace

void SetWinePorts(const std::string& list) {
  PeerCall(PeerRequest(PeerCommand::SetPorts).Text(list));
  std::lock_guard<std::mutex> lock(portsMutex);
  currentList = list;
}

int WineComNumberOf(const std::string& devicePath) {
  std::lock_guard<std::mutex> lock(portsMutex);
  size_t begin = 0;
  for (int n = 1;; ++n) {
    const size_t end = currentList.find(':', begin);
    const std::string entry = currentList.substr(begin, end == std::string::npos ? end : end - begin);
    if (!devicePath.empty() && entry == devicePath) return n;
    if (end == std::string::npos) return 0;
    begin = end + 1;
  }
}

std::string WineComName(int n) { return "\\\\.\\COM" + std::to_string(n); }
