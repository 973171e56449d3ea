// Opening a full storage file in the storage window: the file read and
// checked, its 65536 bytes decoded, the summary, the histogram and all 1,984
// log rows filled in writing order, and the window shown and painted once.
// Besides the wall time: the program's CPU time (user and system) and its
// read and write system calls (/proc/self/io) per opening.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Application.h"
#include "Float24.h"
#include "QtInteraction.h"
#include "StorageFile_.h"
#include "Windows.h"

namespace {

uint8_t Bcd(int v) { return static_cast<uint8_t>(v / 10 * 16 + v % 10); }

// Every slot used, one record a minute, the ring written last at slot 99.
std::vector<uint8_t> FullStorageFile() {
  std::vector<uint8_t> s(65536, 0);
  s[804] = 100;
  for (int slot = 0; slot < 1984; ++slot) {
    const int a = 2048 + 32 * slot;
    const int minutes = (slot + 1884) % 1984;
    s[static_cast<std::size_t>(a)] = static_cast<uint8_t>(slot % 128);
    const uint8_t date[8] = {0, Bcd(minutes % 60), Bcd(minutes / 60 % 24), 1, Bcd(1 + minutes / 1440), 12, Bcd(26), 0};
    for (int i = 0; i < 8; ++i) s[static_cast<std::size_t>(a + 1 + i)] = date[i];
    for (const auto& [offset, value] : {std::pair{16, 12.5}, {19, 3.2}, {22, 40.0 + slot % 75}, {25, 90.0}}) {
      uint8_t bytes[3];
      ExtToFloat24(value, bytes);
      for (int i = 0; i < 3; ++i) s[static_cast<std::size_t>(a + offset + i)] = bytes[i];
    }
  }
  return s;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// syscr and syscw of /proc/self/io: the read and write system calls so far.
std::pair<double, double> ReadWriteCalls() {
  std::ifstream io("/proc/self/io");
  std::string key;
  double value = 0, reads = 0, writes = 0;
  while (io >> key >> value) {
    if (key == "syscr:") reads = value;
    if (key == "syscw:") writes = value;
  }
  return {reads, writes};
}

void BM_OpenFullStorageFile(benchmark::State& state) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("full.nkp"));
  const std::vector<uint8_t> bytes = FullStorageFile();
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size())) {
    state.SkipWithError("cannot write the storage file");
    return;
  }
  file.close();
  CreateWindows();
  const double cpu0 = CpuSeconds();
  const auto [reads0, writes0] = ReadWriteCalls();
  for (auto _ : state) {
    if (!StorageFile_Form->OpenFile(path.toStdString())) {
      state.SkipWithError("the storage file was refused");
      break;
    }
    StorageFile_Form->repaint();
    QApplication::processEvents();
  }
  const double n = static_cast<double>(state.iterations());
  const auto [reads1, writes1] = ReadWriteCalls();
  state.counters["cpu_ms"] = (CpuSeconds() - cpu0) * 1000 / n;
  state.counters["read_calls"] = (reads1 - reads0) / n;
  state.counters["write_calls"] = (writes1 - writes0) / n;
  state.counters["log_rows"] = 1984;
  DestroyWindows();
}
BENCHMARK(BM_OpenFullStorageFile)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  TApplication app(argc, argv);
  TApplication::setQuitOnLastWindowClosed(false);
  ConfigureApplication();
  QtInteraction interaction(QStringLiteral("КАМЕЯ-7"));
  SetInteraction(&interaction);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SetInteraction(nullptr);
  return 0;
}
