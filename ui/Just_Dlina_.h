#pragma once
// The reach (boom length) sensor calibration: the three length points'
// voltages are taken from the live length sensor voltage; the boom lengths
// of the points come from the crane geometry and are shown read-only.
#include "ThreePointCalibration.h"

class TJust_Dlina_Form : public TGeometryPointsCalibrationForm {
  Q_OBJECT
 public:
  TJust_Dlina_Form();

  // Value := LiveLengthVolts; Y := LiveBoomLength.
  void ExtText1Query(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value) override;
};
