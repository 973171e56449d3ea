#include "StorageReport.h"

#include <algorithm>
#include <cstdio>

#include "Errors.h"
#include "Float24.h"
#include "Pribor_Fun.h"
#include "RecorderMemory.h"
#include "Translate.h"

namespace {

constexpr uint8_t ErasedByte = 0xFF;

uint8_t ByteAt(std::span<const uint8_t> s, int32_t address) { return s[static_cast<std::size_t>(address)]; }

uint32_t LongAt(std::span<const uint8_t> s, int32_t address) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | ByteAt(s, address + i);
  return value;
}

uint16_t WordAt(std::span<const uint8_t> s, int32_t address) {
  uint16_t value = 0;
  for (int i = 1; i >= 0; --i) value = static_cast<uint16_t>(value << 8 | ByteAt(s, address + i));
  return value;
}

Extended Float24At(std::span<const uint8_t> s, int32_t address) {
  uint8_t bytes[3];
  for (int i = 0; i < 3; ++i) bytes[i] = ByteAt(s, address + i);
  return Float24ToExt(bytes);
}

StorageText TextAt(std::span<const uint8_t> s, int32_t address, int32_t slotChars) {
  StorageText text;
  text.address = address;
  text.slotChars = slotChars;
  text.length = ByteAt(s, address);
  text.beyondSlot = text.length > slotChars;
  if (!text.beyondSlot) {
    const auto* first = reinterpret_cast<const char*>(s.data() + address + 1);
    text.text.assign(first, text.length);
  }
  return text;
}

std::string Where(int32_t address, const std::string& what) {
  return FillIn(Translate("StorageReport", "storage %1 (%2)"), {std::to_string(address), what});
}

void NoteText(const StorageText& text, const std::string& what, std::vector<std::string>& damage) {
  if (!text.beyondSlot) return;
  std::string line =
      Where(text.address, what) + ": " +
      FillIn(Translate("StorageReport", "length byte %1 beyond its slot of %n character(s)", nullptr, text.slotChars),
             {std::to_string(text.length)});
  if (text.length == ErasedByte) line += " " + Translate("StorageReport", "(erased memory)");
  damage.push_back(line);
}

void NoteStamp(const StorageStamp& stamp, int32_t address, const std::string& what, bool mustBeSet,
               std::vector<std::string>& damage) {
  if (stamp.state == StorageStamp::State::Damaged) {
    damage.push_back(Where(address, what) + ": " +
                     FillIn(Translate("StorageReport", "damaged date %1"), {StampBytesHex(stamp)}));
  } else if (mustBeSet && stamp.state == StorageStamp::State::NotSet) {
    damage.push_back(Where(address, what) + ": " +
                     FillIn(Translate("StorageReport", "no valid date %1"), {StampBytesHex(stamp)}));
  }
}

struct ServiceCaption {
  const char* group;
  const char* caption;
};

// The dialog's captions of ServiceInfoSlots, slot by slot.
constexpr std::array<ServiceCaption, ServiceInfoSlots.size()> ServiceCaptions = {{
    {"Кран", "Марка:"},
    {"Кран", "Зав. №:"},
    {"Кран", "Рег.№:"},
    {"Ограничитель грузоподъемности", "Тип:"},
    {"Ограничитель грузоподъемности", "Зав.№:"},
    {"Владелец крана", ""},
    {"Обслуживающая организация", "Наименование:"},
    {"Обслуживающая организация", "№ разрешения:"},
    {"Обслуживающая организация", "Ф.И.О. лица, проводившего установку:"},
}};

void DecodeServiceInfo(std::span<const uint8_t> s, int currentYear, StorageReport& report) {
  for (std::size_t i = 0; i < ServiceInfoSlots.size(); ++i) {
    const ServiceCaption& slot = ServiceCaptions[i];
    ServiceInfoField field{slot.group, slot.caption, TextAt(s, ServiceInfoSlots[i].address, StorageTextSlotChars)};
    NoteText(field.value, std::string(slot.group) + (*slot.caption ? std::string(" ") + slot.caption : ""),
             report.damage);
    report.serviceInfo.push_back(field);
  }
  report.installationDate = DecodeStorageStamp(s, StorageInstallationDateAddr, currentYear);
  NoteStamp(report.installationDate, StorageInstallationDateAddr, "Дата установки:", false, report.damage);
  report.serviceInfoState = ByteAt(s, StorageServiceInfoStateAddr);
}

