#include "StorageLog.h"

#include <algorithm>

#include "RecorderMemory.h"
#include "RecordingCheckText.h"

int32_t OldestLogSlot(uint16_t logPosition) { return (LastLogIndex(logPosition) + 1) % StorageLogRecordCount; }

std::vector<LogEntry> LogInWritingOrder(const StorageReport& report) {
  // report.log is in slot order: the ring's oldest part begins at the first
  // used slot at or after the oldest slot, and the rest follows from slot 0.
  const int32_t oldest = OldestLogSlot(report.logPosition);
  const auto split = std::lower_bound(report.log.begin(), report.log.end(), oldest,
                                      [](const StorageLogRecord& r, int32_t slot) { return r.index < slot; });
  std::vector<LogEntry> entries;
  entries.reserve(report.log.size());
  for (auto it = split; it != report.log.end(); ++it) entries.push_back({&*it, false});
  for (auto it = report.log.begin(); it != split; ++it) entries.push_back({&*it, false});
  std::optional<double> previous;
  for (LogEntry& entry : entries) {
    if (entry.record->date.state != StorageStamp::State::Valid) continue;
    const double date = entry.record->date.dateTime;
    entry.backwards = previous && date < *previous;
    previous = date;
  }
  return entries;
}

bool LogRecordPasses(const StorageLogRecord& record, const LogFilter& filter) {
  if (filter.from || filter.to) {
    if (record.date.state != StorageStamp::State::Valid) return false;
    if (filter.from && record.date.dateTime < *filter.from) return false;
    if (filter.to && record.date.dateTime > *filter.to) return false;
  }
  if (filter.overloadsOnly && !(record.load >= OverloadPercent)) return false;
  if (filter.command >= 1 && filter.command <= 7 && !(record.flags & (1u << (filter.command - 1)))) return false;
  return true;
}
