#include "DutyClass.h"

#include <cctype>

namespace {

// The upper bounds of U0..U8 in cycles.
constexpr std::array<uint32_t, LastUtilizationClass> UtilizationLimits = {
    16'000, 32'000, 63'000, 125'000, 250'000, 500'000, 1'000'000, 2'000'000, 4'000'000};

// K_p's upper bound of Q1..Q4 in thousandths, the unit of the cubes' sum
// below: 0.125, 0.25, 0.5, 1.0.
constexpr std::array<uint64_t, SpectrumClassCount> SpectrumLimitsPerMille = {125, 250, 500, 1000};

// The group of the crane as a whole, rows Q1..Q4, columns U0..U9.
constexpr std::array<std::array<int, UtilizationClassCount>, SpectrumClassCount> Groups = {{
    {1, 1, 1, 2, 3, 4, 5, 6, 7, 8},
    {1, 1, 2, 3, 4, 5, 6, 7, 8, 8},
    {1, 2, 3, 4, 5, 6, 7, 8, 8, 8},
    {2, 3, 4, 5, 6, 7, 8, 8, 8, 8},
}};

// (k + 1)^3: P_k^3 in thousandths.
uint64_t CubePerMille(int histogramClass) {
  const auto tenths = static_cast<uint64_t>(histogramClass + 1);
  return tenths * tenths * tenths;
}

// With S = sum C_k (k + 1)^3 = 1000 N, K_p <= limit(Q) exactly when
// S <= limit(Q) in thousandths x C_T: the boundaries are met in integers.
int SpectrumClassOfCubes(uint64_t cubesPerMille, uint64_t cycles) {
  for (int q = 1; q < SpectrumClassCount; ++q) {
    if (cubesPerMille <= SpectrumLimitsPerMille[static_cast<std::size_t>(q - 1)] * cycles) return q;
  }
  return SpectrumClassCount;
}

void SkipBlanks(std::string_view text, std::size_t& at) {
  while (at < text.size() && text[at] == ' ') ++at;
}

// The letter (either case) and one digit within [low, high] at `at`.
std::optional<int> ClassAt(std::string_view text, std::size_t& at, char letter, int low, int high) {
  SkipBlanks(text, at);
  if (at + 2 > text.size() || std::toupper(static_cast<unsigned char>(text[at])) != letter) return std::nullopt;
  const int digit = text[at + 1] - '0';
  if (digit < low || digit > high) return std::nullopt;
  at += 2;
  return digit;
}

std::optional<LoggedOverload> HighestOverload(std::span<const StorageLogRecord> log, int32_t& count) {
  std::optional<LoggedOverload> highest;
  count = 0;
  for (const StorageLogRecord& record : log) {
    if (!(record.load >= OverloadLoadPercent)) continue;
    ++count;
    if (highest && record.load <= highest->load) continue;
    highest = LoggedOverload{record.index, record.date, record.load, record.reach, record.weight};
  }
  return highest;
}

DesignComparison CompareWithDesign(const DutyClassification& duty, const DesignClasses& design) {
  DesignComparison comparison;
  comparison.classes = design;
  comparison.group = CraneGroupOf(design.spectrum, design.utilization);
  comparison.recordedAbove = duty.group > comparison.group;
  const std::optional<uint32_t> limit = UtilizationClassLimit(design.utilization);
  if (!limit) return comparison;
  const Extended designCycles = static_cast<Extended>(*limit) * SpectrumClassLimit(design.spectrum);
  comparison.designCycles = designCycles;
  comparison.sharePercent = duty.equivalentCycles / designCycles * 100;
  comparison.cyclesLeft =
      duty.equivalentCycles < designCycles ? (designCycles - duty.equivalentCycles) / duty.spectrumFactor : 0;
  return comparison;
}

}  // namespace

std::optional<DesignClasses> ParseDesignClasses(std::string_view text) {
  std::size_t at = 0;
  const std::optional<int> utilization = ClassAt(text, at, 'U', 0, LastUtilizationClass);
  if (!utilization) return std::nullopt;
  const std::optional<int> spectrum = ClassAt(text, at, 'Q', 1, SpectrumClassCount);
  if (!spectrum) return std::nullopt;
  SkipBlanks(text, at);
  if (at != text.size()) return std::nullopt;
  return DesignClasses{*utilization, *spectrum};
}

std::string DesignClassesText(const DesignClasses& classes) {
  return UtilizationClassName(classes.utilization) + SpectrumClassName(classes.spectrum);
}

std::string UtilizationClassName(int utilization) { return "U" + std::to_string(utilization); }
std::string SpectrumClassName(int spectrum) { return "Q" + std::to_string(spectrum); }
std::string CraneGroupName(int group) { return "A" + std::to_string(group); }

std::optional<uint32_t> UtilizationClassLimit(int utilization) {
  if (utilization >= LastUtilizationClass) return std::nullopt;
  return UtilizationLimits[static_cast<std::size_t>(utilization)];
}

int UtilizationClassOf(uint64_t cycles) {
  for (int u = 0; u < LastUtilizationClass; ++u) {
    if (cycles <= UtilizationLimits[static_cast<std::size_t>(u)]) return u;
  }
  return LastUtilizationClass;
}

Extended SpectrumClassLimit(int spectrum) {
  return static_cast<Extended>(SpectrumLimitsPerMille[static_cast<std::size_t>(spectrum - 1)]) / 1000;
}

int CraneGroupOf(int spectrum, int utilization) {
  return Groups[static_cast<std::size_t>(spectrum - 1)][static_cast<std::size_t>(utilization)];
}

Extended HistogramClassLoad(int histogramClass) { return static_cast<Extended>(histogramClass + 1) / 10; }

DutyClassification ClassifyDuty(const std::array<uint32_t, HistogramClassCount>& histogram, uint32_t totalCycles,
                                std::span<const StorageLogRecord> log, std::optional<DesignClasses> design) {
  DutyClassification duty;
  duty.totalCycles = totalCycles;
  uint64_t cubesPerMille = 0;
  for (int k = 0; k < HistogramClassCount; ++k) {
    const uint64_t cycles = histogram[static_cast<std::size_t>(k)];
    duty.histogramCycles += cycles;
    cubesPerMille += cycles * CubePerMille(k);
    if (k >= FirstOverloadHistogramClass) duty.overloadCycles += cycles;
  }
  duty.highestOverload = HighestOverload(log, duty.overloadRecords);
  duty.noCycles = duty.histogramCycles == 0;
  if (duty.noCycles) return duty;
  duty.equivalentCycles = static_cast<Extended>(cubesPerMille) / 1000;
  duty.spectrumFactor = duty.equivalentCycles / static_cast<Extended>(duty.histogramCycles);
  duty.spectrumClass = SpectrumClassOfCubes(cubesPerMille, duty.histogramCycles);
  duty.spectrumAboveOne = cubesPerMille > SpectrumLimitsPerMille.back() * duty.histogramCycles;
  duty.utilizationClass = UtilizationClassOf(totalCycles);
  duty.group = CraneGroupOf(duty.spectrumClass, duty.utilizationClass);
  if (design) duty.design = CompareWithDesign(duty, *design);
  return duty;
}

DutyClassification ClassifyDuty(const StorageReport& report, std::optional<DesignClasses> design) {
  return ClassifyDuty(report.histogram, report.totalCycles, report.log, design);
}
