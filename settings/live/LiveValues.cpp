/*
 * Defines the live globals and moves them to and from one LiveValues struct. CurrentLiveValues and
 * AssignLiveValues mirror each other field by field, so a new global needs a line in both.
 */
#include "LiveValues.h"

std::array<uint16_t, LiveAdcCount> LiveAdc{};
uint8_t LiveFlags = 0;
Extended LiveVoltScale = 0;
Extended LiveLoadSensorVolts = 0;
Extended LiveLengthVolts = 0;
Extended LiveAngleVolts = 0;
Extended LiveWindVolts = 0;
Extended LiveRodVolts = 0;
Extended LiveLoadVolts = 0;
Extended LiveBoomLength = 0;
Extended LiveBoomAngle = 0;
Extended LiveWeight = 0;
Extended LiveCorrAngle = 0;
Extended LiveReach = 0;
int32_t LiveModeIndex = 0;
Extended LiveCapacity = 0;
Extended LiveLoadPercent = 0;
Extended LiveWind = 0;

// Every field of LiveValues defaults to zero, so a line left out here would compile and read as 0.
LiveValues CurrentLiveValues() {
  LiveValues v;
  v.readings.adc = LiveAdc;
  v.readings.flags = LiveFlags;
  v.voltScale = LiveVoltScale;
  v.loadSensorVolts = LiveLoadSensorVolts;
  v.lengthVolts = LiveLengthVolts;
  v.angleVolts = LiveAngleVolts;
  v.windVolts = LiveWindVolts;
  v.rodVolts = LiveRodVolts;
  v.loadVolts = LiveLoadVolts;
  v.boomLength = LiveBoomLength;
  v.boomAngle = LiveBoomAngle;
  v.weight = LiveWeight;
  v.corrAngle = LiveCorrAngle;
  v.reach = LiveReach;
  v.modeIndex = LiveModeIndex;
  v.capacity = LiveCapacity;
  v.loadPercent = LiveLoadPercent;
  v.wind = LiveWind;
  return v;
}

void AssignLiveValues(const LiveValues& v) {
  LiveAdc = v.readings.adc;
  LiveFlags = v.readings.flags;
  LiveVoltScale = v.voltScale;
  LiveLoadSensorVolts = v.loadSensorVolts;
  LiveLengthVolts = v.lengthVolts;
  LiveAngleVolts = v.angleVolts;
  LiveWindVolts = v.windVolts;
  LiveRodVolts = v.rodVolts;
  LiveLoadVolts = v.loadVolts;
  LiveBoomLength = v.boomLength;
  LiveBoomAngle = v.boomAngle;
  LiveWeight = v.weight;
  LiveCorrAngle = v.corrAngle;
  LiveReach = v.reach;
  LiveModeIndex = v.modeIndex;
  LiveCapacity = v.capacity;
  LiveLoadPercent = v.loadPercent;
  LiveWind = v.wind;
}

// LiveLoadVolts, the scale, the converter words and the values derived from them stay as they
// were, so after this call the globals no longer all describe the same tick.
void ClearLiveSensorVolts() {
  LiveLoadSensorVolts = 0;
  LiveLengthVolts = 0;
  LiveAngleVolts = 0;
  LiveWindVolts = 0;
  LiveRodVolts = 0;
}
