#pragma once
// The texts of the recording check: the operational log grid's header and
// cell texts, the histogram labels and the statistics captions, as the
// window shows them. The window builds its grid from these, and the storage
// report prints the same cells, so both always read alike. UTF-8.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Extended.h"

constexpr int LogColumnCount = 7;
constexpr int HistogramClassCount = 13;

// Header row of the log grid.
const std::array<std::string, LogColumnCount>& LogColumnHeaders();

// Flag byte of a log record: bit 7 set marks an empty slot; bits 0..6 are the
// states of discrete commands 1..7.
bool LogSlotEmpty(uint8_t flags);

// Column 1 ("Длина"), and column 5 when the azimuth column is off: " ------".
std::string LogDashCell();
// Reach "#0.00" filled with blanks to 5 characters, then "м".
std::string LogReachCell(Extended reach);
// Weight "#0.00" filled to 5, then "т".
std::string LogWeightCell(Extended weight);
// Load "##0.0" filled to 5, then "%".
std::string LogLoadCell(Extended load);
// Azimuth "##0." filled to 5, then "°".
std::string LogAzimuthCell(Extended azimuth);
// Six blanks, then for commands 1..7 the digit where its flag bit is set,
// "_" otherwise: flags 0x05 give "      1_3____".
std::string LogCommandsCell(uint8_t flags);
// The command states alone, without the blanks: "1_3____".
std::string LogCommandStates(uint8_t flags);

// The azimuth column shows numbers only when the recorder's settings byte
// 2941 (wind sensor fitted) reads exactly 0xFF.
constexpr uint8_t AzimuthColumnOnValue = 0xFF;
inline bool AzimuthColumnShown(uint8_t settingsByte2941) { return settingsByte2941 == AzimuthColumnOnValue; }

// One log record's values as far as they could be read (a failed read or a
// damaged date leaves its cell empty).
struct LogRecordValues {
  uint8_t flags = 0;
  std::optional<double> dateTime;  // days since 30.12.1899
  std::optional<Extended> reach, weight, load, azimuth;
};

// The seven cells of a record's row. Column 0 is `dateTimeText` of the date
// (the window passes the system's short date and long time format), empty
// without a date. The azimuth cell holds the number only when
// `azimuthColumnShown`, else " ------".
std::array<std::string, LogColumnCount> LogRecordCells(const LogRecordValues& record, bool azimuthColumnShown,
                                                       const std::function<std::string(double)>& dateTimeText);

// The log-position rule: the index of the record written last, from the
// recorder's log position word (the index of the next record). 0 gives 255,
// otherwise word - 1, capped at 1983.
uint16_t LastLogIndex(uint16_t logPosition);

// Histogram bar label of class k (0..12): "10%" ... "130%".
std::string HistogramLabel(int histogramClass);
// The classes above 100 % (the last three) are drawn red.
bool HistogramClassOverload(int histogramClass);
// "Общее количество циклов": the unsigned total in decimal and two blanks.
std::string TotalCyclesText(uint32_t totalCycles);
// "Характеристическое число": the stored value / 256 with "########0.0",
// then two blanks (2560 gives "10.0  ").
std::string CharacteristicNumberText(uint32_t storedTimes256);
Extended CharacteristicNumber(uint32_t storedTimes256);
// "Текущая загрузка " and the load with "##0", then "%".
std::string CurrentLoadCaption(Extended loadPercent);
// The caption turns red from a load of 10 % on.
bool CurrentLoadHigh(Extended loadPercent);
