// The live computation of one measurement tick (no recorder): every live
// value from the simulated crane's default settings and a set of converter
// words, with the rope-force and with the cylinder-pressure weighing (the
// latter evaluates both 3 x 3 load tables).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "AddressMap.h"
#include "DefaultCrane.h"
#include "LiveComputation.h"

namespace {

SettingsBytes DefaultCraneSettings(bool cylinder) {
  std::vector<uint8_t> memory(sim::kMemorySize);
  sim::FillDefaultSettings(memory);
  SettingsBytes image{};
  std::copy(memory.begin(), memory.begin() + SettingsImageSize, image.begin());
  image[WeighingMethodAddr] = cylinder ? FlagOn : FlagOff;
  return image;
}

void BM_LiveComputation(benchmark::State& state) {
  const SettingsBytes image = DefaultCraneSettings(state.range(0) != 0);
  LiveReadings readings;
  readings.adc = {4000, 1200, 1900, 2300, 900, 450, 0, 0};
  uint16_t wiggle = 0;
  for (auto _ : state) {
    readings.adc[2] = static_cast<uint16_t>(1900 + (wiggle++ & 63));  // the boom moves a little
    LiveValues values = ComputeLiveValues(SettingsView(image), readings, 0);
    benchmark::DoNotOptimize(values);
  }
}
BENCHMARK(BM_LiveComputation)->Arg(0)->Arg(1)->ArgName("cylinder")->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
