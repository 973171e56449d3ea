#pragma once
// The boom angle sensor calibration: the three angle points' voltages are
// taken from the live angle sensor voltage; the boom angles of the points
// come from the crane geometry and are shown read-only. A small picture of
// a luffing boom sits at the top left.
#include "ThreePointCalibration.h"

class QLabel;

class TJust_Ugol_Form : public TGeometryPointsCalibrationForm {
  Q_OBJECT
 public:
  TJust_Ugol_Form();

  QLabel* Image1;  // the decorative picture

  // Value := LiveAngleVolts; Y := LiveBoomAngle.
  void ExtText1Query(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value) override;

 protected:
  // "##0.0°" on Y and Y1..Y3.
  void SetShowPatterns() override;
};

// The angle dialog's picture: a boom raised over its heel with the angle
// marked, drawn at `size`.
QPixmap BoomAnglePicture(const QSize& size);
