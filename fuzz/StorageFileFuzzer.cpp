// A storage file (.nkp) of any content: the report decodes every byte of it
// without failing, takes no text beyond its slot and no log record from an
// empty slot, and renders it as text and as CSV in well-formed UTF-8.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "FuzzCheck.h"
#include "RecorderMemory.h"
#include "ReportCommand.h"
#include "StorageReport.h"
#include "StorageReportText.h"

namespace {

void CheckText(const StorageText& text) {
  FUZZ_CHECK(text.beyondSlot == (text.length > text.slotChars));
  FUZZ_CHECK(text.text.size() == (text.beyondSlot ? 0u : text.length));
}

void CheckReport(const StorageReport& report) {
  for (const auto& field : report.serviceInfo) CheckText(field.value);
  for (const auto& text : report.channelTexts) CheckText(text);
  int32_t previous = -1;
  for (const auto& record : report.log) {
    FUZZ_CHECK(record.index > previous && record.index < StorageLogRecordCount);
    FUZZ_CHECK(record.address == StorageLogAddr + StorageLogRecordSize * record.index);
    FUZZ_CHECK(!LogSlotEmpty(record.flags));
    previous = record.index;
  }
  for (const auto& line : report.damage) FUZZ_CHECK(ValidUtf8(line));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  FuzzedDataProvider in(data, size);
  const int currentYear = in.ConsumeIntegralInRange<int>(1970, 2200);
  ReportOptions options;
  options.azimuth = in.ConsumeBool();
  options.separator = in.ConsumeBool() ? ';' : ',';
  options.decimalPoint = in.ConsumeBool() ? ',' : '.';
  // The input is the storage from address 0 on; beyond it the storage is
  // erased, as a recorder's unused memory is.
  const auto bytes = in.ConsumeRemainingBytes<uint8_t>();
  std::vector<uint8_t> storage(StorageSize, 0xFF);
  std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), storage.size()), storage.begin());

  const StorageReport report = DecodeStorage(storage, currentYear);
  CheckReport(report);
  std::ostringstream text, csv;
  WriteReportText(text, report, options, IsoDateTime);
  WriteLogCsv(csv, report, options);
  FUZZ_CHECK(ValidUtf8(text.str()));
  FUZZ_CHECK(ValidUtf8(csv.str()));
  for (const auto& record : report.log) {
    for (const auto& cell : LogRecordCells(LogValuesOf(record), options.azimuth, IsoDateTime))
      FUZZ_CHECK(ValidUtf8(cell));
  }
  return 0;
}
