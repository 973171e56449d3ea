/*
 * Runs the recorder core behind a pseudo-terminal. The Serve thread polls the master, passes what
 * it reads to the recorder, sends the answers, then steps the crane model and saves the state when
 * due. Other threads change settings and memories under mutex_, while ptyMutex_ guards the
 * descriptor and flushMutex_ the saving. Serving takes mutex_ while holding ptyMutex_, and saving
 * takes it while holding flushMutex_, so code that holds mutex_ must not ask for either of the
 * others.
 */
#include "Simulator.h"

#include <poll.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "CraneModel.h"
#include "DefaultCrane.h"
#include "FrameTrace.h"
#include "PacedWriter.h"
#include "PseudoTerminal.h"
#include "Recorder.h"
#include "RecorderLayout.h"
#include "StateDir.h"

namespace sim {

namespace {
constexpr int kPollMs = 20;  // the crane model's step while the line is quiet
constexpr int kIdleMs = 5;   // wait while nobody holds the slave open
constexpr int64_t kFlushIntervalNs = 200'000'000;
constexpr std::size_t kReadChunk = 512;

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
}  // namespace

Simulator::Simulator(Options options)
    : options_(std::move(options)),
      recorder_(std::make_unique<Recorder>(options_.firmwareVersion, options_.faults)),
      writer_(std::make_unique<PacedWriter>(options_.paced)),
      trace_(std::make_unique<FrameTrace>(options_.tracePath)),
      crane_(std::make_unique<CraneModel>(options_.craneMoves, options_.missingReference)) {
  // Defaults go in first so that a saved state can replace them; the crane's inputs come last and
  // overwrite what the saved state held there.
  FillDefaultMemories(recorder_->memories());
  if (!options_.stateDir.empty()) {
    int64_t offset = 0;
    if (LoadState(options_.stateDir, recorder_->memories(), offset)) recorder_->clock().SetOffset(offset);
  }
  crane_->WriteInputs(recorder_->memories());
}

Simulator::~Simulator() { Stop(); }

bool Simulator::Start() {
  if (running_) return true;
  {
    std::lock_guard<std::mutex> lock(ptyMutex_);
    // Plug may have opened the pty before Start, in which case it is kept.
    if (masterFd_ < 0 && !OpenPty()) return false;
  }
  running_ = true;
  thread_ = std::thread(&Simulator::Serve, this);
  return true;
}

void Simulator::Stop() {
  running_ = false;
  // Serving has to end before the pty closes and the last save runs, so that save includes the
  // final commands.
  if (thread_.joinable()) thread_.join();
  {
    std::lock_guard<std::mutex> lock(ptyMutex_);
    ClosePty();
  }
  FlushStateIfDue(true);
}

std::string Simulator::DevicePath() const {
  std::lock_guard<std::mutex> lock(ptyMutex_);
  return devicePath_;
}

// The caller holds ptyMutex_. The members are set only once everything has worked, so a failed
// link leaves the simulator unplugged and a later Plug can try again.
bool Simulator::OpenPty() {
  const auto pty = OpenPseudoTerminal();
  if (!pty) return false;
  if (!options_.linkPath.empty() && !CreateLink(options_.linkPath, pty->slavePath)) {
    close(pty->masterFd);
    return false;
  }
  masterFd_ = pty->masterFd;
  devicePath_ = pty->slavePath;
  return true;
}

// Does nothing when already closed, so Stop after Unplug is fine. devicePath_ keeps the old path
// until the next OpenPty.
void Simulator::ClosePty() {
  if (masterFd_ < 0) return;
  RemoveLink(options_.linkPath, devicePath_);
  close(masterFd_);
  masterFd_ = -1;
}

void Simulator::Unplug() {
  std::lock_guard<std::mutex> lock(ptyMutex_);
  ClosePty();
}

bool Simulator::Plug() {
  std::lock_guard<std::mutex> lock(ptyMutex_);
  return masterFd_ >= 0 || OpenPty();
}

bool Simulator::IsPlugged() const {
  std::lock_guard<std::mutex> lock(ptyMutex_);
  return masterFd_ >= 0;
}

void Simulator::Serve() {
#ifdef __linux__
  prctl(PR_SET_TIMERSLACK, 1UL);  // paced bytes leave within microseconds of their deadlines
#endif
  while (running_) {
    {
      std::unique_lock<std::mutex> lock(ptyMutex_);
      if (masterFd_ >= 0) {
        ServeOnce(kPollMs);
      } else {
        // Sleeping with the lock held would keep Plug waiting.
        lock.unlock();
        SleepMs(kPollMs);
      }
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      UpdateCraneLocked();
    }
    FlushStateIfDue(false);
  }
}

void Simulator::ServeOnce(int timeoutMs) {
  pollfd waiting{masterFd_, POLLIN, 0};
  const int ready = poll(&waiting, 1, timeoutMs);
  if (ready <= 0) return;
  if (!(waiting.revents & POLLIN)) {
    // With the slave closed, poll returns at once with a hang-up instead of waiting, and without
    // this sleep the loop would spin.
    SleepMs(kIdleMs);  // no program holds the line open
    return;
  }
  uint8_t buffer[kReadChunk];
  const ssize_t got = read(masterFd_, buffer, sizeof buffer);
  if (got <= 0) {
    if (got < 0 && errno != EAGAIN && errno != EINTR) SleepMs(kIdleMs);
    return;
  }
  HandleBytes(buffer, std::size_t(got), MonotonicNs());
}

void Simulator::HandleBytes(const uint8_t* data, std::size_t size, int64_t arrivalNs) {
  LineOutput output;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The crane is stepped first so that a read command sees current inputs and the recorder has
    // the present monotonic time.
    UpdateCraneLocked();
    output = recorder_->Receive(data, size, HostNaiveNow());
    if (recorder_->TakeMemoryWritten()) stateDirty_ = true;
  }
  // Tracing and sending run outside mutex_, because pacing and reply delays can take long and
  // would block callers that want the memories. ptyMutex_ stays held, so Unplug waits until the
  // answer is out.
  for (const LineEvent& event : output.events) {
    const bool incoming = event.kind == LineEvent::kCommand || event.kind == LineEvent::kGarbage;
    trace_->Line(incoming ? "<-" : "->", event.bytes, event.note);
  }
  for (const Transmission& transmission : output.transmissions) {
    writer_->Pause(transmission.delayMsBefore);
    writer_->Write(masterFd_, transmission.bytes, arrivalNs);
  }
}

