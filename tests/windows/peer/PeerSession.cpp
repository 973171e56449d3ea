/*
 * Turns each request of the test program into calls on the devices held here and packs the outcome
 * into one answer. Handle reads the command byte, Dispatch picks a handler by number range, and
 * the handler reads the remaining arguments in wire order and writes results in the order the
 * client reads them. Devices are kept in one map per kind, under ids from a counter the kinds
 * share. Errors travel as exceptions up to Handle, which turns them into a failed answer.
 */
#include "PeerSession.h"

#include "LineSettingsWire.h"
#include "ModemLog.h"
#include "SimulatorWire.h"

PeerSession::PeerSession(const PeerSettings& settings) : settings_(settings), links_(settings.portFolder) {}

// Throws for an unknown id instead of creating an empty entry as operator[] would; Handle passes
// the text back to the client.
template <class T>
T& PeerSession::Find(std::map<uint32_t, std::unique_ptr<T>>& objects, uint32_t id) {
  const auto it = objects.find(id);
  if (it == objects.end()) throw WireError("no such object " + std::to_string(id));
  return *it->second;
}

// Results collect in a writer of their own, so when a handler throws halfway, what it wrote is
// dropped and the answer holds just the failure byte and the message. Devices created by earlier
// requests stay in their maps.
std::vector<uint8_t> PeerSession::Handle(const std::vector<uint8_t>& request) {
  try {
    WireReader in(request);
    const auto command = static_cast<PeerCommand>(in.U8());
    WireWriter results;
    Dispatch(command, in, results);
    std::vector<uint8_t> answer{kPeerDone};
    answer.insert(answer.end(), results.data().begin(), results.data().end());
    return answer;
  } catch (const std::exception& error) {
    WireWriter failure;
    failure.U8(kPeerFailed).Text(error.what());
    return failure.data();
  }
}

// The command numbers are grouped by range: 45 goes to HandleSilent, 60 to HandlePty, 80 and above
// to HandleLine. A new command must be numbered inside the range of its handler, and a handler
// throws for a number it does not know.
void PeerSession::Dispatch(PeerCommand command, WireReader& in, WireWriter& out) {
  const auto code = static_cast<uint8_t>(command);
  if (code < 40) HandleSimulator(command, in, out);
  else if (code < 50) HandleSilent(command, in, out);
  else if (code < 60) HandleScripted(command, in, out);
  else if (code < 80) HandlePty(command, in, out);
  else HandleLine(command, in, out);
}

void PeerSession::HandleSimulator(PeerCommand command, WireReader& in, WireWriter& out) {
  // Creation comes before the id is read, because this request carries options where the others
  // carry an id.
  if (command == PeerCommand::SimulatorCreate) {
    const uint32_t id = nextId_++;
    simulators_[id] = std::make_unique<sim::Simulator>(GetOptions(in));
    out.U32(id);
    return;
  }
  const uint32_t id = in.U32();
  if (command == PeerCommand::SimulatorDestroy) {
    // Erasing destroys the simulator. An unknown id is no error here, unlike in the commands that
    // go through Find.
    simulators_.erase(id);
    return;
  }
  sim::Simulator& simulator = Find(simulators_, id);
  switch (command) {
    case PeerCommand::SimulatorStart: {
      // Started in a statement of its own, so that the path is asked for after the start.
      const bool started = simulator.Start();
      out.Bool(started).Text(simulator.DevicePath());
      break;
    }
    case PeerCommand::SimulatorStop: simulator.Stop(); break;
    case PeerCommand::SimulatorGetMemories:
      simulator.WithMemories([&](sim::Memories& memories) {
        // The spaces go out in index order without labels; the client's MemoriesCopy reads the
        // same number in the same order.
        for (int space = 0; space < kMemorySpaces; ++space) out.Bytes(MemorySpace(memories, space));
      });
      break;
    case PeerCommand::SimulatorPatchMemories: {
      // Decoded before the memories are entered, so a request that fails to decode changes
      // nothing.
      const std::vector<MemoryPatch> patches = GetPatches(in);
      simulator.WithMemories([&](sim::Memories& memories) { ApplyPatches(memories, patches); });
      break;
    }
    case PeerCommand::SimulatorSetFaults: simulator.SetFaults(GetFaults(in)); break;
    case PeerCommand::SimulatorUnplug: simulator.Unplug(); break;
    case PeerCommand::SimulatorPlug: {
      const bool plugged = simulator.Plug();
      out.Bool(plugged).Text(simulator.DevicePath());
      break;
    }
    case PeerCommand::SimulatorReceivedFrames: PutFrames(out, simulator.ReceivedFrames()); break;
    case PeerCommand::SimulatorClearReceived: simulator.ClearReceived(); break;
    case PeerCommand::SimulatorSetConverterCode: {
      // Read into a local first: the evaluation order of function arguments is unspecified, and
      // the channel precedes the code on the wire.
      const int32_t channel = in.I32();
      simulator.SetConverterCode(channel, in.U16());
      break;
    }
    case PeerCommand::SimulatorReleaseConverterCode: simulator.ReleaseConverterCode(in.I32()); break;
    case PeerCommand::SimulatorSetStatusByte: simulator.SetStatusByte(in.U8()); break;
    case PeerCommand::SimulatorReleaseStatusByte: simulator.ReleaseStatusByte(); break;
    case PeerCommand::SimulatorSetCraneMoves: simulator.SetCraneMoves(in.Bool()); break;
    case PeerCommand::SimulatorClockOffset: out.I64(simulator.ClockOffsetSeconds()); break;
    case PeerCommand::SimulatorSetClockOffset: simulator.SetClockOffsetSeconds(in.I64()); break;
    case PeerCommand::SimulatorStorageReadCounts:
      // Both counts travel in one answer, begins first; the client picks the one it wants by
      // position.
      out.I32(simulator.StorageReadBegins()).I32(simulator.StorageReadEnds());
      break;
    case PeerCommand::SimulatorIsPlugged: out.Bool(simulator.IsPlugged()); break;
    case PeerCommand::SimulatorFlushState: simulator.FlushState(); break;
    default: throw WireError("unknown simulator request");
  }
}

