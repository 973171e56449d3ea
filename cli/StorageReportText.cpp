#include "StorageReportText.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Cp1251.h"
#include "DateTime.h"
#include "DecimalText.h"
#include "DutyClass.h"
#include "DutyReportText.h"
#include "RecorderMemory.h"
#include "RecordingCheckText.h"
#include "ReportCommand.h"
#include "TerminalText.h"
#include "TextWidth.h"
#include "Translate.h"

namespace {

constexpr std::size_t LabelWidth = 42;
constexpr std::size_t BarWidth = 40;

void Item(std::ostream& out, const std::string& label, const std::string& value) {
  out << PadRight(label, LabelWidth) << ' ' << value << '\n';
}

// "what (storage 1126)", or with a last address "what (storage 784..800)".
std::string StorageLabel(const std::string& what, int32_t first, int32_t last = -1) {
  std::string where = std::to_string(first);
  if (last >= 0) where += ".." + std::to_string(last);
  return FillIn(Translate("StorageReportText", "%1 (storage %2)"), {what, where});
}

std::string StampText(const StorageStamp& stamp, const DateTimeFormatter& dateTimeText) {
  switch (stamp.state) {
    case StorageStamp::State::Valid: return dateTimeText(stamp.dateTime);
    case StorageStamp::State::NotSet: return Translate("StorageReportText", "(not set)");
    case StorageStamp::State::Damaged:
      return FillIn(Translate("StorageReportText", "(damaged: %1)"), {StampBytesHex(stamp)});
  }
  return {};
}

std::string TextValue(const StorageText& text) {
  if (text.beyondSlot) {
    return FillIn(
        Translate("StorageReportText", "(length byte %1 beyond its slot of %n character(s))", nullptr, text.slotChars),
        {std::to_string(text.length)});
  }
  if (text.length == 0) return Translate("StorageReportText", "(empty)");
  return "\"" + VisibleText(Cp1251ToUtf8(text.text)) + "\"";
}

void WriteServiceInfo(std::ostream& out, const StorageReport& report, const DateTimeFormatter& dateTimeText) {
  out << "Служебная информация\n";
  std::string group;
  for (const ServiceInfoField& field : report.serviceInfo) {
    if (*field.caption == '\0') {
      Item(out, std::string("  ") + field.group, TextValue(field.value));
      group.clear();
      continue;
    }
    if (group != field.group) out << "  " << field.group << '\n';
    group = field.group;
    Item(out, std::string("    ") + field.caption, TextValue(field.value));
  }
  Item(out, "    Дата установки:", StampText(report.installationDate, dateTimeText));
  const bool confirmed = report.serviceInfoState == 0;
  Item(out, "  " + StorageLabel(Translate("StorageReportText", "confirmed"), StorageServiceInfoStateAddr),
       FillIn(Translate("StorageReportText", "%1 (%2)"),
              {confirmed ? Translate("StorageReportText", "yes") : Translate("StorageReportText", "no"),
               std::to_string(report.serviceInfoState)}));
  out << '\n';
}

void WriteReadout(std::ostream& out, const StorageReport& report, const DateTimeFormatter& dateTimeText) {
  out << Translate("StorageReportText", "Read-out") << '\n';
  Item(out, "  " + StorageLabel(Translate("StorageReportText", "read-out stamp"), StorageReadoutStampAddr),
       StampText(report.readoutStamp, dateTimeText));
  std::string counters;
  for (std::size_t k = 0; k < report.readoutCounters.size(); ++k) {
    if (!counters.empty()) counters += ", ";
    counters += FillIn(Translate("StorageReportText", "RAM %1: %2"),
                       {std::to_string(RamReadoutCounterAddr[k]), std::to_string(report.readoutCounters[k])});
  }
  Item(out,
       "  " + StorageLabel(Translate("StorageReportText", "counter copies"), StorageReadoutCounterCopyAddr.front(),
                           StorageReadoutCounterCopyAddr.back()),
       counters);
  Item(out, "  " + StorageLabel(Translate("StorageReportText", "log position"), StorageLogPositionCopyAddr),
       std::to_string(report.logPosition));
  std::string channels;
  for (std::size_t k = 0; k < report.channelTexts.size(); ++k) {
    if (!channels.empty()) channels += "  ";
    channels += std::to_string(k + 1) + " " + TextValue(report.channelTexts[k]);
  }
  Item(out,
       "  " + StorageLabel(Translate("StorageReportText", "channel messages"), StorageChannelTextsAddr,
                           StorageChannelTextsEnd - 1),
       channels);
  out << '\n';
}

std::string Bar(uint32_t count, uint32_t largest, char mark) {
  if (count == 0 || largest == 0) return {};
  const auto length =
      std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<uint64_t>(count) * BarWidth / largest));
  return std::string(length, mark);
}

