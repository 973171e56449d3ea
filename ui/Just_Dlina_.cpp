#include "Just_Dlina_.h"

#include "AddressMap.h"
#include "DialogWindow.h"
#include "ExtText.h"
#include "LiveValues.h"

namespace {

constexpr int LengthFontPixels = 20;

const ThreePointDesign Design{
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

TJust_Dlina_Form::TJust_Dlina_Form() : TGeometryPointsCalibrationForm(Design, PointOffsets) {
  // "  100.00 m " is wider than the column at 21 pixels, in the designed
  // width of the dialog.
  for (TExtText* display : {Y, Y1, Y2, Y3}) SetValueFont(display, false, LengthFontPixels);
}

void TJust_Dlina_Form::ExtText1Query(TValueControl&, int, int, Extended& Value) {
  Value = LiveLengthVolts;
  Y->SetValue(LiveBoomLength);
}
