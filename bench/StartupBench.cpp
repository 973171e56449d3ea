// Program start to the unfolded main-window panel, against the simulated
// recorder on COM1 paced at the real line rate: the windows are created, the
// main window is shown (search, version check), Timer1 downloads the
// settings on its second tick and Timer4 unfolds the panel. Reported as a
// ratio to the sum of the waits the program must make: one port open
// (200 ms), the three-second pause after the search, two 700 ms ticks of
// Timer1, the line time of its exchanges (counted in a first, traced run;
// 6.302 ms each) and ten 20 ms unfolding steps; and the processor time of
// the window's thread from start to unfolded panel (cpu_s).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdlib>

#include "Application.h"
#include "COM_PORT.h"
#include "CountedRun.h"
#include "LiveValues.h"
#include "Pribor_Fun.h"
#include "QtInteraction.h"
#include "SettingsImage.h"
#include "Simulator.h"
#include "Unit1.h"
#include "UsbPortEnable.h"
#include "Windows.h"

namespace {

constexpr double kExchangeMs = 2 * 11 * 11 * 1000.0 / 38400;  // a command frame and a reply frame
constexpr double kWaitsMs = 200 + 3000 + 2 * 700 + 10 * 20;

void ResetProgram() {
  ComClose();
  LinkOpen = false;
  SearchActive = false;
  SettingsImage.fill(0);
  SettingsDirty = SettingsChanged = false;
  AssignLiveValues(LiveValues{});
  VersionOk = false;
}

// Milliseconds from showing the main window to the unfolded panel; negative
// when it did not unfold within a minute.
double StartToUnfoldedPanel() {
  CreateWindows();
  QEventLoop loop;
  bool unfolded = false;
  QObject::connect(Form1, &TForm1::PanelUnfolded, &loop, [&] {
    unfolded = true;
    loop.quit();
  });
  QTimer::singleShot(60000, &loop, &QEventLoop::quit);
  const auto start = std::chrono::steady_clock::now();
  Form1->show();
  loop.exec();
  const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  DestroyWindows();
  ResetProgram();
  return unfolded ? elapsed.count() : -1;
}

void BM_StartToUnfoldedPanel(benchmark::State& state) {
  sim::Options options;
  options.paced = true;
  sim::Simulator recorder(options);
  if (!recorder.Start()) {
    state.SkipWithError("cannot start the simulated recorder");
    return;
  }
  setenv("KAMEYA7_PORTS", recorder.DevicePath().c_str(), 1);
  QTemporaryDir noUsbAdapters;
  SetUsbSysfsRoot(noUsbAdapters.path().toStdString());
  const int exchanges = bench::CountExchanges(StartToUnfoldedPanel);
  const double prescribedMs = kWaitsMs + exchanges * kExchangeMs;
  double totalMs = 0;
  const double cpuStart = bench::ThreadCpuSeconds();
  for (auto _ : state) {
    const double ms = StartToUnfoldedPanel();
    if (ms < 0) {
      state.SkipWithError("the panel did not unfold");
      break;
    }
    totalMs += ms;
    state.SetIterationTime(ms / 1000);
  }
  const double runs = static_cast<double>(state.iterations());
  const double meanMs = totalMs / runs;
  state.counters["exchanges"] = exchanges;
  state.counters["prescribed_ms"] = prescribedMs;
  state.counters["measured_ms"] = meanMs;
  state.counters["ratio"] = meanMs / prescribedMs;
  state.counters["cpu_s"] = (bench::ThreadCpuSeconds() - cpuStart) / runs;
  unsetenv("KAMEYA7_PORTS");
}
BENCHMARK(BM_StartToUnfoldedPanel)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  TApplication app(argc, argv);
  TApplication::setQuitOnLastWindowClosed(false);
  QtInteraction interaction(QStringLiteral("КАМЕЯ-7"));
  SetInteraction(&interaction);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SetInteraction(nullptr);
  return 0;
}
