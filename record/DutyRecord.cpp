#include "DutyRecord.h"

#include "DecimalText.h"
#include "DutyClassText.h"

namespace {

struct Rows {
  std::vector<std::vector<std::string>> cells;
  std::vector<bool> alarm;
  void Add(const std::string& caption, const std::string& value, bool red = false) {
    cells.push_back({caption, value});
    alarm.push_back(red);
  }
};

void CycleRows(const DutyClassification& duty, Rows& rows) {
  if (duty.noCycles) {
    rows.Add("Циклов", NoCyclesText);
    if (duty.totalCycles != 0) rows.Add("Общее количество циклов", std::to_string(duty.totalCycles));
    return;
  }
  if (duty.histogramCycles == duty.totalCycles) {
    rows.Add("Циклов", std::to_string(duty.totalCycles));
    return;
  }
  rows.Add("Циклов в гистограмме, C_T", std::to_string(duty.histogramCycles));
  rows.Add("Общее количество циклов (по нему класс использования)", std::to_string(duty.totalCycles));
}

void ClassRows(const DutyClassification& duty, Rows& rows) {
  std::string factor = SpectrumFactorText(duty.spectrumFactor);
  if (duty.spectrumAboveOne) factor += " (больше 1 из-за перегрузок: принят класс Q4)";
  rows.Add("Коэффициент распределения нагрузок K_p", factor, duty.spectrumAboveOne);
  rows.Add("Число циклов, приведенное к полной нагрузке, N", EquivalentCyclesText(duty.equivalentCycles));
  rows.Add("Класс нагружения", SpectrumClassName(duty.spectrumClass));
  rows.Add("Класс использования", UtilizationClassName(duty.utilizationClass));
  const bool above = duty.design && duty.design->recordedAbove;
  std::string group = CraneGroupName(duty.group);
  if (above) group += std::string(" — ") + GroupAboveDesignText;
  rows.Add("Группа классификации крана в целом", group, above);
}

void DesignRows(const DesignComparison& design, Rows& rows) {
  rows.Add("Паспортные классы", DesignClassesText(design.classes) + ", " + CraneGroupName(design.group));
  if (!design.designCycles) {
    rows.Add("Паспортное число циклов N_d", "нет: у класса U9 нет верхней границы, доля не определяется");
    return;
  }
  rows.Add("Паспортное число циклов N_d", EquivalentCyclesText(*design.designCycles));
  rows.Add("Израсходовано, N / N_d", SharePercentText(*design.sharePercent) + " %");
  rows.Add("Осталось циклов при фактическом распределении нагрузок", WholeCyclesText(*design.cyclesLeft));
}

void OverloadRows(const DutyClassification& duty, Rows& rows) {
  rows.Add("Циклов в классах 110–130 %", std::to_string(duty.overloadCycles));
  rows.Add("Записей журнала с загрузкой от 100 %", std::to_string(duty.overloadRecords));
  if (!duty.highestOverload) return;
  const LoggedOverload& o = *duty.highestOverload;
  const std::string date =
      o.date.state == StorageStamp::State::Valid ? RecordDateTime(o.date.dateTime) : "дата недействительна";
  rows.Add("Наибольшая загрузка в журнале",
           FixedDecimalText(o.load, 1) + " % " + date + ", вылет " + FixedDecimalText(o.reach, 2) + " м, вес " +
               FixedDecimalText(o.weight, 2) + " т (запись " + std::to_string(o.index) + ")");
}

RecordBlock TextBlock(RecordBlock::Kind kind, const std::string& text) {
  RecordBlock block;
  block.kind = kind;
  block.text = text;
  return block;
}

}  // namespace

void AppendDutyBlocks(const DutyClassification& duty, std::vector<RecordBlock>& blocks) {
  blocks.push_back(TextBlock(RecordBlock::Kind::PageBreak, ""));
  blocks.push_back(TextBlock(RecordBlock::Kind::Heading, "6. Режим работы крана (ИСО 4301-1, ГОСТ 25546-82)"));
  blocks.push_back(TextBlock(RecordBlock::Kind::Line,
                             "Класс гистограммы k учитывает нагрузки до (k + 1) × 10 % номинальной грузоподъемности; "
                             "его относительная нагрузка принята по верхней границе: P_k = (k + 1) / 10."));
  Rows rows;
  CycleRows(duty, rows);
  if (!duty.noCycles) {
    ClassRows(duty, rows);
    if (duty.design) DesignRows(*duty.design, rows);
  }
  OverloadRows(duty, rows);
  RecordBlock table;
  table.kind = RecordBlock::Kind::Table;
  table.table.header = {"Показатель", "Значение"};
  table.table.rows = std::move(rows.cells);
  table.table.widths = {3, 4};
  table.table.alarmRows = std::move(rows.alarm);
  blocks.push_back(std::move(table));
}
