#pragma once
// The simulated recorder behind COM1, reached through a link in a temporary
// folder as a USB adapter's device would be: the program's port is opened by
// the link's name, so once the recorder has been unplugged and plugged in
// again the port's next reopen finds it. Faults are switched on and off from
// inside the operation under test, at its pumps of pending window events.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "LineFaults.h"
#include "LiveTick.h"
#include "ScriptedInteraction.h"
#include "Simulator.h"
#include "TransferHooks.h"

// The exchange a FailingAddress row refuses to answer.
struct FaultTarget {
  int space = -1;
  int address = -1;
};

class FaultLine {
 public:
  FaultLine();   // the still crane, started, with COM1 open on it and LinkOpen true
  ~FaultLine();  // port closed, LinkOpen false, folder removed
  FaultLine(const FaultLine&) = delete;
  FaultLine& operator=(const FaultLine&) = delete;

  bool Ready() const { return ready_; }
  sim::Simulator& Sim() { return sim_; }
  const std::string& Folder() const { return folder_; }

  // Switches the row's fault on.
  void Begin(const LineFault& fault, FaultTarget target);
  // Takes every fault away; a recorder still unplugged is plugged in again.
  void End();

 private:
  static sim::Options StillCrane(const std::string& linkPath);

  std::string folder_;
  sim::Simulator sim_;
  bool ready_ = false;
};

// Switches `fault` on at pump `firstPump` of pending window events (the
// first pump is 1) and, for a row with a pump limit, off again that many
// pumps later. What ProcessEvents did before is replaced.
void ScheduleFault(ScriptedInteraction& ui, FaultLine& line, const LineFault& fault, int firstPump, FaultTarget target);

// What the operations ask of the main window, recorded.
struct RecordingWindow : TransferHooks, LiveTickHooks {
  std::vector<bool> recordingCheck;
  int liveTimerStops = 0;
  int dialogCloses = 0;
  std::string folder = "/nonexistent-program-folder";

  void SetRecordingCheckEnabled(bool enabled) override { recordingCheck.push_back(enabled); }
  void CloseWindowsForFileLoad() override {}
  std::string ProgramFolder() override { return folder; }
  void StopLiveTimer() override { ++liveTimerStops; }
  void CloseSettingsDialogs() override { ++dialogCloses; }
};

// One cell of the matrix: a row of the fault table against one operation.
class FaultCell : public testing::TestWithParam<LineFault> {
 protected:
  void SetUp() override;
  void TearDown() override;

  const LineFault& Fault() const { return GetParam(); }
  void Schedule(int firstPump, FaultTarget target) { ScheduleFault(ui, line, Fault(), firstPump, target); }
  // Switches the fault on now, before the operation starts.
  void BeginNow(FaultTarget target) { line.Begin(Fault(), target); }
  // After the operation: the line is good again.
  void Heal();
  // The fault still stands in the way of the next operation after Heal:
  // the port was lost for good.
  bool PortLost() const { return Fault().injection == Injection::UnplugUntilAfter; }

  ScriptedInteraction ui;
  RecordingProgress progress;
  RecordingWindow window;
  FaultLine line;
};

// Seconds `operation` took.
template <class Operation>
double SecondsOf(Operation&& operation) {
  const auto start = std::chrono::steady_clock::now();
  operation();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Watchdogs, not speed bounds: far above what a run takes on a loaded
// machine, they catch an operation that hangs or retries without end. One
// exchange that fails costs six attempts (about 5 s); an operation that
// retried every exchange would take hours.
constexpr double kFailingExchangeBoundSeconds = 60;
constexpr double kOperationBoundSeconds = 300;

std::vector<uint8_t> RandomBytes(std::size_t count, unsigned seed);
std::vector<uint8_t> FileBytes(const std::string& path);
// Whether `path` exists, and whether a save's temporary (".k7-…") is left in
// `folder`.
bool FileExistsAt(const std::string& path);
bool TemporaryLeftIn(const std::string& folder);
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
bool SameBytes(const std::vector<uint8_t>& a, std::size_t aFrom, const std::vector<uint8_t>& b, std::size_t bFrom,
               std::size_t count);
