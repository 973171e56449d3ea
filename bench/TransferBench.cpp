// The settings transfers, the storage read-out and a measurement tick
// against the simulator paced at the real line rate (38400 baud, 8N2), each
// reported as ratio_to_line: the wall time over the time its exchanges need
// on the line (6.30 ms an exchange: a command frame and a reply frame of 11
// bytes of 11 bits; the echo returns while the command goes out). The
// exchanges are counted in a first, traced run of the operation; the
// calling thread's processor time is reported per exchange.
#include <benchmark/benchmark.h>

#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "COM_PORT.h"
#include "CountedRun.h"
#include "Interaction.h"
#include "LiveTick.h"
#include "Pribor_Fun.h"
#include "Simulator.h"
#include "StorageDump.h"
#include "Transfers.h"

namespace {

constexpr double kLineExchangeSeconds = 22.0 * 11.0 / 38400.0;  // 6.302 ms

// The paced simulator with COM1 open on it, for the whole run.
class PacedRecorder {
 public:
  PacedRecorder() : simulator_(Options()) {
    // The simulator's thread inherits this thread's timer slack; the default
    // 50 us would make its paced bytes late and be counted against the line.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    ok_ = simulator_.Start();
    if (!ok_) return;
    setenv("KAMEYA7_PORTS", simulator_.DevicePath().c_str(), 1);
    ok_ = static_cast<bool>(ComOpen(1, 38400, true, false));
    LinkOpen = ok_;
  }
  ~PacedRecorder() {
    LinkOpen = false;
    ComClose();
  }
  PacedRecorder(const PacedRecorder&) = delete;
  PacedRecorder& operator=(const PacedRecorder&) = delete;
  bool ok() const { return ok_; }

 private:
  static sim::Options Options() {
    sim::Options options;
    options.paced = true;
    options.craneMoves = false;
    return options;
  }
  sim::Simulator simulator_;
  bool ok_ = false;
};

PacedRecorder& Recorder() {
  static PacedRecorder recorder;
  return recorder;
}

// No windows: the storage file dialog answers with a file in the temp folder.
class BenchInteraction final : public Interaction {
 public:
  std::string storageFile =
      (std::filesystem::temp_directory_path() / ("k7-bench-" + std::to_string(getpid()) + ".nkp")).string();
  void ShowMessage(const std::string& text) override { messages += text + "\n"; }
  Answer AskYesNo(const std::string&) override { return Answer::Yes; }
  Answer AskYesNoCancel(const std::string&) override { return Answer::Yes; }
  std::optional<std::string> OpenFileDialog(const FileDialogDescription&) override { return std::nullopt; }
  std::optional<std::string> SaveFileDialog(const FileDialogDescription&) override { return storageFile; }
  void Beep() override {}
  LocalDateTime Now() override { return SystemLocalNow(); }
  void ProcessEvents() override {}
  std::string messages;
};

struct NoWindows final : TransferHooks, LiveTickHooks {
  void SetRecordingCheckEnabled(bool) override {}
  void CloseWindowsForFileLoad() override {}
  std::string ProgramFolder() override { return std::filesystem::temp_directory_path().string(); }
  void StopLiveTimer() override {}
  void CloseSettingsDialogs() override {}
};

template <class Operation>
void RunAgainstLine(benchmark::State& state, Operation operation) {
  if (!Recorder().ok()) {
    state.SkipWithError("no simulator");
    return;
  }
  BenchInteraction ui;
  SetInteraction(&ui);
  const int exchanges = bench::CountExchanges(operation);
  double total = 0;
  const double cpuStart = bench::ThreadCpuSeconds();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    operation();
    const auto end = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(seconds);
    total += seconds;
  }
  const double cpu = bench::ThreadCpuSeconds() - cpuStart;
  SetInteraction(nullptr);
  std::filesystem::remove(ui.storageFile);
  if (!ui.messages.empty()) state.SkipWithError(ui.messages.c_str());
  const double runs = static_cast<double>(state.iterations());
  state.counters["exchanges"] = exchanges;
  state.counters["ratio_to_line"] = total / runs / (exchanges * kLineExchangeSeconds);
  state.counters["cpu_us_per_exchange"] = cpu / runs / exchanges * 1e6;
}

void BM_SettingsDownload(benchmark::State& state) {
  RunAgainstLine(state, [] {
    if (DownloadSettingsBlocks()) UI().ShowMessage("download failed");
  });
}

void BM_SettingsBulkWrite(benchmark::State& state) {
  RunAgainstLine(state, [] { WriteSettingsToRecorder(); });
}

void BM_StorageDump(benchmark::State& state) {
  NoWindows windows;
  RunAgainstLine(state, [&] { DumpStorageCommand(windows); });
}

void BM_LiveTick(benchmark::State& state) {
  NoWindows windows;
  RunAgainstLine(state, [&] { LiveMeasurementTick(windows); });
}

BENCHMARK(BM_SettingsDownload)->UseManualTime()->Iterations(2)->Unit(benchmark::kSecond);
BENCHMARK(BM_SettingsBulkWrite)->UseManualTime()->Iterations(2)->Unit(benchmark::kSecond);
BENCHMARK(BM_LiveTick)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StorageDump)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