void WriteStatistics(std::ostream& out, const StorageReport& report, const DateTimeFormatter& dateTimeText) {
  out << "Статистическая информация\n";
  Item(out, "  Общее количество циклов", TotalCyclesText(report.totalCycles));
  Item(out, "  Характеристическое число", CharacteristicNumberText(report.characteristicTimes256));
  out << "  Гистограмма загрузки\n"
      << "  " << Translate("StorageReportText", "(cycles per load class; '!' marks the classes above 100%)") << "\n";
  const uint32_t largest = *std::max_element(report.histogram.begin(), report.histogram.end());
  const std::size_t countWidth = std::to_string(largest).size();
  for (int k = 0; k < HistogramClassCount; ++k) {
    const uint32_t count = report.histogram[static_cast<std::size_t>(k)];
    const std::string number = std::to_string(count);
    out << "    " << std::string(4 - HistogramLabel(k).size(), ' ') << HistogramLabel(k) << "  "
        << std::string(countWidth - number.size(), ' ') << number << "  "
        << Bar(count, largest, HistogramClassOverload(k) ? '!' : '#') << '\n';
  }
  for (std::size_t g = 0; g < report.groupStamps.size(); ++g) {
    const int32_t address = StorageStatisticsGroupStampAddr(static_cast<int>(g));
    Item(out,
         "  " + StorageLabel(FillIn(Translate("StorageReportText", "statistics group %1 stamp"), {std::to_string(g)}),
                             address),
         StampText(report.groupStamps[g], dateTimeText));
  }
  out << '\n';
}

void WriteLog(std::ostream& out, const StorageReport& report, const ReportOptions& options,
              const DateTimeFormatter& dateTimeText) {
  // The heading is the window's; the count goes on a line of its own, in
  // the user's language.
  out << "Оперативная информация\n  "
      << FillIn(Translate("StorageReportText", "%n of %1 slots in use, in address order", nullptr,
                          CountOf(report.log.size())),
                {std::to_string(StorageLogRecordCount)})
      << '\n';
  std::vector<std::array<std::string, LogColumnCount>> rows;
  rows.push_back(LogColumnHeaders());
  for (const StorageLogRecord& record : report.log) {
    rows.push_back(LogRecordCells(LogValuesOf(record), options.azimuth, dateTimeText));
  }
  std::array<std::size_t, LogColumnCount> widths{};
  for (const auto& row : rows) {
    for (int c = 0; c < LogColumnCount; ++c) widths[c] = std::max(widths[c], DisplayWidth(row[c]));
  }
  for (const auto& row : rows) {
    std::string line;
    for (int c = 0; c < LogColumnCount; ++c) {
      line += c + 1 < LogColumnCount ? PadRight(row[c], widths[c]) + "  " : row[c];
    }
    out << line << '\n';
  }
}

}  // namespace

void WriteReportText(std::ostream& out, const StorageReport& report, const ReportOptions& options,
                     const DateTimeFormatter& dateTimeText) {
  WriteServiceInfo(out, report, dateTimeText);
  WriteReadout(out, report, dateTimeText);
  WriteStatistics(out, report, dateTimeText);
  WriteDutySection(out, ClassifyDuty(report, options.design), dateTimeText);
  WriteLog(out, report, options, dateTimeText);
}

void WriteLogCsv(std::ostream& out, const StorageReport& report, const ReportOptions& options) {
  std::vector<const StorageLogRecord*> records;
  for (const StorageLogRecord& record : report.log) records.push_back(&record);
  WriteLogCsv(out, records, LogCsvFormat{options.separator, options.decimalPoint, options.azimuth});
}
