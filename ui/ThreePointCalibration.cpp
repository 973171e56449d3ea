/*
 * Runs a dialog that calibrates a sensor by three points, each pairing a stored voltage with a
 * value. A subclass supplies the design and the live query; this base builds the controls and
 * connects the edits to the settings image. A point can be typed or taken from the live voltage,
 * and an edit's change goes straight into the image through X1ChangeValue. FormShow reloads the
 * controls from the image, and FormCloseQuery holds the dialog open until the voltages are in
 * order. The geometry subclass adds a row of displays read from the crane geometry record.
 */
#include "ThreePointCalibration.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "AddressMap.h"
#include "ExtEdit.h"
#include "ExtText.h"
#include "Interaction.h"
#include "SettingsImage.h"

namespace {

const char* const VoltsPattern = "#####0.00 V";
const char* const InconsistentMessage = "Юстировка выполнена неправильно ! Повторите !";
constexpr Extended PointVoltsMin = 0.000001L;
constexpr Extended PointVoltsStep = 0.01L;
constexpr int32_t PointsRecordSize = 9;  // three Float24 points

// Columns of the three points, right of the row captions.
constexpr int FirstColumn = 100, ColumnStep = 106, ColumnWidth = 104, RowHeight = 25;
constexpr int XPointsTop = 104, ButtonsTop = 134;
// Equals 206, the left edge of the second point's column, so the live displays line up with X2.
constexpr int ValueColumn = FirstColumn + ColumnStep;  // live voltage and computed value

}  // namespace

// Works for either direction: 4, 2.5, 1 passes because 2.5 lies between 1 and 4. Equal neighbours
// such as 1, 1, 3 fail, since both comparisons are strict.
bool MiddlePointInside(Extended x1, Extended x2, Extended x3) { return x2 < std::max(x1, x3) && x2 > std::min(x1, x3); }

// Counts from 0, unlike PointVolts: n = 2 starts at 100 + 2 * 106 = 312.
QRect TThreePointCalibrationForm::PointCell(int n, int top) {
  return QRect(FirstColumn + ColumnStep * n, top, ColumnWidth, RowHeight);
}

// The design is copied, but its texts are plain pointers, and the question is read again at each
// button press. The strings must therefore outlive the dialog.
TThreePointCalibrationForm::TThreePointCalibrationForm(const ThreePointDesign& design)
    : TDialogWindow(design.objectName, design.caption, design.width, design.height), design_(design) {
  Label1 = MakeLabel("Текущее напряжение датчика:", this, design.labelLeft, 12);
  ExtText1 = MakeLiveDisplay(this, QRect(ValueColumn, 8, ColumnWidth, RowHeight), VoltsPattern);
  ExtText1->onQuery = [this](TValueControl& s, int q, int a, Extended& v) { ExtText1Query(s, q, a, v); };
  Label4 = MakeLabel(design.valueName, this, design.labelLeft, 42, true);
  Y = MakeDisplay(this, QRect(ValueColumn, 38, ColumnWidth, RowHeight), design.valuePattern);
  Label2 = MakeLabel("Точки юстировки:", this, 8, YPointsTop + 4);
  Label3 = MakeLabel("Записано Вольт:", this, 8, XPointsTop + 4);

  const SpinEditDesign pointVolts{VoltsPattern, PointVoltsMin, design.pointVoltsMax, PointVoltsStep};
  // Pointers to the three members let one loop create the edits and still fill X1, X2 and X3.
  TSpinExtEdit** points[] = {&X1, &X2, &X3};
  for (int n = 0; n < 3; ++n) {
    SpinEditDesign cell = pointVolts;
    // The offset within the record is what tells the edits apart, because they share the same two
    // handlers.
    cell.valueAdr = PointOffsets[static_cast<std::size_t>(n)];
    TSpinExtEdit* edit = MakeSpinEdit(this, PointCell(n, XPointsTop), cell);
    edit->onInit = [this](TValueControl& s, int q, int a, Extended& v) { X1Init(s, q, a, v); };
    edit->onChangeValue = [this](TValueControl& s, Extended o, Extended n) { X1ChangeValue(s, o, n); };
    *points[n] = edit;
  }

  Button1 = MakeButton("ЗАПИСАТЬ !", this, PointCell(0, ButtonsTop));
  Button2 = MakeButton("ЗАПИСАТЬ !", this, PointCell(1, ButtonsTop));
  Button3 = MakeButton("ЗАПИСАТЬ !", this, PointCell(2, ButtonsTop));
  Button4 = MakeButton("ЗАКРЫТЬ", this, QRect(FirstColumn + 2 * ColumnStep, 38, ColumnWidth, RowHeight));
  connect(Button1, &QPushButton::clicked, this, &TThreePointCalibrationForm::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TThreePointCalibrationForm::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TThreePointCalibrationForm::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TThreePointCalibrationForm::Button4Click);
}

