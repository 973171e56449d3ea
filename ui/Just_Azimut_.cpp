/*
 * Adds three editable wind speeds to the three-point calibration window. The edits share one pair
 * of handlers and are told apart by the record offset each carries as its value address. Reading
 * divides by WindSpeedScale and writing multiplies by it, so the two must stay inverse. The live
 * speed is interpolated from the points as the controls show them.
 */
#include "Just_Azimut_.h"

#include "AddressMap.h"
#include "ExtEdit.h"
#include "ExtText.h"
#include "Interpolation.h"
#include "LiveValues.h"
#include "Placement.h"
#include "SettingsImage.h"

namespace {

const char* const SpeedPattern = "#0.0 м/с";
constexpr int32_t PointsRecordSize = 18;  // three voltages, then three speeds

const ThreePointDesign Design{
    "Just_Azimut_Form",
    "Юстировка азимута",
    431,
    178,
    "Сила ветра:",
    SpeedPattern,
    "Вы уверены в правильности азимута ?",
    WindPointsAddr,
    20,
    8,
};

// The speed points' offsets in the wind record, after the three voltages.
constexpr std::array<int32_t, 3> SpeedOffsets = {9, 12, 15};
const SpinEditDesign SpeedDesign{SpeedPattern, 0.000001L, 10, 0.1L};

}  // namespace

TJust_Azimut_Form::TJust_Azimut_Form() : TThreePointCalibrationForm(Design) {
  TSpinExtEdit** points[] = {&y1, &y2, &y3};
  for (int n = 0; n < 3; ++n) {
    SpinEditDesign cell = SpeedDesign;
    // The 18-byte record holds six values of 3 bytes each, so the voltages take offsets 0 to 8 and
    // the speeds start at 9, 12 and 15.
    cell.valueAdr = SpeedOffsets[static_cast<std::size_t>(n)];
    TSpinExtEdit* edit = MakeSpinEdit(this, PointCell(n, YPointsTop), cell);
    edit->onInit = [this](TValueControl& s, int q, int a, Extended& v) { y1Init(s, q, a, v); };
    edit->onChangeValue = [this](TValueControl& s, Extended o, Extended n) { y1ChangeValue(s, o, n); };
    *points[n] = edit;
  }
}

// With the five-fold scale a stored 50 is shown as 10 m/s.
void TJust_Azimut_Form::y1Init(TValueControl&, int, int ValueAdr, Extended& Value) {
  Value = GetValue(SettingsAddr(WindPointsAddr, PointsRecordSize, ValueAdr)) / WindSpeedScale;
}

void TJust_Azimut_Form::y1ChangeValue(TValueControl& Sender, Extended, Extended NewValue) {
  SetValue(SettingsAddr(WindPointsAddr, PointsRecordSize, Sender.ValueAdr()), NewValue * WindSpeedScale);
}

// Value is set first because the interpolation takes it as its input voltage.
void TJust_Azimut_Form::ExtText1Query(TValueControl&, int, int, Extended& Value) {
  Value = LiveWindVolts;
  // The speeds as shown (m/s), not the stored five-fold values.
  const Extended speed =
      Interpolate3(X1->Value(), y1->Value(), X2->Value(), y2->Value(), X3->Value(), y3->Value(), Value);
  Y->SetValue(speed < 0 ? 0 : speed);
}

void TJust_Azimut_Form::FormShow() {
  CentreAboveTaskbar(this);
  ReloadControls();
}

void TJust_Azimut_Form::PointTaken(TSpinExtEdit& point) { point.SetColor(TakenColor); }

// Needs y1 to y3, which have no value until this class's constructor has made them.
void TJust_Azimut_Form::SetShowPatterns() {
  const QString pattern = QString::fromUtf8(SpeedPattern);
  Y->SetValueFormat(pattern);
  for (TSpinExtEdit* edit : {y1, y2, y3}) edit->SetValueFormat(pattern);
}
