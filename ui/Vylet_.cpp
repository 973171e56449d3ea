/*
 * Dialog for the reach corrections, working directly on the settings image: init handlers read
 * stored values and change handlers write them back at once. Three columns pair a boom length from
 * the geometry record with an editable deflection angle, and one set of handlers serves all three
 * by using each control's offset. A single polled display drives the whole group of current
 * values. Each show reloads the controls first and then adapts the layout to the boom type held in
 * the settings.
 */
#include "Vylet_.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "AddressMap.h"
#include "ExtEdit.h"
#include "ExtText.h"
#include "Geometry_.h"
#include "LiveValues.h"
#include "Placement.h"
#include "SettingsImage.h"
#include "Windows.h"

namespace {

const char* const LengthPattern = "#####0.00 m";
constexpr int RowHeight = 25;
constexpr int FontPixels = 21;
// In the designed widths of the frames, three columns of "  100.00 m " fit
// the deflection frame only at 16 pixels and its edits' " - 10.00°" at 17;
// the current values' narrow frame fits "  100.00 m " at 19.
constexpr int PointLengthFontPixels = 16;
constexpr int PointAngleFontPixels = 17;
constexpr int CurrentFontPixels = 19;
// Columns of the deflection frame: captions, then one column per point.
constexpr int FirstColumn = 84, ColumnStep = 90, ColumnWidth = 88;

const SpinEditDesign DeflectionDesign{" #0.00°", -10, 10, 0.01L};
const SpinEditDesign CorrectionDesign{" #0.00", -30, 30, 0.01L};

// Rectangle of column n, counted from 0. Column 2 starts at 84 + 2 * 90 = 264 and ends at 352,
// inside the telescopic frame's 359; a step of 90 with a width of 88 leaves a gap of 2 pixels.
QRect Column(int n, int top) { return QRect(FirstColumn + ColumnStep * n, top, ColumnWidth, RowHeight); }

}  // namespace

TVylet_Form::TVylet_Form() : TDialogWindow("Vylet_Form", "Вылет стрелы", 494, 234) {
  // The current values down the right-hand side.
  GroupBox8 = MakeGroupBox("Текущие значения", this, QRect(371, 8, 115, 184));
  Label4 = MakeLabel("Длина стрелы:", GroupBox8, 8, 22);
  // The only one of the three current values with a query handler. The angle and reach displays
  // below have none and are filled from ExtText1Query.
  ExtText1 = MakeLiveDisplay(GroupBox8, QRect(8, 40, 99, RowHeight), LengthPattern, CurrentFontPixels);
  ExtText1->onQuery = [this](TValueControl& s, int q, int a, Extended& v) { ExtText1Query(s, q, a, v); };
  Label9 = MakeLabel("Угол стрелы:", GroupBox8, 8, 74);
  ExtText3 = MakeDisplay(GroupBox8, QRect(8, 92, 99, RowHeight), "#####0.0°", 0, CurrentFontPixels);
  Label1 = MakeLabel("Вылет:", GroupBox8, 8, 126, true);
  ExtText2 = MakeDisplay(GroupBox8, QRect(8, 144, 99, RowHeight), LengthPattern, 0, CurrentFontPixels);
  SetValueFont(ExtText2, true, CurrentFontPixels);

  GroupBox2 = MakeGroupBox("Прогиб стрелы от нагрузки", this, QRect(8, 8, TelescopicFrameWidth, 100));
  Label2 = MakeLabel("Длина стрелы:", GroupBox2, 6, 34);
  Label3 = MakeLabel("Угол прогиба:", GroupBox2, 6, 68);
  // Addresses of the named members, so that the loops can create the controls and still fill the
  // fields the rest of the class uses. Their order must match PointOffsets.
  TExtText** lengths[] = {&ExtText4, &ExtText5, &ExtText6};
  TSpinExtEdit** deflections[] = {&y1, &y2, &y3};
  for (int n = 0; n < 3; ++n) {
    const int offset = PointOffsets[static_cast<std::size_t>(n)];
    TExtText* length = MakeDisplay(GroupBox2, Column(n, 28), LengthPattern, offset, PointLengthFontPixels);
    length->onQuery = [this](TValueControl& s, int q, int a, Extended& v) { ExtText4Query(s, q, a, v); };
    *lengths[n] = length;
  }
  for (int n = 0; n < 3; ++n) {
    SpinEditDesign cell = DeflectionDesign;
    // The offset tells the shared handlers which point this edit belongs to. It is the same offset
    // the length display in that column uses, which keeps angle and length paired.
    cell.valueAdr = PointOffsets[static_cast<std::size_t>(n)];
    TSpinExtEdit* deflection = MakeSpinEdit(GroupBox2, Column(n, 62), cell, PointAngleFontPixels);
    deflection->onInit = [this](TValueControl& s, int q, int a, Extended& v) { y1Init(s, q, a, v); };
    // Inside the lambda, n is the new value, not the loop's column number. The column is recovered
    // from the sender's offset instead.
    deflection->onChangeValue = [this](TValueControl& s, Extended o, Extended n) { y1ChangeValue(s, o, n); };
    *deflections[n] = deflection;
  }

  Label5 = MakeWrappedLabel("Коррекция вылета при максимальной длине стрелы.", this, QRect(8, 116, 230, 40),
                            Qt::AlignCenter);
  SpinExtEdit1 = MakeSpinEdit(this, QRect(246, 124, 110, RowHeight), CorrectionDesign, FontPixels);
  SpinExtEdit1->onInit = [this](TValueControl& s, int q, int a, Extended& v) { SpinExtEdit1Init(s, q, a, v); };
  SpinExtEdit1->onChangeValue = [this](TValueControl& s, Extended o, Extended n) { SpinExtEdit1ChangeValue(s, o, n); };

  Button1 = MakeButton("ЗАКРЫТЬ", this, QRect(8, 200, 100, RowHeight));
  connect(Button1, &QPushButton::clicked, this, &TVylet_Form::Button1Click);
}

