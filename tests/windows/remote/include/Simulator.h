#pragma once
// The recorder simulator as the Windows build of the tests sees it. The
// simulator itself runs in the peer on the Linux side, behind a Wine COM
// port; this class has the in-process simulator's interface and carries
// every call over to it. The options, faults and memories are the
// simulator's own types, taken from its header in sim/, the next of that
// name on the include path (whose class is declared there under another
// name and never used).
#define Simulator SimulatorOfThePeerSide
#include_next "Simulator.h"
#undef Simulator

namespace sim {

class Simulator {
 public:
  explicit Simulator(Options options = {});
  ~Simulator();
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  bool Start();
  void Stop();
  std::string DevicePath() const;  // the pty's path on the Linux side

  // Runs f on a copy of the memories; what f changes is sent back.
  template <class F>
  auto WithMemories(F f) {
    MemoriesCopy copy(*this);
    return f(copy.memories);
  }

  void SetFaults(const Faults& faults);
  void Unplug();
  bool Plug();
  std::vector<std::array<uint8_t, 11>> ReceivedFrames() const;
  void ClearReceived();
  void SetConverterCode(int channel, uint16_t code);
  void ReleaseConverterCode(int channel);
  void SetStatusByte(uint8_t value);
  void ReleaseStatusByte();
  void SetCraneMoves(bool moves);
  int64_t ClockOffsetSeconds() const;
  void SetClockOffsetSeconds(int64_t seconds);
  int StorageReadBegins() const;
  int StorageReadEnds() const;
  bool IsPlugged() const;
  void FlushState();

 private:
  // The memories fetched from the peer; the changes go back when it ends.
  class MemoriesCopy {
   public:
    explicit MemoriesCopy(Simulator& owner);
    ~MemoriesCopy() noexcept(false);
    Memories memories;

   private:
    Simulator& owner_;
    Memories fetched_;
  };

  uint32_t id_ = 0;
  std::string devicePath_;
};

}  // namespace sim
