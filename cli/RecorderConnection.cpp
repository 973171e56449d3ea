#include "RecorderConnection.h"

#include <cctype>
#include <cstdio>
#include <iostream>

#include "COM_PORT.h"
#include "FindRecorder.h"
#include "Interrupt.h"
#include "PortAccess.h"
#include "PortNames.h"
#include "Pribor_Fun.h"
#include "Translate.h"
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

// One line of the program's own: "kameya7-cli: TEXT\n".
std::string Line(const std::string& text) { return "kameya7-cli: " + text + "\n"; }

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

std::string PortAdviceLine(const std::string& device, const PortAccessAdvice& advice) {
  switch (advice.kind) {
    case PortAccessAdvice::Kind::JoinGroup:
      return Line(FillIn(Translate("RecorderConnection",
                                   "%1 belongs to the group %2; join it with \"sudo adduser $USER %2\", then log out "
                                   "and log in again"),
                         {device, advice.group}));
    case PortAccessAdvice::Kind::AskAdministrator:
      return Line(FillIn(Translate("RecorderConnection",
                                   "no group you could join may open %1; ask the administrator for access to it"),
                         {device}));
    case PortAccessAdvice::Kind::None: break;
  }
  return {};
}

}  // namespace

std::string OpenFailureMessage(const std::string& port, const std::string& device, const PortOpenOutcome& result) {
  const std::string path = device.empty() ? port : device;
  const std::string name = path == port ? port : port + " (" + path + ")";
  const std::string reason = ComSystemErrorText(result.systemError);
  std::string text =
      Line(reason.empty() ? FillIn(Translate("RecorderConnection", "cannot open %1"), {name})
                          : FillIn(Translate("RecorderConnection", "cannot open %1: %2"), {name, reason}));
  switch (result.status) {
    case PortOpenStatus::NoPermission: text += PortAdviceLine(path, AdviseOnRefusedPort(path)); break;
    case PortOpenStatus::Busy:
      text += Line(
          FillIn(Translate("RecorderConnection", "another program holds %1; end it or wait until it lets the port go"),
                 {name}));
      break;
    case PortOpenStatus::NotATty:
      text += Line(FillIn(Translate("RecorderConnection", "%1 is not a serial port"), {name}));
      break;
    default: break;
  }
  return text;
}

std::string SearchRefusalMessage(const std::vector<SearchedPort>& refused) {
  std::string text;
  for (const SearchedPort& port : refused) {
    text += OpenFailureMessage("COM" + std::to_string(port.number), port.devicePath, port.opened);
  }
  return text;
}

namespace {

// COMn opens as that port; anything else is a device path, opened as it is.
bool OpenNamedPort(const std::string& port, Connection& connection) {
  const int n = ComNameNumber(port);
  const PortOpenOutcome opened = n != 0 ? OpenRecorderPort(n) : OpenRecorderDevice(port);
  if (!opened) {
    std::cerr << OpenFailureMessage(port, n != 0 ? PortDevicePath(n) : port, opened);
    return false;
  }
  LinkOpen = true;
  connection.comNumber = n;
  connection.devicePath = port;
  if (!SendCommand(0, 0, 0)) {
    std::cerr << Line(FillIn(Translate("RecorderConnection", "no recorder answers on %1"), {port})) << std::flush;
    return false;
  }
  return true;
}

bool SearchPorts(std::ostream& log, Connection& connection) {
  RestartUsbAdapter();
  StreamFindLog listener(log);
  if (!FindRecorder(listener)) {
    std::cerr << NoRecorderMessage << "\n" << SearchRefusalMessage(PortsRefusedByPermission()) << std::flush;
    return false;
  }
  connection.comNumber = ComPortNumber;
  connection.devicePath = PortDevicePath(ComPortNumber);
  return true;
}

bool CheckVersion(Connection& connection, bool requireVersion) {
  uint16_t version = 0;
  if (!ReadVersion(version)) {
    std::cerr << Line(Translate("RecorderConnection", "the recorder does not report its firmware version"))
              << std::flush;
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
