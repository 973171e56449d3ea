// The default crane: a tower crane with a telescopic luffing jib of 20 to
// 40 m, weighing by rope force, with a wind sensor and no hydraulic cylinder.
// Every sensor is linear; its three calibration points lie on its line, so
// the program's fractional-linear interpolation reproduces the line exactly.
//
//   channel  RAM  sensor        characteristic                 code (1.25 mV each)
//   0        32   reference     5.000 V                        4000
//   1        34   rope force    0.5 V + 0.25 V/t (hook free)   400 + 200 per tonne
//   2        36   jib length    1.0 V at 20 m, 0.15 V/m        800 + 120 per metre above 20 m
//   3        38   jib angle     0.5 V at 0 deg, 4/90 V/deg     400 + 35.56 per degree
//   4        40   wind          0.5 V at 0 m/s, 0.1 V/(m/s)    400 + 80 per m/s
//   5        42   rod pressure  0.5 V + 0.02 V/t (idle input)  400 + 16 per tonne
//   6, 7     44   unused        0                              0
//
// Texts are Windows-1251 bytes.
#include "DefaultCrane.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "MemoryAccess.h"
#include "RecorderClock.h"
#include "RecorderLayout.h"

namespace sim {

namespace crane {
const CalibrationPoints kLength{{1.0, 2.5, 4.0}, {20.0, 30.0, 40.0}};
// Calibrated at 10, 45 and 80 degrees, the way a luffing jib is calibrated in
// the field (it never stands upright); the points lie on the sensor's line.
const CalibrationPoints kAngle{{0.5 + 10.0 * 4.0 / 90.0, 2.5, 0.5 + 80.0 * 4.0 / 90.0}, {10.0, 45.0, 80.0}};
const CalibrationPoints kWind{{0.5, 1.5, 2.5}, {0.0, 10.0, 20.0}};
const std::array<double, 3> kDeflection{-0.04, -0.06, -0.08};
// Modes by jib length; a mode holds for jibs shorter than its length.
const std::array<CapacityMode, 3> kModes{{
    {1, 22.0, {6.0, 13.0, 21.5}, {10.0, 5.0, 3.0}},
    {2, 32.0, {9.0, 19.0, 31.0}, {8.0, 4.0, 2.4}},
    {3, 42.0, {12.0, 26.0, 41.0}, {6.0, 3.0, 1.6}},
}};
}  // namespace crane

namespace {
using namespace layout;

// Message texts of discrete channels 1..7: hoist up, hoist down, luff out,
// luff in, slew right, slew left, telescope.
const char* const kChannelMessages[7] = {"\xCF\xCE\xC4\xDA", "\xD1\xCF\xD3\xD1", "\xC2\xDB\xCB+",   "\xC2\xDB\xCB-",
                                         "\xCF\xCE\xC2>",    "\xCF\xCE\xC2<",    "\xD2\xC5\xCB\xC5"};
// Mode names, 14 characters each: "1 Стрела 20 м " ...
const char* const kModeNameLines[3] = {"1 \xD1\xF2\xF0\xE5\xEB\xE0 20 \xEC ", "2 \xD1\xF2\xF0\xE5\xEB\xE0 30 \xEC ",
                                       "3 \xD1\xF2\xF0\xE5\xEB\xE0 40 \xEC "};
constexpr int kModeNameLineCount = 16;
constexpr std::size_t kModeNameWidth = 14;

// Service information: make "ТК-30 демонстрационный", serial number, limiter
// type "КАМЕЯ-7" and serial, owner "ООО "Стройкомплекс"", service firm
// "ООО "Крансервис"", permit "№ 15-КР-0042", installer "Иванов И. И.",
// registration number "РН 01-2345".
struct ServiceText {
  uint32_t address;
  const char* text;
};
const ServiceText kServiceInfo[] = {
    {512, "\xD2\xCA-30 \xE4\xE5\xEC\xEE\xED\xF1\xF2\xF0\xE0\xF6\xE8\xEE\xED\xED\xFB\xE9"},
    {544, "10457"},
    {576, "\xCA\xC0\xCC\xC5\xDF-7"},
    {608, "070123"},
    {640, "\xCE\xCE\xCE \"\xD1\xF2\xF0\xEE\xE9\xEA\xEE\xEC\xEF\xEB\xE5\xEA\xF1\""},
    {672, "\xCE\xCE\xCE \"\xCA\xF0\xE0\xED\xF1\xE5\xF0\xE2\xE8\xF1\""},
    {704, "\xB9 15-\xCA\xD0-0042"},
    {736, "\xC8\xE2\xE0\xED\xEE\xE2 \xC8. \xC8."},
    {1094, "\xD0\xCD 01-2345"},
};

// Cycles per load class (10 %, 20 %, ... 130 %) of a crane some months in use.
const std::array<uint32_t, kHistogramClasses> kHistogram{412, 655, 803, 940, 871, 702, 530, 391, 240, 121, 18, 6, 2};

void PutRecord(std::vector<uint8_t>& memory, uint32_t address, const ClockRecord& record) {
  for (std::size_t i = 0; i < record.size(); ++i) At(memory, address + uint32_t(i)) = record[i];
}

ClockRecord Stamp(int year, int month, int day, int hour, int minute, int second) {
  return RecordOfNaiveSeconds(NaiveSeconds(year, month, day, hour, minute, second));
}

void PutThreePoints(std::vector<uint8_t>& settings, uint32_t address, const std::array<double, 3>& values) {
  for (int k = 0; k < 3; ++k) PutFloat24(settings, address + 3 * k, values[k]);
}

std::string ModeNamesText() {
  std::string text;
  for (int line = 0; line < kModeNameLineCount; ++line) {
    std::string name = line < 3 ? kModeNameLines[line] : "";
    name.resize(kModeNameWidth, ' ');
    if (line > 0) text += "\r\n";
    text += name;
  }
  return text;
}

void FillCapacityTable(std::vector<uint8_t>& settings) {
  At(settings, kModeGuard) = 0;
  At(settings, kModeCount) = uint8_t(crane::kModes.size());
  for (std::size_t i = 0; i < crane::kModes.size(); ++i) {
    const CapacityMode& mode = crane::kModes[i];
    const uint32_t record = kCapacityTable + kCapacityRecordSize * uint32_t(i);
    At(settings, record) = mode.number;
    PutFloat24(settings, record + 1, mode.boomLength);
    PutThreePoints(settings, record + 4, mode.reach);
    PutThreePoints(settings, record + 13, mode.capacity);
  }
}

void FillSensors(std::vector<uint8_t>& settings) {
  PutFloat24(settings, kSupplyVoltage, crane::kSupplyVolts);
  // Tolerance windows (min, max) of load, length, angle, wind and rod sensors.
  const double tolerances[5][2] = {{0.3, 4.7}, {0.8, 4.2}, {0.3, 4.7}, {0.3, 4.7}, {0.3, 4.7}};
  for (int s = 0; s < 5; ++s)
    for (int k = 0; k < 2; ++k) PutFloat24(settings, kTolerances + 6 * s + 3 * k, tolerances[s][k]);
  At(settings, kTelescopicBoom) = 255;
  At(settings, kRodCompensation) = 0;
  At(settings, kWindSensorFitted) = 255;
  At(settings, kWeighingMethod) = 0;
  At(settings, kAveraging) = 5;
  for (int k = 0; k < 7; ++k) PutCountedText(settings, kChannelTexts + kChannelTextSlot * k, kChannelMessages[k]);
}

void FillCalibration(std::vector<uint8_t>& settings) {
  PutThreePoints(settings, kLengthPoints, crane::kLength.values);
  PutThreePoints(settings, kLengthVolts, crane::kLength.volts);
  PutThreePoints(settings, kAnglePoints, crane::kAngle.values);
  PutThreePoints(settings, kAngleVolts, crane::kAngle.volts);
  PutThreePoints(settings, kWindVolts, crane::kWind.volts);
  std::array<double, 3> stored{};
  for (int k = 0; k < 3; ++k) stored[k] = 5.0 * crane::kWind.values[k];
  PutThreePoints(settings, kWindSpeeds, stored);
  PutThreePoints(settings, kDeflection, crane::kDeflection);
  PutFloat24(settings, kReachCorrection, crane::kReachCorrectionShort);
  PutFloat24(settings, kReachCorrection + 3, crane::kReachCorrectionLong);
  PutFloat24(settings, kReachOffset, crane::kReachOffset);
  PutFloat24(settings, kWeightMultiplier, crane::kWeightMultiplier);
  PutFloat24(settings, kHookWeight, crane::kHookWeight);
  // Load tables over jib length x angle: the rope sensor's zero and
  // normalisation hardly depend on the jib position; the first cells are
  // the ones the rope-force method uses.
  for (uint32_t j = 0; j < 3; ++j) {
    const uint32_t group = kZeroLoadTable + kLoadTableGroup * j;
    PutThreePoints(settings, group, {crane::kZeroLoadVolts, crane::kZeroLoadVolts, crane::kZeroLoadVolts});
    PutThreePoints(settings, group + 9,
                   {crane::kLoadNormalisation, crane::kLoadNormalisation * 1.01, crane::kLoadNormalisation * 1.02});
  }
  // Hydraulic cylinder geometry, carried for the dialogs (no cylinder fitted).
  PutFloat24(settings, kRodAreaRatio, crane::kRodAreaRatio);
  PutFloat24(settings, kCylinderReferenceAngle, 45.0);
  PutThreePoints(settings, kCylinderSides, {1.2, 3.5, 3.0});
}

void FillStatistics(std::vector<uint8_t>& storage) {
  uint32_t total = 0;
  double characteristic = 0.0;
  const uint32_t group0 = kStatisticsGroups;
  for (int k = 0; k < kHistogramClasses; ++k) {
    Put32(storage, group0 + 4 + 4 * k, kHistogram[k]);
    total += kHistogram[k];
    const double share = (10.0 * k + 5.0) / 100.0;  // the class's middle load
    characteristic += kHistogram[k] * share * share * share;
  }
  Put32(storage, group0, total);
  for (uint32_t g = 1; g < 4; ++g)
    for (uint32_t k = 0; k < 14; ++k) Put32(storage, kStatisticsGroups + kStatisticsGroupSize * g + 4 * k, 0);
  for (uint32_t g = 0; g < 4; ++g)
    PutRecord(storage, kStatisticsGroups + kStatisticsGroupSize * g + kGroupStamp, Stamp(2024, 3, 14, 10, 30, 0));
  for (uint32_t k = 0; k < 8; ++k) Put32(storage, kTotalCycles + 4 * k, 0);
  Put32(storage, kTotalCycles, total);
  Put32(storage, kOverloadCycles, kHistogram[10] + kHistogram[11] + kHistogram[12]);
  Put32(storage, kPeakLoadPercent, 128 * 256);
  Put32(storage, kLiftedTonnes, 182345);
  Put32(storage, kCharacteristicNumber, uint32_t(std::lround(characteristic * 256.0)));
}

void FillLog(std::vector<uint8_t>& storage) {
  for (uint32_t i = 0; i < kLogRecords; ++i) At(storage, kLog + kLogRecordSize * i) = 0xFF;
  struct Entry {
    int minute;
    uint8_t commands;
    double reach, weight, load, azimuth;
  };
  const Entry entries[crane::kDefaultLogRecords] = {
      {5, 0x01, 11.2, 2.10, 26.0, 12.0},    {6, 0x14, 24.8, 2.10, 64.5, 95.0},  {9, 0x01, 11.0, 3.40, 42.1, 14.0},
      {10, 0x14, 27.3, 3.40, 118.6, 101.0}, {14, 0x01, 10.8, 1.25, 15.3, 10.0}, {15, 0x14, 20.6, 1.25, 31.9, 82.0},
  };
  for (uint32_t i = 0; i < crane::kDefaultLogRecords; ++i) {
    const Entry& e = entries[i];
    const uint32_t record = kLog + kLogRecordSize * i;
    for (uint32_t b = 0; b < kLogRecordSize; ++b) At(storage, record + b) = 0;
    At(storage, record + kLogFlags) = e.commands;
    PutRecord(storage, record + kLogTime, Stamp(2024, 3, 14, 11, e.minute, 20));
    PutFloat24(storage, record + kLogReach, e.reach);
    PutFloat24(storage, record + kLogWeight, e.weight);
    PutFloat24(storage, record + kLogLoad, e.load);
    PutFloat24(storage, record + kLogAzimuth, e.azimuth);
  }
}
}  // namespace

void FillDefaultSettings(std::vector<uint8_t>& settings) {
  std::fill(settings.begin(), settings.end(), 0xFF);  // erased memory
  std::fill(settings.begin(), settings.begin() + kSettingsImageSize, 0);
  PutCountedText(settings, kModeNames, ModeNamesText());
  FillCapacityTable(settings);
  FillSensors(settings);
  FillCalibration(settings);
}

void FillDefaultStorage(std::vector<uint8_t>& storage) {
  std::fill(storage.begin(), storage.end(), 0xFF);
  for (const ServiceText& field : kServiceInfo) {
    const uint32_t slot = 32;
    for (uint32_t b = 0; b < slot; ++b) At(storage, field.address + b) = 0;
    PutCountedText(storage, field.address, field.text);
  }
  PutRecord(storage, kInstallationDate, Stamp(2024, 3, 14, 10, 30, 0));
  PutRecord(storage, kLastReadOut, Stamp(2024, 3, 14, 10, 45, 0));
  At(storage, kServiceInfoState) = 0;
  for (int k = 0; k < 7; ++k) {
    const uint32_t slot = kChannelTextCopies + kChannelTextSlot * k;
    for (uint32_t b = 0; b < kChannelTextSlot; ++b) At(storage, slot + b) = 0;
    PutCountedText(storage, slot, kChannelMessages[k]);
  }
  FillStatistics(storage);
  FillLog(storage);
  for (uint32_t k = 0; k < 5; ++k) Put32(storage, kReadOutCopies + 4 * k, 0);
  Put16(storage, kReadOutLogPosition, 0);
}

void FillDefaultRam(std::vector<uint8_t>& ram) {
  std::fill(ram.begin(), ram.end(), 0);
  At(ram, kStatusByte) = 0xFE;  // every discrete input at rest
  Put16(ram, kConverterCodes, crane::kReferenceCode);
  Put32(ram, kOperatingSeconds, 3 * 3600 + 25 * 60);
  Put32(ram, kLiftCount, crane::kDefaultLogRecords / 2);
  Put32(ram, kOverloadCount, 1);
  Put32(ram, kLiftedTenthsOfTonne, 135);
  Put32(ram, kLogRecordsWritten, crane::kDefaultLogRecords);
  Put16(ram, kLogPosition, crane::kDefaultLogRecords);
}

void FillDefaultMemories(Memories& memories) {
  FillDefaultSettings(memories.settings);
  FillDefaultStorage(memories.storage);
  FillDefaultRam(memories.ram);
  std::fill(memories.clock.begin(), memories.clock.end(), 0);
}

}  // namespace sim