void DecodeReadout(std::span<const uint8_t> s, int currentYear, StorageReport& report) {
  report.readoutStamp = DecodeStorageStamp(s, StorageReadoutStampAddr, currentYear);
  NoteStamp(report.readoutStamp, StorageReadoutStampAddr, Translate("StorageReport", "read-out stamp"), false,
            report.damage);
  for (std::size_t k = 0; k < report.readoutCounters.size(); ++k) {
    report.readoutCounters[k] = LongAt(s, StorageReadoutCounterCopyAddr[k]);
  }
  report.logPosition = WordAt(s, StorageLogPositionCopyAddr);
  for (std::size_t k = 0; k < report.channelTexts.size(); ++k) {
    const int32_t address = StorageChannelTextAddr(static_cast<int>(k));
    report.channelTexts[k] = TextAt(s, address, StorageChannelTextChars);
    NoteText(report.channelTexts[k], FillIn(Translate("StorageReport", "channel %1 message"), {std::to_string(k + 1)}),
             report.damage);
  }
}

void DecodeStatistics(std::span<const uint8_t> s, int currentYear, StorageReport& report) {
  report.totalCycles = LongAt(s, StorageTotalCyclesAddr);
  report.characteristicTimes256 = LongAt(s, StorageCharacteristicAddr);
  for (int k = 0; k < HistogramClassCount; ++k) {
    report.histogram[k] = LongAt(s, StorageHistogramCountAddr(StorageStatisticsGroup0Addr, k));
  }
  for (int g = 0; g < StorageStatisticsGroups; ++g) {
    const int32_t address = StorageStatisticsGroupStampAddr(g);
    report.groupStamps[g] = DecodeStorageStamp(s, address, currentYear);
    NoteStamp(report.groupStamps[g], address,
              FillIn(Translate("StorageReport", "statistics group %1 stamp"), {std::to_string(g)}), false,
              report.damage);
  }
}

void DecodeLog(std::span<const uint8_t> s, int currentYear, StorageReport& report) {
  for (int32_t i = 0; i < StorageLogRecordCount; ++i) {
    const int32_t a = StorageLogRecordAddr(i);
    if (LogSlotEmpty(ByteAt(s, a + LogRecordFlagsOffset))) continue;
    StorageLogRecord record;
    record.index = i;
    record.address = a;
    record.flags = ByteAt(s, a + LogRecordFlagsOffset);
    record.date = DecodeStorageStamp(s, a + LogRecordDateOffset, currentYear);
    record.reach = Float24At(s, a + LogRecordReachOffset);
    record.weight = Float24At(s, a + LogRecordWeightOffset);
    record.load = Float24At(s, a + LogRecordLoadOffset);
    record.azimuth = Float24At(s, a + LogRecordAzimuthOffset);
    NoteStamp(record.date, a + LogRecordDateOffset,
              FillIn(Translate("StorageReport", "log record %1"), {std::to_string(i)}), true, report.damage);
    report.log.push_back(record);
  }
}

}  // namespace

StorageStamp DecodeStorageStamp(std::span<const uint8_t> storage, int32_t address, int currentYear) {
  StorageStamp stamp;
  uint8_t record[8];
  for (int i = 0; i < 8; ++i) record[i] = stamp.bytes[static_cast<std::size_t>(i)] = ByteAt(storage, address + i);
  const bool allZero = std::all_of(stamp.bytes.begin(), stamp.bytes.end(), [](uint8_t b) { return b == 0; });
  if ((record[0] & 0x80) || allZero) {
    stamp.state = StorageStamp::State::NotSet;
  } else if (DecodeClockRecord(record, currentYear, stamp.dateTime)) {
    stamp.state = StorageStamp::State::Valid;
  } else {
    stamp.state = StorageStamp::State::Damaged;
  }
  return stamp;
}

StorageReport DecodeStorage(std::span<const uint8_t> storage, int currentYear) {
  if (storage.size() != static_cast<std::size_t>(StorageSize)) {
    throw RangeError("a storage image holds " + std::to_string(StorageSize) + " bytes, not " +
                     std::to_string(storage.size()));
  }
  StorageReport report;
  report.erased = std::all_of(storage.begin(), storage.end(), [](uint8_t b) { return b == ErasedByte; });
  if (report.erased) {
    report.damage.push_back(Translate("StorageReport", "every byte is 0xFF: erased memory, nothing recorded"));
    return report;
  }
  DecodeServiceInfo(storage, currentYear, report);
  DecodeReadout(storage, currentYear, report);
  DecodeStatistics(storage, currentYear, report);
  DecodeLog(storage, currentYear, report);
  return report;
}

LogRecordValues LogValuesOf(const StorageLogRecord& record) {
  LogRecordValues values;
  values.flags = record.flags;
  if (record.date.state == StorageStamp::State::Valid) values.dateTime = record.date.dateTime;
  values.reach = record.reach;
  values.weight = record.weight;
  values.load = record.load;
  values.azimuth = record.azimuth;
  return values;
}

std::string StampBytesHex(const StorageStamp& stamp) {
  std::string text;
  char byte[4];
  for (uint8_t b : stamp.bytes) {
    std::snprintf(byte, sizeof byte, "%02X", b);
    if (!text.empty()) text += ' ';
    text += byte;
  }
  return text;
}