// Points count from 1 here; another number gives a null pointer, which the caller has to expect.
TSpinExtEdit* TThreePointCalibrationForm::PointVolts(int n) const {
  switch (n) {
    case 1: return X1;
    case 2: return X2;
    case 3: return X3;
    default: return nullptr;
  }
}

void TThreePointCalibrationForm::X1Init(TValueControl&, int, int ValueAdr, Extended& Value) {
  // The address is the sensor's base plus the edit's offset; the third point, at offset 6, is read
  // from base + 6 inside the 9-byte record.
  Value = GetValue(SettingsAddr(design_.pointVoltsAddr, PointsRecordSize, ValueAdr));
}

void TThreePointCalibrationForm::X1ChangeValue(TValueControl& Sender, Extended, Extended NewValue) {
  // Stored before the colour changes, so a coloured edit marks a value already in the settings
  // image.
  SetValue(SettingsAddr(design_.pointVoltsAddr, PointsRecordSize, Sender.ValueAdr()), NewValue);
  Sender.SetColor(ChangedColor);
}

void TThreePointCalibrationForm::TakePoint(TSpinExtEdit* point) {
  if (UI().AskYesNo(design_.question) == Answer::No) return;
  // The live voltage is read after the answer, not when the button was pressed. PointTaken follows
  // even if the number is the same as before.
  point->SetValue(ExtText1->Value());
  PointTaken(*point);
}

void TThreePointCalibrationForm::Button1Click() { TakePoint(X1); }
void TThreePointCalibrationForm::Button2Click() { TakePoint(X2); }
void TThreePointCalibrationForm::Button3Click() { TakePoint(X3); }
void TThreePointCalibrationForm::Button4Click() { close(); }

void TThreePointCalibrationForm::ReloadControls() {
  Button4->setFocus();
  // The subclass's patterns must be in place before InitAll loads the displays that use them.
  SetShowPatterns();
  TExtText::InitAll(this);
  TSpinExtEdit::InitAll(this);
}

void TThreePointCalibrationForm::FormShow() { ReloadControls(); }

void TThreePointCalibrationForm::FormCloseQuery(bool& canClose) {
  // canClose is touched only on refusal. Refusing undoes nothing: the edits' changes are already
  // in the settings image, so the user has to correct the points to leave.
  if (MiddlePointInside(X1->Value(), X2->Value(), X3->Value())) return;
  UI().Beep();
  UI().ShowMessage(InconsistentMessage);
  canClose = false;
}

void TThreePointCalibrationForm::FormClose() { ExtText1->Pass(); }

// ---- Points of the crane geometry -------------------------------------------------

TGeometryPointsCalibrationForm::TGeometryPointsCalibrationForm(const ThreePointDesign& design,
                                                               const std::array<int32_t, 3>& yOffsets)
    : TThreePointCalibrationForm(design) {
  // As with the X edits, one loop fills three members. The offset handed to each display comes
  // back as ValueAdr in Y1Query.
  TExtText** points[] = {&Y1, &Y2, &Y3};
  for (int n = 0; n < 3; ++n) {
    TExtText* display =
        MakeDisplay(this, PointCell(n, YPointsTop), design.valuePattern, yOffsets[static_cast<std::size_t>(n)]);
    display->onQuery = [this](TValueControl& s, int q, int a, Extended& v) { Y1Query(s, q, a, v); };
    *points[n] = display;
  }
}

void TGeometryPointsCalibrationForm::Y1Query(TValueControl&, int, int ValueAdr, Extended& Value) {
  // Reads from the geometry record, not from the sensor's own points, so these displays follow
  // changes made to the crane geometry when they are next loaded.
  Value = GetValue(SettingsAddr(GeometryRecordAddr, GeometryRecordSize, ValueAdr));
}
