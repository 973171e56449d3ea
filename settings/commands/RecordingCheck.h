#pragma once
// The recording check's exchanges with the recorder: the current load, the
// load histogram, the cycle totals and the operational log as the recorder
// registers them, and the clearing of the statistics and of the log. A
// failed read gives an empty result, so the window keeps what it showed.
// The texts shown for these values are in RecordingCheckText.h.
#include <cstdint>
#include <optional>

#include "Extended.h"
#include "RecordingCheckText.h"

inline constexpr const char* ClearStatisticsQuestion = "Вся статистическая информация будет удалена ! Вы уверены ?";
inline constexpr const char* ClearLogQuestion = "Вся оперативная информация будет удалена ! Вы уверены ?";
inline constexpr const char* ClearLogCaption = "Очистка протокола.";

std::optional<Extended> ReadCurrentLoad();
// Histogram class k (0..12) of the statistics group at `statsBase`
// (StorageHistogramCountAddr).
std::optional<uint32_t> ReadHistogramCount(int32_t statsBase, int histogramClass);
std::optional<uint32_t> ReadTotalCycles();
std::optional<uint32_t> ReadCharacteristicTimes256();

// The index of the next log record (RamLogPositionAddr).
std::optional<uint16_t> ReadLogPosition();
// The index of the record written last, as shown when the window opens: a
// failed read counts as a position of 0.
uint16_t LastLogIndexAtOpen();

// The values of log record `index`, as far as they can be read; nothing
// when its flags cannot be read or mark the slot empty. The azimuth is read
// only `withAzimuth`.
std::optional<LogRecordValues> ReadLogRecord(uint16_t index, bool withAzimuth);

// Resets the read-out copies and RAM counters, the eight statistics values
// and all four statistics groups to 0, and stamps the four groups with the
// present date and time.
// A write that fails (after the six attempts of its exchange) ends either
// clearing with "Ошибка записи данных в регистратор !" and returns false:
// the line is gone, and going on would block for seconds at each of the
// writes left (hours for the log). What was not written keeps its contents.
bool ClearStatisticsInRecorder();
// Marks every log slot empty under the progress window (pending window
// messages run between the writes), then resets the log position in RAM and
// its copy in the storage; the position stays when a slot failed.
bool ClearLogInRecorder();
