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

constexpr int32_t RamCurrentLoadAddr = 311;  // Float24, % as the recorder computes it
// Storage address of statistics group 0, where the histogram's counters 1..13 follow its counter 0.
constexpr int32_t HistogramStatsBase = 838;
// Offsets in a 32-byte log record.
constexpr int32_t LogRecordDateOffset = 1;    // 8-byte clock record
constexpr int32_t LogRecordReachOffset = 16;  // Float24 values
constexpr int32_t LogRecordWeightOffset = 19;
constexpr int32_t LogRecordLoadOffset = 22;
constexpr int32_t LogRecordAzimuthOffset = 25;
constexpr uint8_t LogSlotEmptyFlags = 0xFF;  // what clearing writes into a record's flags

std::optional<Extended> ReadCurrentLoad();
// Histogram class k (0..12): the counter at statsBase + 4 (k + 1).
std::optional<uint32_t> ReadHistogramCount(int32_t statsBase, int histogramClass);
std::optional<uint32_t> ReadTotalCycles();
std::optional<uint32_t> ReadCharacteristicTimes256();

// RAM 184: the index of the next log record.
std::optional<uint16_t> ReadLogPosition();
// The index of the record written last, as shown when the window opens: a
// failed read counts as a position of 0.
uint16_t LastLogIndexAtOpen();

// Storage address of log record `index`.
int32_t LogRecordAddr(uint16_t index);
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
