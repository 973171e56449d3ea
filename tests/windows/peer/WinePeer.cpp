// kameya7-wine-peer: the Linux side of the Windows tests under Wine. It
// listens on a loopback port the system picks, writes the number to a file,
// and serves one connection of the Windows test program after another.
//   kameya7-wine-peer --port-file FILE --ports DIR [--modem-log FILE]
#include <signal.h>
#include <sys/prctl.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "PeerSession.h"
#include "PeerSocket.h"

namespace {

struct Arguments {
  std::string portFile;
  PeerSettings settings;
};

bool ParseArguments(int argc, char** argv, Arguments& args) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i], value = argv[i + 1];
    if (name == "--port-file") args.portFile = value;
    else if (name == "--ports") args.settings.portFolder = value;
    else if (name == "--modem-log") args.settings.modemLog = value;
    else return false;
  }
  return argc % 2 == 1 && !args.portFile.empty() && !args.settings.portFolder.empty();
}

// Written whole under a temporary name first: a reader never sees half a number.
bool WritePortFile(const std::string& path, uint16_t port) {
  const std::string temporary = path + ".new";
  {
    std::ofstream out(temporary);
    out << port << '\n';
    if (!out) return false;
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

void Serve(const PeerSocket& connection, const PeerSettings& settings) {
  PeerSession session(settings);
  while (const auto request = connection.Receive()) {
    if (!connection.Send(session.Handle(*request))) return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  if (!ParseArguments(argc, argv, args)) {
    std::cerr << "usage: kameya7-wine-peer --port-file FILE --ports DIR [--modem-log FILE]\n";
    return 2;
  }
  prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlive the script that started it
  signal(SIGPIPE, SIG_IGN);
  uint16_t port = 0;
  const PeerSocket listener = PeerSocket::Listen(port);
  if (!listener.valid() || !WritePortFile(args.portFile, port)) {
    std::cerr << "kameya7-wine-peer: cannot listen: " << std::strerror(errno) << '\n';
    return 1;
  }
  for (;;) {
    const PeerSocket connection = listener.Accept();
    if (!connection.valid()) return 1;
    Serve(connection, args.settings);
  }
}
