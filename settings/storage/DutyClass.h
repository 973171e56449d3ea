#pragma once
// The crane's duty class from the recorder's load histogram, by the
// international classification of cranes (the crane as a whole): the
// nominal load spectrum factor K_p and the load spectrum class Q1..Q4 from
// the histogram's cycles, the class of utilization U0..U9 from the
// recorder's total number of cycles, and from the two the group A1..A8;
// measured against the design classes of the crane's passport when they are
// known; and the overloads. Standard C++ only.
//
// Histogram class k (0..12) counts the cycles with loads up to (k + 1) x 10 %
// of the rated capacity; its relative load is taken as that upper bound,
// P_k = (k + 1) / 10. Then C_T = sum C_k, K_p = sum (C_k / C_T) P_k^3 and the
// equivalent full-load cycles N = sum C_k P_k^3.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Extended.h"
#include "RecordingCheckText.h"
#include "StorageReport.h"

constexpr int UtilizationClassCount = 10;  // U0..U9
constexpr int LastUtilizationClass = UtilizationClassCount - 1;
constexpr int SpectrumClassCount = 4;  // Q1..Q4
constexpr int CraneGroupCount = 8;     // A1..A8
// The histogram classes above 100 % of the rated capacity: 110, 120, 130 %.
constexpr int FirstOverloadHistogramClass = 10;
// A log record is an overload from this load on, in per cent.
constexpr int OverloadLoadPercent = 100;

// The crane's design classes from its passport: U0..U9 and Q1..Q4.
struct DesignClasses {
  int utilization = 0;  // 0..9
  int spectrum = 1;     // 1..4
  friend bool operator==(const DesignClasses&, const DesignClasses&) = default;
};

// "U4Q3": U and a digit 0..9, then Q and a digit 1..4, either letter in either
// case, blanks allowed around and between the two; anything else is nullopt.
std::optional<DesignClasses> ParseDesignClasses(std::string_view text);
// "U4Q3".
std::string DesignClassesText(const DesignClasses& classes);

std::string UtilizationClassName(int utilization);  // "U4"
std::string SpectrumClassName(int spectrum);        // "Q3"
std::string CraneGroupName(int group);              // "A5"

// The most cycles class U may hold (U0 16,000 ... U8 4,000,000); U9 has no
// upper bound (nullopt).
std::optional<uint32_t> UtilizationClassLimit(int utilization);
// The class of utilization of a number of cycles.
int UtilizationClassOf(uint64_t cycles);
// The largest K_p of class Q: Q1 0.125, Q2 0.25, Q3 0.5, Q4 1.0.
Extended SpectrumClassLimit(int spectrum);
// The group A1..A8 (1..8) of spectrum class Q1..Q4 and utilization U0..U9.
int CraneGroupOf(int spectrum, int utilization);

// P_k of histogram class k: (k + 1) / 10.
Extended HistogramClassLoad(int histogramClass);

// The highest-loaded log record with a load of at least 100 %.
struct LoggedOverload {
  int32_t index = 0;  // log slot 0..1983
  StorageStamp date;
  Extended load = 0, reach = 0, weight = 0;
};

// The recorded duty against the design classes.
struct DesignComparison {
  DesignClasses classes;
  int group = 0;                         // the design group A1..A8 (1..8)
  std::optional<Extended> designCycles;  // N_d = limit of U_d x limit of Q_d; none for U9
  std::optional<Extended> sharePercent;  // N / N_d x 100; none for U9
  std::optional<Extended> cyclesLeft;    // (N_d - N) / K_p at the recorded spectrum, 0 once used up; none for U9
  bool recordedAbove = false;            // the recorded group is above the design group
};

struct DutyClassification {
  uint64_t histogramCycles = 0;  // C_T
  uint32_t totalCycles = 0;      // the recorder's total number of cycles
  // No cycles in the histogram: nothing below is classified (all zero,
  // no design comparison).
  bool noCycles = true;
  Extended spectrumFactor = 0;    // K_p
  Extended equivalentCycles = 0;  // N
  int spectrumClass = 0;          // 1..4
  bool spectrumAboveOne = false;  // K_p above 1 (overloads): still Q4
  int utilizationClass = 0;       // 0..9, of totalCycles
  int group = 0;                  // 1..8
  std::optional<DesignComparison> design;
  uint64_t overloadCycles = 0;  // the cycles of the 110..130 % classes
  int32_t overloadRecords = 0;  // log records with a load of at least 100 %
  std::optional<LoggedOverload> highestOverload;
};

// `histogram`: the cycles of classes 0..12; `log`: the used log slots (the
// first of equal highest loads in this order is the one kept).
DutyClassification ClassifyDuty(const std::array<uint32_t, HistogramClassCount>& histogram, uint32_t totalCycles,
                                std::span<const StorageLogRecord> log, std::optional<DesignClasses> design);
DutyClassification ClassifyDuty(const StorageReport& report, std::optional<DesignClasses> design);
