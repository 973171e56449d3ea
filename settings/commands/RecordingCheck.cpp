/*
 * Reads single values from the recorder's RAM and storage, and clears its statistics and log by
 * runs of small writes. The readers turn an exchange's success flag and output variable into an
 * optional, which keeps a failed read apart from a stored 0. Each clearing has an inner function
 * that stops at the first failed write and a public one that tells the user about it.
 */
#include "RecordingCheck.h"

#include <array>

#include "Interaction.h"
#include "Pribor_Fun.h"
#include "Progress.h"
#include "ProgressGuard.h"
#include "RecorderMemory.h"
#include "Transfers.h"

namespace {

std::optional<uint32_t> ReadStorageLong(int32_t address) {
  uint32_t value = 0;
  if (!ReadLong(msStorage, address, value)) return std::nullopt;
  return value;
}

std::optional<Extended> ReadStorageFloat(int32_t address) {
  Extended value = 0;
  if (!ReadFloat(msStorage, address, value)) return std::nullopt;
  return value;
}

bool WriteZeroLongs(uint8_t space, int32_t first, int count) {
  for (int k = 0; k < count; ++k) {
    if (!WriteLong(space, first + StorageCounterSize * k, 0)) return false;
  }
  return true;
}

bool WriteZeroLongsAt(uint8_t space, const std::array<int32_t, 5>& addresses) {
  for (int32_t address : addresses) {
    if (!WriteLong(space, address, 0)) return false;
  }
  return true;
}

bool ClearStatisticsWrites() {
  if (!WriteZeroLongsAt(msStorage, StorageReadoutCounterCopyAddr)) return false;
  if (!WriteZeroLongsAt(msRam, RamReadoutCounterAddr)) return false;
  // The groups are cleared as one unbroken run: their total size in bytes divided by the counter
  // size gives the number of long words. This also zeroes the stamps if they lie inside the
  // groups, so the clock writes have to come afterwards.
  if (!WriteZeroLongs(msStorage, StorageStatisticsGroup0Addr,
                      StorageStatisticsGroups * StorageStatisticsGroupSize / StorageCounterSize))
    return false;
  if (!WriteZeroLongs(msStorage, StorageStatisticsValuesAddr, StorageStatisticsValueCount)) return false;
  for (int g = 0; g < StorageStatisticsGroups; ++g) {
    if (!WriteClock(msStorage, StorageStatisticsGroupStampAddr(g))) return false;
  }
  return true;
}

bool ClearLogWrites() {
  // Dividing by the last index instead of the count lets the bar reach exactly 100 at the final
  // slot.
  const int last = StorageLogRecordCount - 1;
  for (int i = 0; i <= last; ++i) {
    // Only the flags byte is overwritten; the record's other fields stay in the storage, but
    // ReadLogRecord gives nothing for a slot marked empty.
    const bool written = WriteByte(msStorage, StorageLogRecordAddr(i) + LogRecordFlagsOffset, LogSlotEmptyFlags);
    Progress().SetPosition(i * 100 / last);
    if (!written) return false;
    UI().ProcessEvents();
  }
  // The position is reset only after every slot is marked, and the storage copy only after the RAM
  // word was written.
  return WriteWord(msRam, RamLogPositionAddr, 0) && WriteWord(msStorage, StorageLogPositionCopyAddr, 0);
}

}  // namespace

std::optional<Extended> ReadCurrentLoad() {
  Extended value = 0;
  if (!ReadFloat(msRam, RamCurrentLoadAddr, value)) return std::nullopt;
  return value;
}

std::optional<uint32_t> ReadHistogramCount(int32_t statsBase, int histogramClass) {
  return ReadStorageLong(StorageHistogramCountAddr(statsBase, histogramClass));
}

std::optional<uint32_t> ReadTotalCycles() { return ReadStorageLong(StorageTotalCyclesAddr); }

std::optional<uint32_t> ReadCharacteristicTimes256() { return ReadStorageLong(StorageCharacteristicAddr); }

std::optional<uint16_t> ReadLogPosition() {
  uint16_t position = 0;
  if (!ReadWord(msRam, RamLogPositionAddr, position)) return std::nullopt;
  return position;
}

uint16_t LastLogIndexAtOpen() { return LastLogIndex(ReadLogPosition().value_or(0)); }

std::optional<LogRecordValues> ReadLogRecord(uint16_t index, bool withAzimuth) {
  const int32_t a = StorageLogRecordAddr(index);
  uint8_t flags = 0;
  if (!ReadByte(msStorage, a + LogRecordFlagsOffset, flags) || LogSlotEmpty(flags)) return std::nullopt;
  LogRecordValues record;
  record.flags = flags;
  double dateTime = 0;
  // From here each field stands alone: one that cannot be read stays empty and the rest of the
  // record is still returned.
  if (ReadClock(msStorage, a + LogRecordDateOffset, dateTime)) record.dateTime = dateTime;
  record.reach = ReadStorageFloat(a + LogRecordReachOffset);
  record.weight = ReadStorageFloat(a + LogRecordWeightOffset);
  record.load = ReadStorageFloat(a + LogRecordLoadOffset);
  if (withAzimuth) record.azimuth = ReadStorageFloat(a + LogRecordAzimuthOffset);
  return record;
}

bool ClearStatisticsInRecorder() {
  if (ClearStatisticsWrites()) return true;
  UI().ShowMessage(WriteFailedMessage);
  return false;
}

bool ClearLogInRecorder() {
  // Declared outside the block so that the result outlives the guard and the failure message
  // appears after the progress window is closed.
  bool cleared = false;
  {
    const ProgressGuard progress(ClearLogCaption);
    cleared = ClearLogWrites();
    Progress().SetPosition(0);
    Progress().Close();
  }
  if (!cleared) UI().ShowMessage(WriteFailedMessage);
  return cleared;
}
