#pragma once
// Window-test fixtures: the simulated recorder (and silent or missing ports)
// as COM1..COMn through KAMEYA7_PORTS, the scripted interaction installed in
// place of the Qt one, the program's windows, and the program's global state
// put back to that of a fresh start.
//
//   ProgramFixture f;                 // COM1 = the simulator
//   f.Connect();                      // link open, image downloaded, windows created
//   ... show a dialog, click, type, f.ui.answers.push_back(Answer::Yes) ...
//   f.Sim().WithMemories([](sim::Memories& m) { ... });
//
// or, for the start-up itself:
//   ProgramFixture f({PortKind::Silent, PortKind::Missing, PortKind::Recorder});
//   f.CreateWindows(); QVERIFY(f.Start()); QVERIFY(f.WaitForPanel());
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Progress.h"
#include "ScriptedInteraction.h"
#include "SilentPty.h"
#include "Simulator.h"

enum class PortKind { Missing, Silent, Recorder };

// A simulated recorder whose crane stands still: its sensors read what a
// test fixes, nothing drifts.
sim::Options StillCrane();

// Makes the long busy waits short (the three-second pause after the search,
// the settle waits of an open) and points the USB adapter restart at an
// empty sysfs tree, so start-up takes a fraction of a second. Once per
// program, before any test.
void UseFastWaits();

// Fails the Qt test that runs with `what`: the scripted interaction's failure
// handler in window tests.
void FailRunningQtTest(const std::string& what);

// Puts back what a fresh program start has: zero image, both flags false,
// no link, no search, live values zero, VersionOk false, working on a
// recorder (not offline on a settings file).
void ResetProgramState();

// The ports COM1..COMn, each missing, a silent pseudo-terminal or the
// simulated recorder; KAMEYA7_PORTS names them while the object lives.
class SimulatedPorts {
 public:
  explicit SimulatedPorts(const std::vector<PortKind>& ports, sim::Options options = {});
  ~SimulatedPorts();
  SimulatedPorts(const SimulatedPorts&) = delete;
  SimulatedPorts& operator=(const SimulatedPorts&) = delete;

  bool HasRecorder() const { return recorder_ != nullptr; }
  sim::Simulator& Recorder() { return *recorder_; }
  int RecorderPort() const { return recorderPort_; }  // 1-based, 0 when none

 private:
  std::unique_ptr<sim::Simulator> recorder_;
  std::vector<std::unique_ptr<sim::SilentPty>> silent_;
  int recorderPort_ = 0;
};

// Records the progress protocol and passes it on to the progress window.
class RecordedProgress : public ProgressSink {
 public:
  void Install();  // becomes the program's progress sink, forwarding to Progress_Form
  void Uninstall();

  std::vector<std::string> captions;
  std::vector<int> positions;
  int shows = 0, closes = 0;

  void SetCaption(const std::string& caption) override;
  void Show() override;
  void SetPosition(int percent) override;
  void Close() override;
};

class ProgramFixture {
 public:
  explicit ProgramFixture(const std::vector<PortKind>& ports = {PortKind::Recorder}, sim::Options options = {});
  ~ProgramFixture();
  ProgramFixture(const ProgramFixture&) = delete;
  ProgramFixture& operator=(const ProgramFixture&) = delete;

  ScriptedInteraction ui;  // installed for the fixture's whole life
  RecordedProgress progress;

  sim::Simulator& Sim() { return ports_.Recorder(); }
  // Bytes 0..4945 of the recorder's settings memory.
  std::vector<uint8_t> RecorderSettings();
  uint8_t RecorderStorageByte(int address);
  // Command frames the recorder received with this code (and this address,
  // unless it is -1), since the start or the last Sim().ClearReceived().
  int ReceivedCount(uint8_t code, int address = -1);

  // Creates every window (nothing shown) and installs `progress`.
  void CreateWindows();
  // Shows the main window, which runs the start-up, and waits until its
  // show handler has ended. True when it ended within the time-out.
  bool Start(int timeoutMs = 30000);
  // Waits until the main window's panel has unfolded.
  bool WaitForPanel(int timeoutMs = 30000);
  // The main window's close query let it close (the program ends).
  bool ProgramEnded() const { return ended_; }
  // Waits until the program has ended.
  bool WaitForEnd(int timeoutMs = 30000);

  // For dialog tests, without the search: opens the recorder's port, reads
  // the settings into the image as the start-up does (SettingsDirty false,
  // SettingsChanged true) and creates the windows. The main window is not
  // shown; its clock timer runs, the live timer does not (StartLiveTimer).
  void Connect();
  void StartLiveTimer();

  // A folder for files the test writes.
  QString TempPath(const QString& name) const;

 private:
  SimulatedPorts ports_;
  QTemporaryDir tempDir_;
  bool windows_ = false;
  bool started_ = false;
  bool ended_ = false;
};
