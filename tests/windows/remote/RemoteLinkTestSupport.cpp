// The Windows build of the link tests' fixtures. The pseudo-terminal lives
// in the peer (its master descriptor member holds the peer's id for it);
// "another opener" of a port is another handle on its COM device.
#include <windows.h>

#include <fstream>
#include <sstream>

#include "LineSettingsWire.h"
#include "LinkTestSupport.h"
#include "PeerClient.h"
#include "TempDirectory.h"
#include "TestEnvironment.h"
#include "WineHost.h"

namespace {
WireWriter Request(PeerCommand command, int id) { return PeerRequest(command).U32(static_cast<uint32_t>(id)); }
}  // namespace

PseudoTerminal::PseudoTerminal() {
  WireReader answer = PeerCall(PeerRequest(PeerCommand::PtyOpen));
  const bool opened = answer.Bool();
  const int id = static_cast<int>(answer.U32());
  slavePath_ = answer.Text();
  if (opened) master_ = id;
}

PseudoTerminal::~PseudoTerminal() {
  if (master_ < 0) return;
  try {
    PeerCall(Request(PeerCommand::PtyClose, master_));
  } catch (const std::exception&) {
  }
}

void PseudoTerminal::Write(const std::vector<uint8_t>& bytes) const {
  PeerCall(Request(PeerCommand::PtyWrite, master_).Bytes(bytes));
}

std::vector<uint8_t> PseudoTerminal::Read(size_t count, int timeoutMs) const {
  WireReader answer = PeerCall(Request(PeerCommand::PtyRead, master_).U32(static_cast<uint32_t>(count)).I32(timeoutMs));
  return answer.Bytes();
}

std::optional<LineSettings> LineSettingsOf(const PseudoTerminal& pty) {
  WireReader answer = PeerCall(Request(PeerCommand::PtyLineSettings, pty.master()));
  return GetLineSettings(answer);
}

// Wine opens every device in one process, where the serial shim admits one
// opener per terminal (as a Windows serial driver does): another handle on
// the device, under the Linux path, is the other opener.
PortHolder::PortHolder(const std::string& path) {
  const std::string windowsPath = WindowsPathOf(path);
  if (windowsPath.empty()) return;
  const HANDLE handle =
      CreateFileA(windowsPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle != INVALID_HANDLE_VALUE) handle_ = reinterpret_cast<intptr_t>(handle);
}

PortHolder::~PortHolder() {
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

bool ClaimedByOthers(const std::string& path) {
  const PortHolder other(path);
  return !other.holds();
}
