#pragma once
// The crane's duty class in words: the rows (caption, value, alarm) that the
// storage window's duty page and the storage report show, our texts through
// Translate, and the numbers' renderings the printed record shares. UTF-8.
#include <functional>
#include <string>
#include <vector>

#include "DutyClass.h"

// A histogram without cycles.
inline constexpr const char* NoCyclesText = "циклов нет";
// The recorded group above the design group (shown in red).
inline constexpr const char* GroupAboveDesignText = "фактическая группа выше паспортной";

struct DutyTextRow {
  std::string caption;  // "" for a line that continues the row above
  std::string value;
  bool alarm = false;  // shown in red: an overload spectrum, a group above the design's
};

// The assumption the classification rests on, for the line above the rows.
std::string DutyAssumptionText();

// The rows of a classification; `dateTimeText` renders the highest
// overload's date.
std::vector<DutyTextRow> DutyTextRows(const DutyClassification& duty,
                                      const std::function<std::string(double)>& dateTimeText);

// The numbers as the rows show them: K_p with four decimals ("0.0336"),
// equivalent cycles with one ("628.8"), a share with two ("0.50"), whole
// cycles rounded down ("197791").
std::string SpectrumFactorText(Extended factor);
std::string EquivalentCyclesText(Extended cycles);
std::string SharePercentText(Extended percent);
std::string WholeCyclesText(Extended cycles);