// Besides answering for the boom length, pushes reach and angle into their displays, so one poll
// refreshes all three. Dropping this query would freeze the other two as well.
void TVylet_Form::ExtText1Query(TValueControl&, int, int, Extended& Value) {
  Value = LiveBoomLength;
  ExtText2->SetValue(LiveReach);
  ExtText3->SetValue(LiveBoomAngle);
}

void TVylet_Form::ExtText4Query(TValueControl&, int, int ValueAdr, Extended& Value) {
  Value = GetValue(SettingsAddr(GeometryRecordAddr, GeometryRecordSize, ValueAdr));
}

void TVylet_Form::y1Init(TValueControl&, int, int ValueAdr, Extended& Value) {
  Value = GetValue(SettingsAddr(DeflectionAddr, DeflectionRecordSize, ValueAdr));
}

// The change callback receives no offset argument, unlike the init one, so the cell is found
// through the sender.
void TVylet_Form::y1ChangeValue(TValueControl& Sender, Extended, Extended NewValue) {
  SetValue(SettingsAddr(DeflectionAddr, DeflectionRecordSize, Sender.ValueAdr()), NewValue);
}

// The correction at maximum length is shown and edited as its difference
// from the one at minimum length, which is never written here.
void TVylet_Form::SpinExtEdit1Init(TValueControl&, int, int, Extended& Value) {
  // Offset 3 holds the correction at maximum length and offset 0 the one at minimum. With 0.80 and
  // 0.50 stored, the edit shows 0.30.
  Value = GetValue(SettingsAddr(ReachCorrectionAddr, ReachCorrectionRecordSize, 3)) -
          GetValue(SettingsAddr(ReachCorrectionAddr, ReachCorrectionRecordSize, 0));
}

// Inverse of the init handler: with 0.50 stored at minimum length, entering 0.40 stores 0.90 at
// maximum. The edit's limits of -30 and 30 bound the difference, not the stored sum. The minimum
// is read again at each change, so the sum uses its present value.
void TVylet_Form::SpinExtEdit1ChangeValue(TValueControl&, Extended, Extended NewValue) {
  SetValue(SettingsAddr(ReachCorrectionAddr, ReachCorrectionRecordSize, 3),
           NewValue + GetValue(SettingsAddr(ReachCorrectionAddr, ReachCorrectionRecordSize, 0)));
}

void TVylet_Form::Button1Click() { close(); }

void TVylet_Form::FormShow() {
  CentreAboveTaskbar(this);
  Button1->setFocus();
  TExtText::InitAll(this);
  TSpinExtEdit::InitAll(this);
  LayoutForBoomType();
}

// Sets width, focus policy and visibility for both boom types, so a window last shown for a fixed
// boom is fully restored when the settings now say telescopic.
void TVylet_Form::LayoutForBoomType() {
  const bool telescopic = ImageByte(TelescopicBoomAddr) != 0;
  GroupBox2->resize(telescopic ? TelescopicFrameWidth : FixedFrameWidth, GroupBox2->height());
  // The columns outside the frame cannot be seen, so the keyboard cannot reach them either.
  for (TSpinExtEdit* hidden : {y2, y3}) hidden->setFocusPolicy(telescopic ? Qt::StrongFocus : Qt::NoFocus);
  Label5->setVisible(telescopic);
  SpinExtEdit1->setVisible(telescopic);
}

void TVylet_Form::FormClose() {
  TExtText::PassAll(this);
  // The pointer is null before the windows are created and after they are destroyed, hence the
  // first test. The second skips a geometry dialog that is already closed, as happens when
  // CloseSettingsDialogs closes it ahead of this one.
  if (Geometry_Form && Geometry_Form->isVisible()) Geometry_Form->close();
}
