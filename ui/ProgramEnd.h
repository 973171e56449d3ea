#pragma once
// However the window program ends, it gives up its serial port, so the next
// program (a technician's kameya7-cli, or kameya7 again) can open it, and
// removes the temporary file of a save it was writing: on the way out of
// main(), on exit(), on a fatal error and on the signals that end it
// (SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGABRT).
class PortReleaseAtEnd {
 public:
  PortReleaseAtEnd();   // installs the signal, exit and terminate handlers
  ~PortReleaseAtEnd();  // closes the port
  PortReleaseAtEnd(const PortReleaseAtEnd&) = delete;
  PortReleaseAtEnd& operator=(const PortReleaseAtEnd&) = delete;
};
