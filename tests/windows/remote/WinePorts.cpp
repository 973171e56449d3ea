#include "WinePorts.h"

#include <cctype>
#include <vector>

#include "PeerClient.h"
#include "WineHost.h"

namespace {

// The entries of a ':'-separated list. A test may name a device by a path
// of its own folders ("C:\...\recorder"): a lone drive letter and the entry
// after it are one path.
std::vector<std::string> Entries(const std::string& list) {
  std::vector<std::string> entries;
  size_t begin = 0;
  for (;;) {
    const size_t end = list.find(':', begin);
    entries.push_back(list.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    if (end == std::string::npos) break;
    begin = end + 1;
  }
  std::vector<std::string> joined;
  for (size_t i = 0; i < entries.size(); ++i) {
    const bool drive = entries[i].size() == 1 && std::isalpha(static_cast<unsigned char>(entries[i][0])) &&
                       i + 1 < entries.size() && !entries[i + 1].empty() &&
                       (entries[i + 1][0] == '\\' || entries[i + 1][0] == '/');
    if (drive) {
      joined.push_back(entries[i] + ":" + entries[i + 1]);
      ++i;
    } else {
      joined.push_back(entries[i]);
    }
  }
  return joined;
}

// A device the peer can open: Windows paths become the Linux paths Wine
// maps them to.
std::string LinuxPath(const std::string& path) {
  const bool windowsPath = path.size() >= 2 && path[1] == ':';
  return windowsPath ? UnixPathOf(path) : path;
}

}  // namespace

void SetWinePorts(const std::string& list) {
  const std::vector<std::string> ports = Entries(list);
  WireWriter request = PeerRequest(PeerCommand::SetPorts);
  request.U32(static_cast<uint32_t>(ports.size()));
  for (const std::string& port : ports) request.Text(LinuxPath(port));
  PeerCall(request);
}
