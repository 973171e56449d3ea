#include "ProgramFixture.h"

#include <QDir>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "COM_PORT.h"
#include "LiveValues.h"
#include "OfflineMode.h"
#include "Pribor_Fun.h"
#include "Progress_.h"
#include "SettingsImage.h"
#include "StorageFileOpen.h"
#include "Transfers.h"
#include "Unit1.h"
#include "UsbPortEnable.h"
#include "Windows.h"

namespace {

constexpr uint32_t kLongestTestWaitMs = 5;

void ShortDelay(uint32_t ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, kLongestTestWaitMs)));
}

}  // namespace

void UseFastWaits() {
  SetComDelayFunction(&ShortDelay);
  static QTemporaryDir emptySysfs;
  SetUsbSysfsRoot(emptySysfs.path().toStdString());
}

void FailRunningQtTest(const std::string& what) { QTest::qFail(what.c_str(), __FILE__, __LINE__); }

sim::Options StillCrane() {
  sim::Options options;
  options.craneMoves = false;
  return options;
}

void ResetProgramState() {
  ComClose();
  LinkOpen = false;
  SearchActive = false;
  SettingsImage.fill(0);
  SettingsDirty = false;
  SettingsChanged = false;
  AssignLiveValues(LiveValues{});
  VersionOk = false;
  EndOfflineMode();
  EndStorageFileStart();
}

// ---- SimulatedPorts -------------------------------------------------------------

SimulatedPorts::SimulatedPorts(const std::vector<PortKind>& ports, sim::Options options) {
  std::string list;
  for (std::size_t i = 0; i < ports.size(); ++i) {
    if (i > 0) list += ':';
    if (ports[i] == PortKind::Silent) {
      auto pty = std::make_unique<sim::SilentPty>();
      if (!pty->Start()) throw std::runtime_error("cannot create a silent pseudo-terminal");
      list += pty->DevicePath();
      silent_.push_back(std::move(pty));
    } else if (ports[i] == PortKind::Recorder) {
      if (recorder_) throw std::logic_error("one simulated recorder only");
      recorder_ = std::make_unique<sim::Simulator>(options);
      if (!recorder_->Start()) throw std::runtime_error("cannot start the simulated recorder");
      list += recorder_->DevicePath();
      recorderPort_ = static_cast<int>(i) + 1;
    }
  }
  setenv("KAMEYA7_PORTS", list.c_str(), 1);
}

SimulatedPorts::~SimulatedPorts() {
  ComClose();
  unsetenv("KAMEYA7_PORTS");
}

// ---- RecordedProgress -------------------------------------------------------------

void RecordedProgress::Install() { SetProgress(this); }
void RecordedProgress::Uninstall() { SetProgress(Progress_Form); }

void RecordedProgress::SetCaption(const std::string& caption) {
  captions.push_back(caption);
  if (Progress_Form) Progress_Form->SetCaption(caption);
}

void RecordedProgress::Show() {
  ++shows;
  if (Progress_Form) Progress_Form->Show();
}

void RecordedProgress::SetPosition(int percent) {
  positions.push_back(percent);
  if (Progress_Form) Progress_Form->SetPosition(percent);
}

void RecordedProgress::Close() {
  ++closes;
  if (Progress_Form) Progress_Form->Close();
}

// ---- ProgramFixture ---------------------------------------------------------------

ProgramFixture::ProgramFixture(const std::vector<PortKind>& ports, sim::Options options)
    : ports_(ports, std::move(options)) {
  ResetProgramState();
  ui.now = LocalDateTime{2024, 5, 17, 10, 20, 30, 5};
}

ProgramFixture::~ProgramFixture() {
  if (windows_) {
    SetProgress(nullptr);
    DestroyWindows();
  }
  ResetProgramState();
}

std::vector<uint8_t> ProgramFixture::RecorderSettings() {
  return Sim().WithMemories([](sim::Memories& m) {
    return std::vector<uint8_t>(m.settings.begin(), m.settings.begin() + SettingsImageSize);
  });
}

uint8_t ProgramFixture::RecorderStorageByte(int address) {
  return Sim().WithMemories([address](sim::Memories& m) { return m.storage.at(static_cast<std::size_t>(address)); });
}

int ProgramFixture::ReceivedCount(uint8_t code, int address) {
  int count = 0;
  for (const auto& frame : Sim().ReceivedFrames()) {
    const int frameAddress = frame[7] | (frame[8] << 8);
    if ((frame[0] & 0x1F) == code && (address < 0 || frameAddress == address)) ++count;
  }
  return count;
}

void ProgramFixture::CreateWindows() {
  ::CreateWindows();
  windows_ = true;
  QObject::connect(Form1, &TForm1::StartUpFinished, [this] { started_ = true; });
  QObject::connect(Form1, &TForm1::Closed, [this] { ended_ = true; });
  progress.Install();
}

bool ProgramFixture::Start(int timeoutMs) {
  Form1->show();
  return QTest::qWaitFor([this] { return started_; }, timeoutMs);
}

bool ProgramFixture::WaitForPanel(int timeoutMs) {
  return QTest::qWaitFor([] { return Form1->N1->menuAction()->isEnabled(); }, timeoutMs);
}

bool ProgramFixture::WaitForEnd(int timeoutMs) {
  return QTest::qWaitFor([this] { return ended_; }, timeoutMs);
}

void ProgramFixture::Connect() {
  if (!ports_.HasRecorder()) throw std::logic_error("Connect needs a simulated recorder");
  if (!ComOpen(static_cast<uint8_t>(ports_.RecorderPort()), 38400, true, false))
    throw std::runtime_error("cannot open the simulated recorder's port");
  LinkOpen = true;
  if (DownloadSettingsBlocks()) throw std::runtime_error("the settings download failed");
  SettingsDirty = false;
  SettingsChanged = true;
  CreateWindows();
}

void ProgramFixture::StartLiveTimer() { Form1->Timer3->start(); }

QString ProgramFixture::TempPath(const QString& name) const { return QDir(tempDir_.path()).filePath(name); }
