#pragma once
// The recorder simulator: a pseudo-terminal that behaves like the recorder on
// the serial line. A thread serves the pty: it echoes every byte it receives
// (the half-duplex line returns the sender's own bytes), answers each valid
// command frame with a reply frame, runs the crane model and keeps the four
// memories. Tests and the kameya7-sim program drive it through this class.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sim {

constexpr std::size_t kMemorySize = 65536;  // every space; addresses wrap at 16 bits

struct Faults {
  bool noEcho = false;       // frames are not echoed
  bool alteredEcho = false;  // echoed bytes come back with their lowest bit inverted (a faulty adapter)
  bool silence = false;      // nothing at all is sent back
  bool shortReply = false;   // the reply lacks its last byte
  int badChecksumEvery = 0;  // every Nth reply has a wrong checksum (1 = all)
  int dropEvery = 0;         // every Nth reply is lost: the frame is echoed, nothing follows
  bool wrongMarker = false;  // reply marker 0x54
  int failSpace = -1;        // with failAddress: no reply to a read/write of this space at this address (-1 = off)
  int failAddress = -1;
  int replyDelayMs = 0;             // delay between echo and reply
  int failFirstAttempts = 0;        // the next N command frames get no reply at all (then it answers normally)
  bool noiseBetweenFrames = false;  // garbage bytes are sent after each reply
  // The next N replies (< 0: every reply) come late: each is held back until
  // the next bytes arrive and sent ahead of their echo, as a reply that
  // missed its attempt's time-out reaches the next attempt.
  int lateReplies = 0;
  int ignoreWriteSpace = -1;    // with ignoreWriteAddress: writes of this space at this address are
  int ignoreWriteAddress = -1;  // answered as usual but not stored (-1 = off)
};

struct Options {
  std::string linkPath;  // symlink to create to the pty's device ("" = none)
  uint16_t firmwareVersion = 0x0103;
  std::string stateDir;           // keeps the memories between runs ("" = none)
  std::string tracePath;          // trace of every frame ("" = none)
  bool paced = false;             // pace output at 38400 baud 8N2 (286.5 us a byte)
  bool missingReference = false;  // reference converter code <= 200
  bool craneMoves = true;         // the simulated crane moves (tests switch it off for fixed codes)
  Faults faults;
};

struct Memories {  // what the recorder holds
  std::vector<uint8_t> ram = std::vector<uint8_t>(kMemorySize);
  std::vector<uint8_t> storage = std::vector<uint8_t>(kMemorySize);
  std::vector<uint8_t> settings = std::vector<uint8_t>(kMemorySize);
  std::vector<uint8_t> clock = std::vector<uint8_t>(kMemorySize);
};

class Recorder;
class CraneModel;
class PacedWriter;
class FrameTrace;

class Simulator {
 public:
  explicit Simulator(Options options = {});
  ~Simulator();  // stops the thread, closes the pty
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  bool Start();  // creates the pty, starts serving on a thread
  void Stop();
  std::string DevicePath() const;  // the pty slave path the program opens

  // Runs f with the memories locked (for tests to set up or inspect). The
  // running clock record (clock bytes 0..7) is refreshed before f runs; the
  // clock itself is set with SetClockOffsetSeconds or by clock-write frames.
  // The crane model rewrites RAM 6, 32..47 and 311 every few milliseconds:
  // fix those with SetConverterCode and SetStatusByte instead.
  template <class F>
  auto WithMemories(F f) {
    std::lock_guard<std::mutex> lock(mutex_);
    PrepareMemoriesForCaller();
    return f(LockedMemories());
  }

  void SetFaults(const Faults& faults);
  // Unplug closes the pty's master and removes linkPath, as pulling the
  // adapter out would: a program holding the port open sees its reads end at
  // once (hang-up: poll reports POLLHUP, read returns 0 or fails with EIO)
  // and its writes fail with EIO; opening linkPath fails with ENOENT, and the
  // old device node goes away once the program closes it. Plug creates a new
  // pty (a new DevicePath()) and points linkPath at it, so reopening the
  // port by its link finds the recorder again.
  void Unplug();
  bool Plug();
  std::vector<std::array<uint8_t, 11>> ReceivedFrames() const;  // every command frame received, in order
  void ClearReceived();
  void SetConverterCode(
      int channel,
      uint16_t code);  // fixes a converter word (RAM 32 + 2*channel); stops the crane model for that channel
  void ReleaseConverterCode(int channel);  // gives the channel back to the crane model
  void SetStatusByte(uint8_t value);       // RAM 6 (fixed until ReleaseStatusByte)
  void ReleaseStatusByte();
  void SetCurrentLoadPercent(double percent);  // fixes RAM 311, the firmware's load in percent
  void ReleaseCurrentLoadPercent();

  // Extras for tests and the program.
  void SetCraneMoves(bool moves);
  int64_t ClockOffsetSeconds() const;  // recorder clock = host local time + this
  void SetClockOffsetSeconds(int64_t seconds);
  int StorageReadBegins() const;  // command 17 frames answered so far
  int StorageReadEnds() const;    // command 18 frames answered so far
  bool IsPlugged() const;
  void FlushState();  // writes the state dir now (no-op without one)

 private:
  Memories& LockedMemories();
  void PrepareMemoriesForCaller();
  bool OpenPty();
  void ClosePty();
  void Serve();
  void ServeOnce(int timeoutMs);
  void HandleBytes(const uint8_t* data, std::size_t size, int64_t arrivalNs);
  void UpdateCraneLocked();
  void FlushStateIfDue(bool force);

  Options options_;
  mutable std::mutex mutex_;  // guards the recorder core and its memories
  std::unique_ptr<Recorder> recorder_;
  std::unique_ptr<PacedWriter> writer_;
  std::unique_ptr<FrameTrace> trace_;
  std::unique_ptr<CraneModel> crane_;
  mutable std::mutex ptyMutex_;  // guards masterFd_ against Unplug/Plug during serving
  int masterFd_ = -1;
  std::string devicePath_;
  std::thread thread_;
  std::atomic<bool> running_{false};
  std::atomic<bool> stateDirty_{false};
  std::mutex flushMutex_;  // one state-dir writer at a time
  int64_t lastFlushNs_ = 0;
};

}  // namespace sim
