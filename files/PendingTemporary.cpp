#include "PendingTemporary.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

constexpr std::size_t Places = 4;
constexpr std::size_t PathRoom = 4096;

// A place is read by the signal handler only while `held` is set, and `held`
// is set only once the path is whole, so the handler never sees half a path.
struct Place {
  volatile std::sig_atomic_t held = 0;
  char path[PathRoom] = {};
};

Place places[Places];

void RemovePath(const char* path) {
#ifdef _WIN32
  std::remove(path);
#else
  unlink(path);
#endif
}

}  // namespace

void NotePendingTemporary(const std::string& path) {
  if (path.size() >= PathRoom) return;
  for (Place& place : places) {
    if (place.held) continue;
    std::memcpy(place.path, path.c_str(), path.size() + 1);
    place.held = 1;
    return;
  }
}

void ForgetPendingTemporary(const std::string& path) {
  for (Place& place : places) {
    if (place.held && path == place.path) {
      place.held = 0;
      return;
    }
  }
}

void RemovePendingTemporaries() {
  for (Place& place : places) {
    if (!place.held) continue;
    RemovePath(place.path);
    place.held = 0;
  }
}
