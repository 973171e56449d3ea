// One recorder exchange (an eight-byte read) against the simulator on a
// pseudo-terminal, in two settings:
//  - unpaced: the simulator answers at once, so the time per exchange is
//    what the program, the pty and the simulator cost on top of the line;
//    own_cpu_us is the CPU time of the exchanging thread alone;
//  - paced: the simulator sends at the real line rate (38400 baud, 8N2), so
//    the time per exchange is compared with the physical 6.30 ms
//    (22 bytes of 11 bits) as ratio_to_line (mean) and ratio_median.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "COM_PORT.h"
#include "Pribor_Fun.h"
#include "Simulator.h"

namespace {

constexpr double kLineExchangeUs = 22.0 * 11.0 / 38400.0 * 1e6;  // 6302 us

// A simulator with COM1 open on it, kept for the whole run.
class Bench {
 public:
  explicit Bench(bool paced) : simulator_(OptionsFor(paced)) {
    ok_ = simulator_.Start();
    if (!ok_) return;
    setenv("KAMEYA7_PORTS", simulator_.DevicePath().c_str(), 1);
    ok_ = static_cast<bool>(ComOpen(1, 38400, true, false));
  }
  ~Bench() { ComClose(); }
  Bench(const Bench&) = delete;
  Bench& operator=(const Bench&) = delete;
  bool ok() const { return ok_; }

 private:
  static sim::Options OptionsFor(bool paced) {
    sim::Options options;
    options.paced = paced;
    options.craneMoves = false;
    return options;
  }
  sim::Simulator simulator_;
  bool ok_ = false;
};

// Only one port is open at a time, so switching modes replaces the bench.
Bench& BenchFor(bool paced) {
  static std::unique_ptr<Bench> current;
  static bool currentPaced = false;
  if (!current || currentPaced != paced) {
    current.reset();
    current = std::make_unique<Bench>(paced);
    currentPaced = paced;
  }
  return *current;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

double ThreadCpuUs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

void RunExchanges(benchmark::State& state, bool paced) {
  if (!BenchFor(paced).ok()) {
    state.SkipWithError("simulator or port not available");
    return;
  }
  LinkOpen = true;
  uint8_t block[8];
  int32_t address = 0;
  int failures = 0;
  const auto wallStart = std::chrono::steady_clock::now();
  const double cpuStart = ThreadCpuUs();
  std::vector<double> exchangeUs;
  exchangeUs.reserve(1 << 16);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!ReadBlock(msSettings, address, block)) ++failures;
    benchmark::DoNotOptimize(block);
    exchangeUs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    address = (address + 8) % 4946;
  }
  const double cpuUs = ThreadCpuUs() - cpuStart;
  const double wallUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - wallStart).count();
  LinkOpen = false;
  const double n = static_cast<double>(state.iterations());
  state.counters["us_per_exchange"] = wallUs / n;
  state.counters["own_cpu_us"] = cpuUs / n;
  state.counters["failures"] = failures;
  if (paced) {
    state.counters["ratio_to_line"] = wallUs / n / kLineExchangeUs;
    state.counters["overhead_us"] = wallUs / n - kLineExchangeUs;
    // The typical exchange, without the scheduling hiccups of a busy machine.
    state.counters["ratio_median"] = Median(exchangeUs) / kLineExchangeUs;
  }
}

void BM_ExchangeUnpaced(benchmark::State& state) { RunExchanges(state, false); }
void BM_ExchangePaced(benchmark::State& state) { RunExchanges(state, true); }

}  // namespace

BENCHMARK(BM_ExchangeUnpaced)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_ExchangePaced)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

BENCHMARK_MAIN();
