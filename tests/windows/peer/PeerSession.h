#pragma once
// One connection of the Windows test program: the devices it asked for
// (simulators, silent and scripted pseudo-terminals, bare pseudo-terminals)
// live here on the Linux side and answer its requests. Everything it made
// goes away with the session.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LinkTestSupport.h"
#include "PeerWire.h"
#include "PortLinks.h"
#include "ScriptedDevice.h"
#include "SilentPty.h"
#include "Simulator.h"

struct PeerSettings {
  std::string portFolder;  // where the COMn links live
  std::string modemLog;    // the serial shim's modem line log ("" = none)
};

class PeerSession {
 public:
  explicit PeerSession(const PeerSettings& settings);

  // Carries out one request; the answer starts with its status byte.
  std::vector<uint8_t> Handle(const std::vector<uint8_t>& request);

 private:
  void Dispatch(PeerCommand command, WireReader& in, WireWriter& out);
  void HandleSimulator(PeerCommand command, WireReader& in, WireWriter& out);
  void HandleSilent(PeerCommand command, WireReader& in, WireWriter& out);
  void HandleScripted(PeerCommand command, WireReader& in, WireWriter& out);
  void HandlePty(PeerCommand command, WireReader& in, WireWriter& out);
  void HandleLine(PeerCommand command, WireReader& in, WireWriter& out);

  template <class T>
  T& Find(std::map<uint32_t, std::unique_ptr<T>>& objects, uint32_t id);

  PeerSettings settings_;
  PortLinks links_;
  uint32_t nextId_ = 1;
  std::map<uint32_t, std::unique_ptr<sim::Simulator>> simulators_;
  std::map<uint32_t, std::unique_ptr<sim::SilentPty>> silent_;
  std::map<uint32_t, std::unique_ptr<ScriptedDevice>> scripted_;
  std::map<uint32_t, std::unique_ptr<PseudoTerminal>> ptys_;
};
