#pragma once
// Helpers for the calibration dialog tests: live sensor voltages set on the
// simulated recorder, the texts the value-bound controls show, and the
// settings image put back after each case.
#include <QString>
#include <array>
#include <cstdint>

#include "Extended.h"
#include "SettingsImage.h"

class ProgramFixture;

// Converter channels of the analogue sensors (RAM 32 + 2 x channel).
enum SensorChannel : int { LoadChannel = 1, LengthChannel = 2, AngleChannel = 3, WindChannel = 4, RodChannel = 5 };

// Fixes the sensor's converter code so that, with the default reference
// (code 4000 for a supply of 5 V in the settings), the live voltage is
// `volts` (rounded to the 1.25 mV of one code).
void SetSensorVolts(ProgramFixture& f, int channel, double volts);

// What a display shows for v: " " + caption (none) + " " + pattern + " ".
QString DisplayText(const char* pattern, Extended v);
// What an edit shows for v: " " + pattern.
QString EditText(const char* pattern, Extended v);

// The Float24 at addr is v, to Float24 precision.
bool StoredNear(int32_t addr, Extended v);

// The image and its two flags, taken now and put back by Restore.
class ImageSnapshot {
 public:
  ImageSnapshot();
  void Restore() const;

 private:
  std::array<uint8_t, SettingsImageSize> image_;
  bool dirty_, changed_;
};