// The caller holds mutex_. Movement runs on monotonic time, so a change of the host's clock does
// not make the crane jump; only the clock record follows local time.
void Simulator::UpdateCraneLocked() {
  const double seconds = double(MonotonicNs()) / 1e9;
  const int64_t naiveNow = HostNaiveNow();
  recorder_->SetMonotonicNow(MonotonicNs() / 1000000);
  const bool hold = recorder_->StorageReadOutActive(MonotonicNs() / 1000000);
  if (crane_->Update(seconds, recorder_->memories(), recorder_->clock().Read(naiveNow), hold)) stateDirty_ = true;
}

void Simulator::FlushStateIfDue(bool force) {
  if (options_.stateDir.empty()) return;
  std::lock_guard<std::mutex> flushing(flushMutex_);
  const int64_t now = MonotonicNs();
  // A change 50 ms after the last save stays marked and is written about 150 ms later, together
  // with whatever else changed by then.
  if (!force && (!stateDirty_ || now - lastFlushNs_ < kFlushIntervalNs)) return;
  // Cleared before the copy is taken: a change that arrives later sets the flag again and gets its
  // own save. Clearing it afterwards could lose that change.
  stateDirty_ = false;
  lastFlushNs_ = now;
  Memories copy;
  int64_t offset = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    recorder_->RefreshClockBytes(HostNaiveNow());
    // Only the copy, four times 64 KiB, is made under the lock; the slower file writing works on
    // it without holding up the line.
    copy = recorder_->memories();
    offset = recorder_->clock().Offset();
  }
  SaveState(options_.stateDir, copy, offset);
}

void Simulator::FlushState() { FlushStateIfDue(true); }

Memories& Simulator::LockedMemories() { return recorder_->memories(); }

// Runs under the lock taken by WithMemories. That mutex is not recursive, so the caller's function
// must not call other methods that lock it. The state is marked changed every time, since edits
// made through the reference go unnoticed.
void Simulator::PrepareMemoriesForCaller() {
  recorder_->RefreshClockBytes(HostNaiveNow());
  stateDirty_ = true;
}

void Simulator::SetFaults(const Faults& faults) {
  std::lock_guard<std::mutex> lock(mutex_);
  recorder_->SetFaults(faults);
}

// Returns a copy, which stays valid while the thread goes on receiving.
std::vector<std::array<uint8_t, 11>> Simulator::ReceivedFrames() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return recorder_->ReceivedFrames();
}

void Simulator::ClearReceived() {
  std::lock_guard<std::mutex> lock(mutex_);
  recorder_->ClearReceived();
}

void Simulator::SetConverterCode(int channel, uint16_t code) {
  std::lock_guard<std::mutex> lock(mutex_);
  crane_->PinCode(channel, code);
  // Writing at once makes the pinned code readable before the next crane step; the other pin and
  // release methods do the same.
  crane_->WriteInputs(recorder_->memories());
}

void Simulator::ReleaseConverterCode(int channel) {
  std::lock_guard<std::mutex> lock(mutex_);
  crane_->ReleaseCode(channel);
  crane_->WriteInputs(recorder_->memories());
}

void Simulator::SetStatusByte(uint8_t value) {
  std::lock_guard<std::mutex> lock(mutex_);
  crane_->PinStatus(value);
  crane_->WriteInputs(recorder_->memories());
}

void Simulator::ReleaseStatusByte() {
  std::lock_guard<std::mutex> lock(mutex_);
  crane_->ReleaseStatus();
  crane_->WriteInputs(recorder_->memories());
}

void Simulator::SetCurrentLoadPercent(double percent) {
  std::lock_guard<std::mutex> lock(mutex_);
  crane_->PinLoadPercent(percent);
  crane_->WriteLoadPercent(recorder_->memories());
}

void Simulator::ReleaseCurrentLoadPercent() {
  std::lock_guard<std::mutex> lock(mutex_);
  crane_->ReleaseLoadPercent();
  crane_->WriteLoadPercent(recorder_->memories());
}

void Simulator::SetCraneMoves(bool moves) {
  std::lock_guard<std::mutex> lock(mutex_);
  crane_->SetMoves(moves);
}

// While an invalid record has stopped the clock, this still gives the offset from before.
int64_t Simulator::ClockOffsetSeconds() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return recorder_->clock().Offset();
}

void Simulator::SetClockOffsetSeconds(int64_t seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Also restarts a stopped clock.
  recorder_->clock().SetOffset(seconds);
  stateDirty_ = true;
}

int Simulator::StorageReadBegins() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return recorder_->StorageReadBegins();
}

int Simulator::StorageReadEnds() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return recorder_->StorageReadEnds();
}

}  // namespace sim
