#include "ReportJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "Cp1251.h"
#include "RecorderMemory.h"
#include "RecordingCheckText.h"
#include "ReportCommand.h"
#include "StorageReportText.h"

namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

QJsonValue Number(Extended x) { return static_cast<double>(x); }

QJsonValue Count(uint64_t n) { return static_cast<double>(n); }

QJsonObject Stamp(const StorageStamp& stamp) {
  switch (stamp.state) {
    case StorageStamp::State::Valid: return {{"state", "valid"}, {"dateTime", Text(IsoDateTime(stamp.dateTime))}};
    case StorageStamp::State::NotSet: return {{"state", "not set"}};
    case StorageStamp::State::Damaged: return {{"state", "damaged"}, {"bytes", Text(StampBytesHex(stamp))}};
  }
  return {};
}

QJsonObject StoredText(const StorageText& text) {
  QJsonObject object{{"address", text.address}, {"length", text.length}};
  if (text.beyondSlot) {
    object["beyondSlot"] = true;
  } else {
    object["text"] = Text(Cp1251ToUtf8(text.text));
  }
  return object;
}

QJsonObject ServiceInfo(const StorageReport& report) {
  QJsonArray fields;
  for (const ServiceInfoField& field : report.serviceInfo) {
    QJsonObject object = StoredText(field.value);
    object["group"] = Text(field.group);
    object["caption"] = Text(field.caption);
    fields.append(object);
  }
  return {{"fields", fields},
          {"installationDate", Stamp(report.installationDate)},
          {"state", report.serviceInfoState},
          {"confirmed", report.serviceInfoState == 0}};
}

QJsonObject Readout(const StorageReport& report) {
  QJsonArray counters, channels;
  for (std::size_t k = 0; k < report.readoutCounters.size(); ++k) {
    counters.append(QJsonObject{{"ram", RamReadoutCounterAddr[k]}, {"value", Count(report.readoutCounters[k])}});
  }
  for (const StorageText& text : report.channelTexts) channels.append(StoredText(text));
  return {{"stamp", Stamp(report.readoutStamp)},
          {"counterCopies", counters},
          {"logPosition", report.logPosition},
          {"channelMessages", channels}};
}

QJsonObject Statistics(const StorageReport& report) {
  QJsonArray histogram, stamps;
  for (int k = 0; k < HistogramClassCount; ++k) {
    histogram.append(QJsonObject{{"class", Text(HistogramLabel(k))},
                                 {"cycles", Count(report.histogram[static_cast<std::size_t>(k)])}});
  }
  for (const StorageStamp& stamp : report.groupStamps) stamps.append(Stamp(stamp));
  return {{"totalCycles", Count(report.totalCycles)},
          {"characteristicNumber", report.characteristicTimes256 / 256.0},
          {"histogram", histogram},
          {"groupStamps", stamps}};
}

QJsonArray Log(const StorageReport& report, const ReportOptions& options) {
  QJsonArray log;
  for (const StorageLogRecord& r : report.log) {
    QJsonObject record{{"slot", r.index},
                       {"address", r.address},
                       {"date", Stamp(r.date)},
                       {"reach", Number(r.reach)},
                       {"weight", Number(r.weight)},
                       {"load", Number(r.load)},
                       {"commands", Text(LogCommandStates(r.flags))}};
    if (options.azimuth) record["azimuth"] = Number(r.azimuth);
    log.append(record);
  }
  return log;
}

QJsonValue Design(const std::optional<DesignComparison>& design) {
  if (!design) return QJsonValue::Null;
  QJsonObject object{{"classes", Text(DesignClassesText(design->classes))},
                     {"group", Text(CraneGroupName(design->group))},
                     {"recordedGroupAbove", design->recordedAbove}};
  object["designCycles"] = design->designCycles ? Number(*design->designCycles) : QJsonValue::Null;
  object["sharePercent"] = design->sharePercent ? Number(*design->sharePercent) : QJsonValue::Null;
  object["cyclesLeft"] = design->cyclesLeft ? Number(*design->cyclesLeft) : QJsonValue::Null;
  return object;
}

QJsonValue HighestOverload(const std::optional<LoggedOverload>& overload) {
  if (!overload) return QJsonValue::Null;
  return QJsonObject{{"slot", overload->index},
                     {"date", Stamp(overload->date)},
                     {"load", Number(overload->load)},
                     {"reach", Number(overload->reach)},
                     {"weight", Number(overload->weight)}};
}

QJsonObject Duty(const DutyClassification& duty) {
  QJsonObject object{{"classRelativeLoad", "P_k = (k + 1) / 10"},
                     {"histogramCycles", Count(duty.histogramCycles)},
                     {"totalCycles", Count(duty.totalCycles)},
                     {"noCycles", duty.noCycles}};
  if (!duty.noCycles) {
    object["spectrumFactor"] = Number(duty.spectrumFactor);
    object["equivalentCycles"] = Number(duty.equivalentCycles);
    object["spectrumClass"] = Text(SpectrumClassName(duty.spectrumClass));
    object["spectrumAboveOne"] = duty.spectrumAboveOne;
    object["utilizationClass"] = Text(UtilizationClassName(duty.utilizationClass));
    object["group"] = Text(CraneGroupName(duty.group));
  }
  object["design"] = Design(duty.design);
  object["overloads"] = QJsonObject{{"cyclesAbove100Percent", Count(duty.overloadCycles)},
                                    {"logRecords", duty.overloadRecords},
                                    {"highest", HighestOverload(duty.highestOverload)}};
  return object;
}

// DEL and the C1 controls are legal in a JSON string but act on some
// terminals: written as escapes, the document means the same.
std::string WithControlsEscaped(const std::string& json) {
  std::string out;
  out.reserve(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    const auto byte = static_cast<unsigned char>(json[i]);
    const auto next = i + 1 < json.size() ? static_cast<unsigned char>(json[i + 1]) : 0;
    unsigned code = 0x100;
    if (byte == 0x7F) code = byte;
    if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) code = next, ++i;
    if (code == 0x100) {
      out += json[i];
      continue;
    }
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", code);
    out += escape;
  }
  return out;
}

}  // namespace

std::string ReportJson(const StorageReport& report, const DutyClassification& duty, const ReportOptions& options) {
  QJsonArray damage;
  for (const std::string& line : report.damage) damage.append(Text(line));
  const QJsonObject document{{"serviceInformation", ServiceInfo(report)},
                             {"readout", Readout(report)},
                             {"statistics", Statistics(report)},
                             {"log", Log(report, options)},
                             {"duty", Duty(duty)},
                             {"damage", damage}};
  return WithControlsEscaped(QJsonDocument(document).toJson(QJsonDocument::Indented).toStdString());
}
