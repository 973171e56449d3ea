#include "RecorderConnection.h"

#include <cctype>
#include <cstdio>
#include <iostream>

#include "COM_PORT.h"
#include "FindRecorder.h"
#include "Interrupt.h"
#include "PortNames.h"
#include "Pribor_Fun.h"
#include "UsbPortEnable.h"

namespace {

class StreamFindLog : public FindListener {
 public:
  explicit StreamFindLog(std::ostream& out) : out_(out) {}
  void FindLog(const std::string& line) override {
    ThrowIfInterrupted();
    out_ << line << std::endl;
  }
  // Called before each exchange of the search: Ctrl+C ends it there.
  void FindProgress(int) override { ThrowIfInterrupted(); }

 private:
  std::ostream& out_;
};

// n of "COMn" (any case), 0 when the text is no such name.
int ComNameNumber(const std::string& name) {
  if (name.size() < 4 || name.size() > 6) return 0;
  for (int i = 0; i < 3; ++i) {
    if (std::toupper(static_cast<unsigned char>(name[static_cast<std::size_t>(i)])) != "COM"[i]) return 0;
  }
  int n = 0;
  for (std::size_t i = 3; i < name.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
    n = n * 10 + (name[i] - '0');
  }
  return n >= 1 && n <= 255 ? n : 0;
}

}  // namespace

std::string OpenFailureMessage(const std::string& port, const ComOpenResult& result) {
  std::string text = "kameya7-cli: cannot open " + port;
  if (const std::string reason = ComSystemErrorText(result.systemError); !reason.empty()) text += ": " + reason;
  text += "\n";
  switch (result.status) {
    case ComOpenStatus::NoPermission:
      text +=
          "kameya7-cli: the port belongs to the dialout group; join it with \"sudo adduser $USER dialout\", "
          "then log out and log in again\n";
      break;
    case ComOpenStatus::Busy:
      text += "kameya7-cli: another program holds " + port + "; end it or wait until it lets the port go\n";
      break;
    case ComOpenStatus::NotATty: text += "kameya7-cli: " + port + " is not a serial port\n"; break;
    default: break;
  }
  return text;
}

namespace {

// COMn opens as that port; anything else is a device path, opened as it is.
bool OpenNamedPort(const std::string& port, Connection& connection) {
  const int n = ComNameNumber(port);
  const ComOpenResult opened = n != 0 ? ComOpen(static_cast<uint8_t>(n), RecorderBaud, true, false)
                                      : ComOpenDevice(port, RecorderBaud, true, false);
  if (!opened) {
    std::cerr << OpenFailureMessage(port, opened);
    return false;
  }
  LinkOpen = true;
  connection.comNumber = n;
  connection.devicePath = port;
  if (!SendCommand(0, 0, 0)) {
    std::cerr << "kameya7-cli: no recorder answers on " << port << std::endl;
    return false;
  }
  return true;
}

bool SearchPorts(std::ostream& log, Connection& connection) {
  RestartUsbAdapter();
  StreamFindLog listener(log);
  if (!FindRecorder(listener)) {
    std::cerr << NoRecorderMessage << std::endl;
    return false;
  }
  connection.comNumber = ComPortNumber;
  connection.devicePath = PortDevicePath(ComPortNumber);
  return true;
}

bool CheckVersion(Connection& connection, bool requireVersion) {
  uint16_t version = 0;
  if (!ReadVersion(version)) {
    std::cerr << "kameya7-cli: the recorder does not report its firmware version" << std::endl;
    return false;
  }
  connection.version = version;
  if (version != ProgramVersion) {
    std::cerr << VersionMismatchMessage(ProgramVersion, version) << std::endl;
    return !requireVersion;
  }
  return true;
}

}  // namespace

std::optional<Connection> ConnectRecorder(const std::optional<std::string>& port, std::ostream& log,
                                          bool requireVersion) {
  Connection connection;
  const bool found = port ? OpenNamedPort(*port, connection) : SearchPorts(log, connection);
  if (!found || !CheckVersion(connection, requireVersion)) {
    DisconnectRecorder();
    return std::nullopt;
  }
  return connection;
}

void DisconnectRecorder() {
  LinkOpen = false;
  ComClose();
}
