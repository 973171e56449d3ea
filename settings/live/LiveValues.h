#pragma once
// The crane's live values: recomputed by the measurement tick every 300 ms
// from the recorder's converter codes and the settings image, read by the
// dialogs. All zero at program start.
#include <array>
#include <cstdint>

#include "Extended.h"

constexpr int LiveAdcCount = 8;

// Converter words from recorder RAM 32, 34, ..., 46 (index k: address 32 + 2k);
// [0] is the code of the converter's reference voltage.
extern std::array<uint16_t, LiveAdcCount> LiveAdc;
extern uint8_t LiveFlags;             // status byte, RAM 6: bits 1..7 are the discrete channels
extern Extended LiveVoltScale;        // V per code
extern Extended LiveLoadSensorVolts;  // V, LiveAdc[1]
extern Extended LiveLengthVolts;      // V, LiveAdc[2]
extern Extended LiveAngleVolts;       // V, LiveAdc[3]
extern Extended LiveWindVolts;        // V, LiveAdc[4]
extern Extended LiveRodVolts;         // V, LiveAdc[5]
extern Extended LiveLoadVolts;        // V, load sensor after rod-pressure compensation
extern Extended LiveBoomLength;       // m
extern Extended LiveBoomAngle;        // degrees
extern Extended LiveWeight;           // t
extern Extended LiveCorrAngle;        // degrees, corrected for deflection under the load
extern Extended LiveReach;            // m
extern int32_t LiveModeIndex;         // capacity-table row chosen by boom length
extern Extended LiveCapacity;         // t, never of magnitude below 0.001
extern Extended LiveLoadPercent;      // %
extern Extended LiveWind;             // 5 x m/s; 0 without a wind sensor

// What the recorder reports in one tick.
struct LiveReadings {
  std::array<uint16_t, LiveAdcCount> adc{};
  uint8_t flags = 0;
};

// All live values of one tick, as one value.
struct LiveValues {
  LiveReadings readings;
  Extended voltScale = 0;
  Extended loadSensorVolts = 0, lengthVolts = 0, angleVolts = 0, windVolts = 0, rodVolts = 0;
  Extended loadVolts = 0;
  Extended boomLength = 0, boomAngle = 0;
  Extended weight = 0, corrAngle = 0, reach = 0;
  int32_t modeIndex = 0;
  Extended capacity = 0, loadPercent = 0, wind = 0;
};

// The globals above as one value, and assigning all of them.
LiveValues CurrentLiveValues();
void AssignLiveValues(const LiveValues& values);

// The five sensor voltages := 0 (done when the main window is shown).
void ClearLiveSensorVolts();
