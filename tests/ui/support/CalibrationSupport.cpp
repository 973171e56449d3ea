/*
 * Turns sensor volts into converter codes for the simulator, builds the texts expected in
 * controls, and compares or restores the global settings state.
 */
#include "CalibrationSupport.h"

#include <algorithm>
#include <cmath>

#include "FormatValue.h"
#include "ProgramFixture.h"

namespace {

constexpr double kCodesPerVolt = 4000.0 / 5.0;

}  // namespace

void SetSensorVolts(ProgramFixture& f, int channel, double volts) {
  // At 800 codes per volt, 2.5 V gives code 2000; lround picks the nearest code.
  f.Sim().SetConverterCode(channel, static_cast<uint16_t>(std::lround(volts * kCodesPerVolt)));
}

QString DisplayText(const char* pattern, Extended v) {
  return QStringLiteral("  ") + QString::fromStdString(FormatValue(pattern, v)) + QLatin1Char(' ');
}

QString EditText(const char* pattern, Extended v) {
  return QLatin1Char(' ') + QString::fromStdString(FormatValue(pattern, v));
}

bool StoredNear(int32_t addr, Extended v) {
  const Extended stored = GetValue(addr);
  // The tolerance is relative above 1 and absolute below it: 50 allows 0.005, 0.2 allows 0.0001.
  return std::fabs(stored - v) <= 1e-4L * std::max<Extended>(1, std::fabs(v));
}

ImageSnapshot::ImageSnapshot() : image_(SettingsImage), dirty_(SettingsDirty), changed_(SettingsChanged) {}

void ImageSnapshot::Restore() const {
  SettingsImage = image_;
  SettingsDirty = dirty_;
  SettingsChanged = changed_;
}
