#pragma once
// The live computation of one measurement tick as a pure function: from the
// settings, the converter words and status byte the recorder reported, and
// the previous volts-per-code scale, to every live value. Nothing is cached:
// each call reads the settings afresh, so an edit shows on the next tick.
#include <cstdint>

#include "Extended.h"
#include "LiveValues.h"
#include "SettingsView.h"

// Reference codes up to this value mean the converter has no reference.
constexpr uint16_t MissingReferenceMaxCode = 200;
// Capacities of smaller magnitude are replaced by this value.
constexpr Extended MinCapacityMagnitude = 0.001L;

inline bool ReferenceMissing(const LiveReadings& readings) { return readings.adc[0] <= MissingReferenceMaxCode; }

// Every live value of the tick. With the reference missing the previous
// scale is kept and everything else is computed with it.
LiveValues ComputeLiveValues(const SettingsView& settings, const LiveReadings& readings, Extended previousVoltScale);

// The capacity-table row for a boom length: the first row whose boom length
// exceeds it, the row after the filled ones when none does; row 0 for a
// fixed boom or while the guard byte is 100 or above.
int32_t SelectModeRow(const SettingsView& settings, Extended boomLength);
