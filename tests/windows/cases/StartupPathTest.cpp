// The program's start on Windows, end to end on the serial line: the adapter
// restart, the search of COM1 to COM16 (ports that answer nothing on COM1
// and COM5, the recorder on COM12, nothing elsewhere), the version check,
// the settings download and, after an edit, the bulk write.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "COM_PORT.h"
#include "FindRecorder.h"
#include "Pribor_Fun.h"
#include "ScriptedInteraction.h"
#include "SettingsImage.h"
#include "SilentPty.h"
#include "Simulator.h"
#include "TestEnvironment.h"
#include "Transfers.h"
#include "UsbPortEnable.h"

namespace {

constexpr int kRecorderPort = 12;
constexpr int kWrittenBytes = 4940;     // the bulk write's long words
constexpr int kDownloadedBytes = 4944;  // the download's blocks

struct SearchLog : FindListener {
  std::vector<std::string> lines;
  void FindLog(const std::string& line) override { lines.push_back(line); }
  void FindProgress(int) override {}
};

// What the search reports with `silent` ports that answer nothing and the
// recorder on COM12.
std::vector<std::string> ExpectedSearch(const std::set<int>& silent) {
  std::vector<std::string> lines;
  for (int n = 1; n <= kRecorderPort; ++n) {
    const std::string com = "COM" + std::to_string(n);
    lines.push_back("Проверка наличия " + com);
    if (n != kRecorderPort && !silent.count(n)) {
      lines.push_back(" " + com + " недоступен");
      continue;
    }
    lines.push_back(" " + com + " открыт");
    lines.push_back("  Поиск прибора на " + com);
    lines.push_back(n == kRecorderPort ? "   ПРИБОР ПОДКЛЮЧЕН К " + com : "   Прибор на " + com + " не обнаружен");
  }
  return lines;
}

class StartupPath {
 public:
  ~StartupPath() {
    LinkOpen = false;
    ComClose();
  }

  // The start: the adapter restart, the search, the version check.
  void Start(const std::set<int>& silentPorts) {
    RestartUsbAdapter();
    SearchLog search;
    ASSERT_TRUE(FindRecorder(search));
    EXPECT_EQ(search.lines, ExpectedSearch(silentPorts));
    EXPECT_EQ(ComPortNumber, kRecorderPort);
    uint16_t version = 0;
    ASSERT_TRUE(ReadVersion(version));
    EXPECT_EQ(version, ProgramVersion);
  }

  // The image after a download.
  std::vector<uint8_t> Download() {
    SettingsImage.fill(0);
    EXPECT_EQ(DownloadSettingsBlocks(), std::nullopt);
    return std::vector<uint8_t>(SettingsImage.begin(), SettingsImage.begin() + kDownloadedBytes);
  }

  // Changes every written byte of the image and writes it; returns the image.
  std::vector<uint8_t> EditAndWrite() {
    for (int i = 0; i < kWrittenBytes; ++i) SettingsImage[i] = static_cast<uint8_t>(SettingsImage[i] ^ (i * 7 + 1));
    SettingsDirty = true;
    EXPECT_TRUE(WriteSettingsToRecorder());
    EXPECT_FALSE(SettingsDirty);
    EXPECT_TRUE(ui.messages.empty());
    return std::vector<uint8_t>(SettingsImage.begin(), SettingsImage.begin() + kWrittenBytes);
  }

  ScriptedInteraction ui;
  RecordingProgress progress;
};

std::string PortList(const std::vector<std::pair<int, std::string>>& devices) {
  std::vector<std::string> entries(kRecorderPort);
  for (const auto& [n, path] : devices) entries[static_cast<size_t>(n - 1)] = path;
  std::string list;
  for (size_t i = 0; i < entries.size(); ++i) list += (i ? ":" : "") + entries[i];
  return list;
}

TEST(StartupPathTest, FindsTheRecorderOnCom12AndMovesTheSettingsBothWays) {
  sim::SilentPty silent1, silent5;
  sim::Options options;
  options.craneMoves = false;
  sim::Simulator recorder(options);
  ASSERT_TRUE(silent1.Start() && silent5.Start() && recorder.Start());
  SetTestEnv("KAMEYA7_PORTS",
             PortList({{1, silent1.DevicePath()}, {5, silent5.DevicePath()}, {kRecorderPort, recorder.DevicePath()}}));

  StartupPath program;
  program.Start({1, 5});
  EXPECT_GT(silent1.BytesReceived(), 0u);
  EXPECT_GT(silent5.BytesReceived(), 0u);

  const auto held = recorder.WithMemories([](sim::Memories& m) { return m.settings; });
  const auto downloaded = program.Download();
  EXPECT_TRUE(std::equal(downloaded.begin(), downloaded.end(), held.begin()));

  const auto written = program.EditAndWrite();
  const auto now = recorder.WithMemories([](sim::Memories& m) { return m.settings; });
  EXPECT_TRUE(std::equal(written.begin(), written.end(), now.begin()));
  EXPECT_TRUE(std::equal(now.begin() + kWrittenBytes, now.end(), held.begin() + kWrittenBytes));
  SetTestEnv("KAMEYA7_PORTS", std::nullopt);
}

// scripts/test-windows runs this with the kameya7-sim program behind COM12
// and nothing behind the other ports; what the recorder holds shows in a
// second download.
TEST(SimulatorProgramTest, FindsTheProgramOnCom12AndKeepsWhatWasWritten) {
  const char* port = std::getenv("KAMEYA7_SIM_PROGRAM_PORT");
  if (!port || std::atoi(port) != kRecorderPort) GTEST_SKIP() << "no kameya7-sim program behind COM12";
  StartupPath program;
  program.Start({});
  program.Download();
  const auto written = program.EditAndWrite();
  const auto readBack = program.Download();
  EXPECT_TRUE(std::equal(written.begin(), written.end(), readBack.begin()));
}

}  // namespace
