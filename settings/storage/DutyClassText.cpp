#include "DutyClassText.h"

#include <cmath>

#include "DecimalText.h"
#include "Translate.h"

namespace {

void CyclesRows(const DutyClassification& duty, std::vector<DutyTextRow>& rows) {
  if (duty.histogramCycles == duty.totalCycles) {
    rows.push_back({Translate("DutyClassText", "Cycles"), std::to_string(duty.totalCycles)});
    return;
  }
  rows.push_back({Translate("DutyClassText", "Cycles in the histogram, C_T"), std::to_string(duty.histogramCycles)});
  rows.push_back({Translate("DutyClassText", "Total number of cycles, for the class of utilization"),
                  std::to_string(duty.totalCycles)});
}

void ClassRows(const DutyClassification& duty, std::vector<DutyTextRow>& rows) {
  std::string factor = SpectrumFactorText(duty.spectrumFactor);
  if (duty.spectrumAboveOne) factor += " " + Translate("DutyClassText", "(above 1, from overloads: counted as Q4)");
  rows.push_back({Translate("DutyClassText", "Load spectrum factor K_p"), factor, duty.spectrumAboveOne});
  rows.push_back(
      {Translate("DutyClassText", "Equivalent full-load cycles N"), EquivalentCyclesText(duty.equivalentCycles)});
  rows.push_back({Translate("DutyClassText", "Load spectrum class"), SpectrumClassName(duty.spectrumClass)});
  rows.push_back({Translate("DutyClassText", "Class of utilization"), UtilizationClassName(duty.utilizationClass)});
  const bool above = duty.design && duty.design->recordedAbove;
  rows.push_back({Translate("DutyClassText", "Group of the crane as a whole"), CraneGroupName(duty.group), above});
  if (above) rows.push_back({"", GroupAboveDesignText, true});
}

void DesignRows(const DesignComparison& design, std::vector<DutyTextRow>& rows) {
  rows.push_back({Translate("DutyClassText", "Design classes (passport)"),
                  DesignClassesText(design.classes) + ", " + CraneGroupName(design.group)});
  if (!design.designCycles) {
    rows.push_back({Translate("DutyClassText", "Design equivalent cycles N_d"),
                    Translate("DutyClassText", "none: U9 has no upper bound, so no share")});
    return;
  }
  rows.push_back(
      {Translate("DutyClassText", "Design equivalent cycles N_d"), EquivalentCyclesText(*design.designCycles)});
  rows.push_back({Translate("DutyClassText", "Share used, N / N_d"), SharePercentText(*design.sharePercent) + " %"});
  rows.push_back(
      {Translate("DutyClassText", "Cycles left at the recorded spectrum"), WholeCyclesText(*design.cyclesLeft)});
}

std::string OverloadText(const LoggedOverload& overload, const std::function<std::string(double)>& dateTimeText) {
  const std::string date = overload.date.state == StorageStamp::State::Valid
                               ? dateTimeText(overload.date.dateTime)
                               : Translate("DutyClassText", "no valid date");
  return FillIn(Translate("DutyClassText", "%1 % on %2, reach %3 m, weight %4 t (log slot %5)"),
                {FixedDecimalText(overload.load, 1), date, FixedDecimalText(overload.reach, 2),
                 FixedDecimalText(overload.weight, 2), std::to_string(overload.index)});
}

void OverloadRows(const DutyClassification& duty, const std::function<std::string(double)>& dateTimeText,
                  std::vector<DutyTextRow>& rows) {
  rows.push_back({Translate("DutyClassText", "Cycles in the 110-130 % classes"), std::to_string(duty.overloadCycles)});
  rows.push_back(
      {Translate("DutyClassText", "Log records with a load of 100 % or more"), std::to_string(duty.overloadRecords)});
  if (duty.highestOverload) {
    rows.push_back(
        {Translate("DutyClassText", "Highest logged load"), OverloadText(*duty.highestOverload, dateTimeText)});
  }
}

}  // namespace

std::string DutyAssumptionText() {
  return Translate(
      "DutyClassText",
      "Histogram class k counts the loads up to (k + 1) x 10 % of the rated capacity; its relative load is taken "
      "as that upper bound, P_k = (k + 1) / 10.");
}

std::vector<DutyTextRow> DutyTextRows(const DutyClassification& duty,
                                      const std::function<std::string(double)>& dateTimeText) {
  std::vector<DutyTextRow> rows;
  if (duty.noCycles) {
    rows.push_back({Translate("DutyClassText", "Cycles"), NoCyclesText});
    if (duty.totalCycles != 0) {
      rows.push_back({Translate("DutyClassText", "Total number of cycles, for the class of utilization"),
                      std::to_string(duty.totalCycles)});
    }
  } else {
    CyclesRows(duty, rows);
    ClassRows(duty, rows);
    if (duty.design) DesignRows(*duty.design, rows);
  }
  OverloadRows(duty, dateTimeText, rows);
  return rows;
}

std::string SpectrumFactorText(Extended factor) { return FixedDecimalText(factor, 4); }
std::string EquivalentCyclesText(Extended cycles) { return FixedDecimalText(cycles, 1); }
std::string SharePercentText(Extended percent) { return FixedDecimalText(percent, 2); }
std::string WholeCyclesText(Extended cycles) { return FixedDecimalText(std::floor(cycles), 0); }