void PeerSession::HandleSilent(PeerCommand command, WireReader& in, WireWriter& out) {
  if (command == PeerCommand::SilentStart) {
    auto silent = std::make_unique<sim::SilentPty>(in.Text());
    // The device is stored and gets an id even when the start fails, so the client can still
    // destroy it by that id.
    const bool started = silent->Start();
    const uint32_t id = nextId_++;
    out.Bool(started).U32(id).Text(silent->DevicePath());
    silent_[id] = std::move(silent);
    return;
  }
  const uint32_t id = in.U32();
  switch (command) {
    case PeerCommand::SilentBytesReceived: out.I64(static_cast<int64_t>(Find(silent_, id).BytesReceived())); break;
    // Stopping leaves the object in the map, so its byte count can still be asked for;
    // SilentDestroy removes it.
    case PeerCommand::SilentStop: Find(silent_, id).Stop(); break;
    case PeerCommand::SilentDestroy: silent_.erase(id); break;
    default: throw WireError("unknown silent pty request");
  }
}

void PeerSession::HandleScripted(PeerCommand command, WireReader& in, WireWriter& out) {
  if (command == PeerCommand::ScriptedStart) {
    auto device = std::make_unique<ScriptedDevice>(GetReplies(in));
    // As with the silent terminal, a failed start still yields an id that ScriptedDestroy accepts.
    const bool started = device->Start();
    const uint32_t id = nextId_++;
    out.Bool(started).U32(id).Text(device->DevicePath());
    scripted_[id] = std::move(device);
    return;
  }
  const uint32_t id = in.U32();
  switch (command) {
    case PeerCommand::ScriptedReceived: PutFrames(out, Find(scripted_, id).Received()); break;
    case PeerCommand::ScriptedDestroy: scripted_.erase(id); break;
    default: throw WireError("unknown scripted device request");
  }
}

void PeerSession::HandlePty(PeerCommand command, WireReader& in, WireWriter& out) {
  if (command == PeerCommand::PtyOpen) {
    auto pty = std::make_unique<PseudoTerminal>();
    const uint32_t id = nextId_++;
    out.Bool(pty->ok()).U32(id).Text(pty->slavePath());
    ptys_[id] = std::move(pty);
    return;
  }
  const uint32_t id = in.U32();
  if (command == PeerCommand::PtyClose) {
    ptys_.erase(id);
    return;
  }
  PseudoTerminal& pty = Find(ptys_, id);
  switch (command) {
    case PeerCommand::PtyWrite: pty.Write(in.Bytes()); break;
    case PeerCommand::PtyRead: {
      // The count precedes the timeout on the wire, so it is read before the call rather than as a
      // second argument.
      const uint32_t count = in.U32();
      out.Bytes(pty.Read(count, in.I32()));
      break;
    }
    case PeerCommand::PtyLineSettings: PutLineSettings(out, LineSettingsOf(pty)); break;
    default: throw WireError("unknown pty request");
  }
}

void PeerSession::HandleLine(PeerCommand command, WireReader& in, WireWriter& out) {
  switch (command) {
    case PeerCommand::SetPorts: {
      std::vector<std::string> devices(in.U32());
      for (std::string& device : devices) device = in.Text();
      // Apply tries all the links before it reports, so those that could be set are already in
      // place when this throws.
      if (!links_.Apply(devices)) throw WireError("cannot point the COM port links");
      break;
    }
    case PeerCommand::ModemLines: {
      // Without a log the device path stays unread and the state counts as unknown.
      const std::optional<ModemLineState> lines =
          settings_.modemLog.empty() ? std::nullopt : LastModemLines(settings_.modemLog, in.Text());
      // Three flags go out in every case, so the client reads a fixed layout; an unknown state is
      // sent as three times false.
      out.Bool(lines.has_value()).Bool(lines && lines->dtr).Bool(lines && lines->rts);
      break;
    }
    default: throw WireError("unknown request");
  }
}
