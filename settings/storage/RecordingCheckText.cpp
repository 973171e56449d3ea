/*
 * Turns the recording check's numbers and flag bytes into display text. LogRecordCells assembles a
 * row from the single-cell functions, so a change to one of them shows in the row too. Apart from
 * the header array, built once on first use, nothing is kept between calls.
 */
#include "RecordingCheckText.h"

#include "DecimalText.h"

namespace {

constexpr std::size_t FilledWidth = 5;
constexpr uint8_t EmptySlotBit = 0x80;
constexpr int CommandCount = 7;
constexpr uint16_t LogRecordCount = 1984;
constexpr uint16_t NoPositionIndex = 255;

// The unit is added after the padding, so only the number is filled to the width: 7.5 with two
// decimals becomes one blank, 7.50 and the unit.
std::string Filled(Extended value, int decimals, const char* unit) {
  return PadLeft(FixedDecimalText(value, decimals), FilledWidth) + unit;
}

}  // namespace

const std::array<std::string, LogColumnCount>& LogColumnHeaders() {
  static const std::array<std::string, LogColumnCount> headers = {
      "    Дата - время", " Длина", " Вылет", "  Вес", " Загр.", " Азимут", "   Разовые команды"};
  return headers;
}

bool LogSlotEmpty(uint8_t flags) { return (flags & EmptySlotBit) != 0; }

std::string LogDashCell() { return " ------"; }
std::string LogReachCell(Extended reach) { return Filled(reach, 2, "м"); }
std::string LogWeightCell(Extended weight) { return Filled(weight, 2, "т"); }
std::string LogLoadCell(Extended load) { return Filled(load, 1, "%"); }
std::string LogAzimuthCell(Extended azimuth) { return Filled(azimuth, 0, "°"); }

std::string LogCommandStates(uint8_t flags) {
  std::string states;
  for (int k = 1; k <= CommandCount; ++k) {
    // Command k sits in bit k - 1, and '0' + k gives a single digit because k stops at 7.
    states += (flags >> (k - 1)) & 1 ? static_cast<char>('0' + k) : '_';
  }
  return states;
}

std::string LogCommandsCell(uint8_t flags) { return std::string(6, ' ') + LogCommandStates(flags); }

std::array<std::string, LogColumnCount> LogRecordCells(const LogRecordValues& record, bool azimuthColumnShown,
                                                       const std::function<std::string(double)>& dateTimeText) {
  std::array<std::string, LogColumnCount> cells;
  if (record.dateTime) cells[0] = dateTimeText(*record.dateTime);
  cells[1] = LogDashCell();
  if (record.reach) cells[2] = LogReachCell(*record.reach);
  if (record.weight) cells[3] = LogWeightCell(*record.weight);
  if (record.load) cells[4] = LogLoadCell(*record.load);
  // With the column on, a missing azimuth leaves the cell empty; the dashes stand only for a
  // column that is off.
  if (!azimuthColumnShown) {
    cells[5] = LogDashCell();
  } else if (record.azimuth) {
    cells[5] = LogAzimuthCell(*record.azimuth);
  }
  cells[6] = LogCommandsCell(record.flags);
  return cells;
}

uint16_t LastLogIndex(uint16_t logPosition) {
  const uint16_t index = logPosition == 0 ? NoPositionIndex : static_cast<uint16_t>(logPosition - 1);
  // Word 1 gives 0, 1984 gives 1983 and 2500 is capped to 1983; the 255 for word 0 lies below the
  // cap and passes unchanged.
  return index > LogRecordCount - 1 ? static_cast<uint16_t>(LogRecordCount - 1) : index;
}

std::string HistogramLabel(int histogramClass) { return std::to_string((histogramClass + 1) * 10) + "%"; }

// Class 9 is labelled 100% and does not count; class 10, labelled 110%, is the first that does.
bool HistogramClassOverload(int histogramClass) { return histogramClass >= 10; }

std::string TotalCyclesText(uint32_t totalCycles) { return std::to_string(totalCycles) + "  "; }

// The cast comes before the division to keep the fraction: 2688 gives 10.5, where integer division
// would give 10.
Extended CharacteristicNumber(uint32_t storedTimes256) { return static_cast<Extended>(storedTimes256) / 256; }

std::string CharacteristicNumberText(uint32_t storedTimes256) {
  return FixedDecimalText(CharacteristicNumber(storedTimes256), 1) + "  ";
}

std::string CurrentLoadCaption(Extended loadPercent) {
  return "Текущая загрузка " + FixedDecimalText(loadPercent, 0) + "%";
}

bool CurrentLoadHigh(Extended loadPercent) { return loadPercent >= 10; }
