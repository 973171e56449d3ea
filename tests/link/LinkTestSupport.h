#pragma once
// Small fixtures of the link tests: a pseudo-terminal whose master side the
// test holds and a holder of a port; the temporary folder and the scoped
// environment variable are the support library's.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include "TempDirectory.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

// A pseudo-terminal; the port under test opens the slave, the test talks
// through the master.
class PseudoTerminal {
 public:
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool ok() const { return master_ >= 0; }
  int master() const { return master_; }
  const std::string& slavePath() const { return slavePath_; }

  void Write(const std::vector<uint8_t>& bytes) const;
  // Up to `count` bytes, waiting at most `timeoutMs` for them.
  std::vector<uint8_t> Read(size_t count, int timeoutMs = 2000) const;

 private:
  int master_ = -1;
  std::string slavePath_;
};

// The line settings of a pseudo-terminal as its master side sees them.
struct LineSettings {
  int baud = 0;                      // the rate; 0 when it has no standard termios code
  bool eightDataBits = false;        // CS8
  bool twoStopBits = false;          // CSTOPB
  bool parity = false;               // PARENB
  bool ignoresModemStatus = false;   // CLOCAL
  bool receiverOn = false;           // CREAD
  bool hardwareFlowControl = false;  // CRTSCTS
  bool softwareFlowControl = false;  // IXON or IXOFF
  bool inputProcessing = false;      // ICRNL, ISTRIP or INPCK
  bool lineDiscipline = false;       // ICANON, ECHO, ISIG or IEXTEN
  bool outputProcessing = false;     // OPOST
};
std::optional<LineSettings> LineSettingsOf(const PseudoTerminal& pty);

// True when another opener could not claim the device at `path` for itself.
bool ClaimedByOthers(const std::string& path);

// Holds the device at `path` as another program using it would, so the
// port cannot be opened while the holder lives.
class PortHolder {
 public:
  explicit PortHolder(const std::string& path);
  ~PortHolder();
  PortHolder(const PortHolder&) = delete;
  PortHolder& operator=(const PortHolder&) = delete;
  bool holds() const { return handle_ != -1; }

 private:
  intptr_t handle_ = -1;
};
