#pragma once
// The operational log of a storage file as the recorder wrote it: the used
// slots around the ring, oldest first, and the filters a reader narrows it
// with. Standard C++ only.
#include <cstdint>
#include <optional>
#include <vector>

#include "StorageReport.h"

// One used slot in writing order. `backwards`: its date is earlier than the
// date of the dated record before it (the clock was set back, or the ring
// holds records of another time).
struct LogEntry {
  const StorageLogRecord* record = nullptr;
  bool backwards = false;
};

// The slot the recorder wrote first of those it holds: the one after the
// slot written last, which the read-out's copy of the log position gives by
// the recording check's log-position rule (LastLogIndex).
int32_t OldestLogSlot(uint16_t logPosition);

// The report's used slots in the order the recorder wrote them: from
// OldestLogSlot(report.logPosition) around the ring to the slot written last.
// The entries point into `report.log`.
std::vector<LogEntry> LogInWritingOrder(const StorageReport& report);

// What a reader asks of the log. Dates are days since 30.12.1899 and bound
// the record's date-time, both ends included; a record without a valid date
// passes only when neither bound is set.
struct LogFilter {
  std::optional<double> from, to;
  bool overloadsOnly = false;  // only records whose load is 100 % or more
  int command = 0;             // 1..7: only records with that discrete command on; 0: any
};

// The load from which a record counts as an overload, in per cent.
constexpr double OverloadPercent = 100;

bool LogRecordPasses(const StorageLogRecord& record, const LogFilter& filter);
