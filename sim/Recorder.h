#pragma once
// The recorder's line behaviour without any I/O: bytes in, bytes out. Every
// received byte is echoed as it arrives (the half-duplex line hands the
// sender its own bytes back); each valid command frame is executed on the
// memories and answered with a reply frame. Fault injection bends the
// answers. Not thread-safe: the simulator locks around it.
#include <cstdint>
#include <string>
#include <vector>

#include "FrameScanner.h"
#include "RecorderClock.h"
#include "Simulator.h"

namespace sim {

// Codes of the command table.
enum CommandCode : uint8_t {
  kReadRam = 0,
  kWriteRamByte = 1,
  kWriteRamWord = 2,
  kWriteRamFloat = 3,
  kWriteRamLong = 4,
  kReadClock = 5,
  kWriteClockLong = 6,
  kReadStorage = 7,
  kWriteStorageByte = 8,
  kWriteStorageWord = 9,
  kWriteStorageFloat = 10,
  kWriteStorageLong = 11,
  kReadSettings = 12,
  kWriteSettingsByte = 13,
  kWriteSettingsWord = 14,
  kWriteSettingsFloat = 15,
  kWriteSettingsLong = 16,
  kStorageReadBegin = 17,
  kStorageReadEnd = 18,
  kReadVersion = 19,
};

enum SpaceNumber : int { kSpaceRam = 0, kSpaceStorage = 1, kSpaceSettings = 2, kSpaceClock = 3 };

// What the code does: the space it touches (-1 = none) and how many bytes a
// write stores (0 = a read or a command without memory access).
struct CommandKind {
  int space = -1;
  int writeWidth = 0;
  bool isRead = false;
};
CommandKind KindOf(uint8_t code);

struct Transmission {
  enum Kind { kEcho, kReply, kNoise };
  Kind kind = kEcho;
  std::vector<uint8_t> bytes;
  int delayMsBefore = 0;  // wait this long before sending
};

struct LineEvent {  // for the trace
  enum Kind { kCommand, kReply, kNoReply, kGarbage, kNoise };
  Kind kind = kCommand;
  std::vector<uint8_t> bytes;
  std::string note;
};

struct LineOutput {
  std::vector<Transmission> transmissions;  // in the order to send
  std::vector<LineEvent> events;
};

class Recorder {
 public:
  explicit Recorder(uint16_t firmwareVersion = 0x0103, Faults faults = {});

  // Takes bytes as they arrive from the program and says what goes back.
  LineOutput Receive(const uint8_t* data, std::size_t size, int64_t hostNaiveNow);

  Memories& memories() { return memories_; }
  const Memories& memories() const { return memories_; }
  RecorderClock& clock() { return clock_; }
  // Copies the running clock record into clock bytes 0..7.
  void RefreshClockBytes(int64_t hostNaiveNow);

  void SetFaults(const Faults& faults) { faults_ = faults; }
  const Faults& faults() const { return faults_; }

  const std::vector<Frame>& ReceivedFrames() const { return received_; }
  void ClearReceived() { received_.clear(); }
  int StorageReadBegins() const { return readBegins_; }
  int StorageReadEnds() const { return readEnds_; }
  // True between a storage read begin and its end; a read-out left open ends
  // by itself after a long silence of the storage.
  bool StorageReadOutActive(int64_t monotonicMs) const;
  void SetMonotonicNow(int64_t monotonicMs) { monotonicMs_ = monotonicMs; }

  // True once after a command changed a memory (for the state dir).
  bool TakeMemoryWritten();

 private:
  void HandleFrame(const Frame& frame, int64_t hostNaiveNow, LineOutput& out);
  bool Answers(const Command& command);
  std::array<uint8_t, 8> Execute(const Command& command, int64_t hostNaiveNow);
  std::array<uint8_t, 8> ReadEight(int space, uint16_t address, int64_t hostNaiveNow);
  void Store(int space, uint16_t address, uint32_t data, int width, int64_t hostNaiveNow);
  std::vector<uint8_t>& Space(int space);
  void AddReply(const Frame& reply, LineOutput& out);

  uint16_t firmwareVersion_;
  Faults faults_;
  Memories memories_;
  RecorderClock clock_;
  FrameScanner scanner_;
  std::vector<Frame> received_;
  int replies_ = 0;
  int readBegins_ = 0;
  int readEnds_ = 0;
  bool readOutOpen_ = false;
  int64_t monotonicMs_ = 0;
  int64_t lastStorageAccessMs_ = 0;
  bool memoryWritten_ = false;
  uint32_t noiseSeed_ = 0x2545F491u;
  std::vector<uint8_t> lateReply_;  // a reply held back until the next bytes arrive
};

}  // namespace sim
