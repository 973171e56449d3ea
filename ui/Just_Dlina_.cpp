#include "Just_Dlina_.h"

#include "AddressMap.h"
#include "ExtText.h"
#include "LiveValues.h"

namespace {

const ThreePointDesign kDesign{
    "Just_Dlina_Form",
    "Юстировка вылета",
    419,
    182,
    "Вылет:",
    "#####0.00 m",
    "Вы уверены в правильности длины стрелы ?",
    LengthVoltsAddr,
    20,
    8,
};

}  // namespace

TJust_Dlina_Form::TJust_Dlina_Form() : TGeometryPointsCalibrationForm(kDesign, PointOffsets) {}

void TJust_Dlina_Form::ExtText1Query(TValueControl&, int, int, Extended& Value) {
  Value = LiveLengthVolts;
  Y->SetValue(LiveBoomLength);
}
