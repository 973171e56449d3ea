#include "DutyReportText.h"

#include "DutyClassText.h"
#include "TextWidth.h"
#include "Translate.h"

namespace {

constexpr std::size_t CaptionWidth = 54;

}  // namespace

void WriteDutySection(std::ostream& out, const DutyClassification& duty,
                      const std::function<std::string(double)>& dateTimeText) {
  out << Translate("DutyReportText", "Duty class of the crane (ISO 4301-1, ГОСТ 25546-82)") << '\n'
      << "  " << DutyAssumptionText() << '\n';
  for (const DutyTextRow& row : DutyTextRows(duty, dateTimeText)) {
    std::string value = row.value;
    if (row.alarm) value += " (!)";
    out << "  " << PadRight(row.caption, CaptionWidth) << ' ' << value << '\n';
  }
  out << '\n';
}
