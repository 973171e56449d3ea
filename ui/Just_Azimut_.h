#pragma once
// The wind sensor calibration (the window keeps its azimuth caption): the
// three wind points' voltages are taken from the live wind sensor voltage,
// and their wind speeds are edited here, in m/s, stored as five times the
// speed. The dialog places itself when shown; a point taken from the sensor
// turns its edit aqua.
#include "ThreePointCalibration.h"

class TJust_Azimut_Form : public TThreePointCalibrationForm {
  Q_OBJECT
 public:
  TJust_Azimut_Form();

  TSpinExtEdit* y1;  // wind speeds of the points, m/s
  TSpinExtEdit* y2;
  TSpinExtEdit* y3;

  void y1Init(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value);
  void y1ChangeValue(TValueControl& Sender, Extended OldValue, Extended NewValue);
  // Value := LiveWindVolts; Y := the speed the shown points give at it, never below 0.
  void ExtText1Query(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value) override;

  void FormShow() override;

 protected:
  void PointTaken(TSpinExtEdit& point) override;
  // "#0.0 м/с" on Y and y1..y3.
  void SetShowPatterns() override;
};
