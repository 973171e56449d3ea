/*
 * Brings the COM links into line with a list: a port with an entry is pointed at it, a port
 * without one loses its link.
 */
#include "PortLinks.h"

#include <unistd.h>

#include <cstdio>

namespace {

// Replaces the link at `link` in one step, so Wine never sees it missing.
bool PointLink(const std::string& link, const std::string& target) {
  const std::string temporary = link + ".new";
  // A leftover temporary link would make symlink fail.
  unlink(temporary.c_str());
  return symlink(target.c_str(), temporary.c_str()) == 0 && std::rename(temporary.c_str(), link.c_str()) == 0;
}

}  // namespace

bool PortLinks::Apply(const std::vector<std::string>& entries) {
  bool ok = true;
  for (int n = 1; n <= kWinePortCount; ++n) {
    const std::string link = folder_ + "/COM" + std::to_string(n);
    const size_t index = static_cast<size_t>(n - 1);
    const std::string target = index < entries.size() ? entries[index] : "";
    if (target.empty()) unlink(link.c_str());
    else ok = PointLink(link, target) && ok;
  }
  return ok;
}
