#pragma once
// The messages between the Windows test program (under Wine) and the peer
// on the Linux side. Every message is a 32-bit little-endian length and that
// many bytes; a request starts with its command byte, an answer with a
// status byte (0 = done) and then the command's results.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

enum class PeerCommand : uint8_t {
  // The recorder simulator.
  SimulatorCreate = 1,            // options -> id
  SimulatorStart,                 // id -> ok, device path
  SimulatorStop,                  // id
  SimulatorDestroy,               // id
  SimulatorGetMemories,           // id -> four spaces of 65536 bytes
  SimulatorPatchMemories,         // id, runs (space, offset, bytes)
  SimulatorSetFaults,             // id, faults
  SimulatorUnplug,                // id
  SimulatorPlug,                  // id -> ok, device path
  SimulatorReceivedFrames,        // id -> frames
  SimulatorClearReceived,         // id
  SimulatorSetConverterCode,      // id, channel, code
  SimulatorReleaseConverterCode,  // id, channel
  SimulatorSetStatusByte,         // id, value
  SimulatorReleaseStatusByte,     // id
  SimulatorSetCraneMoves,         // id, moves
  SimulatorClockOffset,           // id -> seconds
  SimulatorSetClockOffset,        // id, seconds
  SimulatorStorageReadCounts,     // id -> begins, ends
  SimulatorIsPlugged,             // id -> plugged
  SimulatorFlushState,            // id
  // A pseudo-terminal that never answers.
  SilentStart = 40,     // link path -> ok, id, device path
  SilentBytesReceived,  // id -> count
  SilentStop,           // id
  SilentDestroy,        // id
  // A pseudo-terminal that plays a fixed script of replies.
  ScriptedStart = 50,  // replies -> ok, id, device path
  ScriptedReceived,    // id -> frames
  ScriptedDestroy,     // id
  // A bare pseudo-terminal whose master side the test drives.
  PtyOpen = 60,     // -> ok, id, slave path
  PtyWrite,         // id, bytes
  PtyRead,          // id, count, time-out ms -> bytes
  PtyLineSettings,  // id -> known, settings
  PtyClose,         // id
  // The line as a whole.
  SetPorts = 80,  // device paths of COM1, COM2, ... ("" = none)
  ModemLines,     // device path -> known, DTR, RTS
};

struct WireError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class WireWriter {
 public:
  WireWriter& U8(uint8_t value);
  WireWriter& Bool(bool value) { return U8(value ? 1 : 0); }
  WireWriter& U16(uint16_t value);
  WireWriter& U32(uint32_t value);
  WireWriter& I32(int32_t value) { return U32(static_cast<uint32_t>(value)); }
  WireWriter& I64(int64_t value);
  WireWriter& Bytes(const uint8_t* data, size_t count);  // length first
  WireWriter& Bytes(const std::vector<uint8_t>& bytes) { return Bytes(bytes.data(), bytes.size()); }
  WireWriter& Text(const std::string& text);
  const std::vector<uint8_t>& data() const { return data_; }

 private:
  std::vector<uint8_t> data_;
};

// Reads what a WireWriter wrote, in the same order; throws WireError when
// the message ends early.
class WireReader {
 public:
  explicit WireReader(std::vector<uint8_t> data) : data_(std::move(data)) {}
  uint8_t U8();
  bool Bool() { return U8() != 0; }
  uint16_t U16();
  uint32_t U32();
  int32_t I32() { return static_cast<int32_t>(U32()); }
  int64_t I64();
  std::vector<uint8_t> Bytes();
  std::string Text();
  bool AtEnd() const { return position_ == data_.size(); }

 private:
  const uint8_t* Take(size_t count);
  std::vector<uint8_t> data_;
  size_t position_ = 0;
};

// Status byte of an answer.
constexpr uint8_t kPeerDone = 0;
constexpr uint8_t kPeerFailed = 1;  // followed by a text saying why
