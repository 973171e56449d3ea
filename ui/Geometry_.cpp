/*
 * Fills the crane geometry dialog from the settings image and writes edits back to it. The
 * constructor gives each edit an onInit callback that fetches its number and an onChangeValue
 * callback that stores the new one. Edits of one kind share a handler and are told apart by
 * ValueAdr, an offset into a settings record. A changed reach or triangle field also leads to
 * RecomputeSensitivity, which reads its inputs from the edits, so FormShow has to load them first.
 * FormShow puts the settings' change flags back afterwards.
 */
#include "Geometry_.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "AddressMap.h"
#include "Application.h"
#include "ExtEdit.h"
#include "ExtText.h"
#include "Interaction.h"
#include "Just_Azimut_.h"
#include "Just_Dlina_.h"
#include "Just_Ugol_.h"
#include "Sensitivity.h"
#include "Sensor_.h"
#include "SettingsImage.h"
#include "Translate.h"
#include "Unit1.h"
#include "Ves_.h"
#include "Windows.h"

namespace {

const char* const ImpossibleTriangle = "Такой треугольник невозможен !";
const char* const AnglePattern = "##0.0°";

constexpr int RowHeight = 25;
// The columns are 116 pixels apart: an edit of 114 and a gap of 2. The last one ends at 342 + 114
// = 456, just inside the 459 pixels of GroupBox1.
constexpr int ColumnLeft[3] = {110, 226, 342};
constexpr int ColumnWidth = 114;
// The hidden controls lie right of the client area; they are never shown.
constexpr int HiddenLeft = 480;

const SpinEditDesign ReachDesign{"#####0.00 m", 0.00001L, 100, 0.01L};
const SpinEditDesign CapacityDesign{"#####0.00 T", 0.00001L, 100, 0.01L};
const SpinEditDesign SideDesign{"#####0.00 m", -1, 10000, 0.01L};
const SpinEditDesign AngleDesign{AnglePattern, 0.000001L, 90, 0.1L};
const SpinEditDesign VyletNormDesign{"#####0.00 m", 0.00001L, 20, 0.01L};
const SpinEditDesign VyletOffsetDesign{"#####0.00 m", 0.00001L, 10000, 0.01L};
// These limits reach beyond the fields: RecomputeSensitivity reads them back from S_min_min and
// hands them to the computation as its cell rule.
const SpinEditDesign SensitivityDesign{"#####0.000", -10, 10, 0.005L};

// Takes the design by value, because it writes the offset into its own copy; the shared constant
// must stay the same for the next edit.
TSpinExtEdit* MakeTableEdit(QWidget* parent, int column, int top, SpinEditDesign design, int valueAdr) {
  design.valueAdr = valueAdr;
  TSpinExtEdit* edit = MakeSpinEdit(parent, QRect(ColumnLeft[column], top, ColumnWidth, RowHeight), design);
  SetValueFont(edit, false, ValueFontPixels);
  return edit;
}

QLabel* MakeColumnCaption(const char* caption, QWidget* parent, int column, int top) {
  return MakeWrappedLabel(caption, parent, QRect(ColumnLeft[column], top, ColumnWidth, 16), Qt::AlignCenter);
}

// Sets no ValueAdr: the callbacks of these edits carry their full address themselves.
TSpinExtEdit* MakeHiddenEdit(QWidget* parent, int top, const SpinEditDesign& design) {
  TSpinExtEdit* edit = MakeSpinEdit(parent, QRect(HiddenLeft, top, ColumnWidth, RowHeight), design);
  edit->setVisible(false);
  return edit;
}

// The address of sensitivity cell S_<reach>_<angle> in the load-sensor record.
int SensitivityValueAdr(std::size_t cell) {
  // The result is relative to LoadTablesAddr, since S_min_minInit and S_min_minChangeValue pass it
  // to SettingsAddr with that base. Each reach point has its own table group, and the angle points
  // lie 3 apart within it. Cell 5, for example, is reach point 2 and angle point 1, which gives
  // two group sizes, plus the distance to the normalisation table, plus 3.
  return static_cast<int>(LoadTableGroupSize * SensitivityReachPoint(cell) + NormalisationTableAddr - LoadTablesAddr +
                          3 * SensitivityAnglePoint(cell));
}

std::string FaultMessage(const SensitivityFault& fault) {
  // The sentence is translated with its %1 still in place and the fault's text is filled in
  // afterwards, so one translation serves every fault.
  return FillIn(Translate("Geometry_",
                          "The sensitivity matrix was not recomputed: %1. The reach is stored, the other steps are "
                          "left out."),
                {fault.what()});
}

}  // namespace

// Creates the controls and attaches their handlers, but loads no settings; that waits for
// FormShow.
TGeometry_Form::TGeometry_Form() : TDialogWindow("Geometry_Form", "Грузоподъемность крана", 475, 172) {
  GroupBox1 = MakeGroupBox("", this, QRect(8, 4, 459, 124));
  Label1 = MakeColumnCaption("Мин.", GroupBox1, 0, 12);
  Label2 = MakeColumnCaption("Сред.", GroupBox1, 1, 12);
  Label3 = MakeColumnCaption("Макс.", GroupBox1, 2, 12);
  Label7 = MakeLabel("Вылет", GroupBox1, 8, 36);
  Dl_min = MakeTableEdit(GroupBox1, 0, 30, ReachDesign, PointOffsets[0]);
  Dl_mid = MakeTableEdit(GroupBox1, 1, 30, ReachDesign, PointOffsets[1]);
  Dl_max = MakeTableEdit(GroupBox1, 2, 30, ReachDesign, PointOffsets[2]);
  Label11 = MakeColumnCaption("Макс.", GroupBox1, 0, 66);
  Label10 = MakeColumnCaption("Сред.", GroupBox1, 1, 66);
  Label9 = MakeColumnCaption("Мин.", GroupBox1, 2, 66);
  Label8 = MakeLabel("Грузоподъемность", GroupBox1, 8, 90);
  // A capacity has the same offset as the reach above it, so one column always describes one point
  // of the load curve.
  SpinExtEdit1 = MakeTableEdit(GroupBox1, 0, 84, CapacityDesign, PointOffsets[0]);
  SpinExtEdit2 = MakeTableEdit(GroupBox1, 1, 84, CapacityDesign, PointOffsets[1]);
  SpinExtEdit3 = MakeTableEdit(GroupBox1, 2, 84, CapacityDesign, PointOffsets[2]);
  // One pair of handlers serves all three reaches; the ValueAdr given above tells them which point
  // is meant.
  for (TSpinExtEdit* reach : {Dl_min, Dl_mid, Dl_max}) {
    reach->onInit = [this](TValueControl& s, int q, int a, Extended& v) { Dl_minInit(s, q, a, v); };
    reach->onChangeValue = [this](TValueControl& s, Extended o, Extended n) { Dl_minChangeValue(s, o, n); };
  }
  for (TSpinExtEdit* capacity : {SpinExtEdit1, SpinExtEdit2, SpinExtEdit3}) {
    capacity->onInit = [this](TValueControl& s, int q, int a, Extended& v) { SpinExtEdit1Init(s, q, a, v); };
    capacity->onChangeValue = [this](TValueControl& s, Extended o, Extended n) { SpinExtEdit1ChangeValue(s, o, n); };
  }
  Button2 = MakeButton("ЗАКРЫТЬ", this, QRect(190, 138, 96, 27));
  Button1 = MakeButton("ЗАКРЫТЬ", this, QRect(190, 180, 96, 27));

  // ---- Hidden controls ----
  A = MakeHiddenEdit(this, 0, SideDesign);
  B = MakeHiddenEdit(this, 30, SideDesign);
  C = MakeHiddenEdit(this, 60, SideDesign);
  Alpha = MakeHiddenEdit(this, 90, AngleDesign);
  Vylet_Norm = MakeHiddenEdit(this, 120, VyletNormDesign);
  Vylet_0 = MakeHiddenEdit(this, 150, VyletOffsetDesign);
  BindTriangleField(A, CylinderSideAAddr);
  BindTriangleField(B, CylinderSideBAddr);
  BindTriangleField(C, CylinderSideCAddr);
  BindTriangleField(Alpha, CylinderAlphaAddr);
  // This address is the start of the reach correction record, offset 0.
  BindTriangleField(Vylet_Norm, SettingsAddr(ReachCorrectionAddr, ReachCorrectionRecordSize, 0));
  // The reach offset is shown and stored negated.
  Vylet_0->onInit = [](TValueControl&, int, int, Extended& v) { v = -GetValue(ReachOffsetAddr); };
  // Does not recompute the matrix, unlike the fields bound above, because Vylet_0 is not among the
  // inputs of RecomputeSensitivity.
  Vylet_0->onChangeValue = [](TValueControl&, Extended, Extended n) { SetValue(ReachOffsetAddr, -n); };

  GroupBox2 = MakeGroupBox("Матрица чуствит.", this, QRect(HiddenLeft, 180, 340, 100));
  // Holds the addresses of the member pointers, since the loop below is what fills them. The order
  // has to match SensitivityCell: the reach point runs fastest, then the angle point.
  TSpinExtEdit** cells[SensitivityCellCount] = {&S_min_min, &S_mid_min, &S_max_min, &S_min_mid, &S_mid_mid,
                                                &S_max_mid, &S_min_max, &S_mid_max, &S_max_max};
  for (std::size_t i = 0; i < SensitivityCellCount; ++i) {
    SpinEditDesign design = SensitivityDesign;
    design.valueAdr = SensitivityValueAdr(i);
    // The reach point picks the column and the angle point the row: cell 5 (reach 2, angle 1)
    // lands at x = 8 + 220 = 228, y = 16 + 27 = 43.
    const QRect place(8 + 110 * static_cast<int>(SensitivityReachPoint(i)),
                      16 + 27 * static_cast<int>(SensitivityAnglePoint(i)), 104, RowHeight);
    *cells[i] = MakeSpinEdit(GroupBox2, place, design);
    (*cells[i])->onInit = [this](TValueControl& s, int q, int a, Extended& v) { S_min_minInit(s, q, a, v); };
    (*cells[i])->onChangeValue = [this](TValueControl& s, Extended o, Extended n) { S_min_minChangeValue(s, o, n); };
  }
  GroupBox2->setVisible(false);

  GroupBox3 = MakeGroupBox("Угол", this, QRect(HiddenLeft, 290, 340, 70));
  Label4 = MakeColumnCaption("Мин.", GroupBox3, 0, 14);
  Label5 = MakeColumnCaption("Сред.", GroupBox3, 1, 14);
  Label6 = MakeColumnCaption("Макс.", GroupBox3, 2, 14);
  // The angles follow the reaches in the same geometry record, so their offsets go on from 9 where
  // those of the reaches end at 6.
  Ug_min = MakeTableEdit(GroupBox3, 0, 34, AngleDesign, AnglePointOffsets[0]);
  Ug_mid = MakeTableEdit(GroupBox3, 1, 34, AngleDesign, AnglePointOffsets[1]);
  Ug_max = MakeTableEdit(GroupBox3, 2, 34, AngleDesign, AnglePointOffsets[2]);
  for (TSpinExtEdit* angle : {Ug_min, Ug_mid, Ug_max}) {
    angle->onInit = [this](TValueControl& s, int q, int a, Extended& v) { Ug_minInit(s, q, a, v); };
    angle->onChangeValue = [this](TValueControl& s, Extended o, Extended n) { Ug_minChangeValue(s, o, n); };
  }
  GroupBox3->setVisible(false);

  RadioButton1 = new QRadioButton(QStringLiteral("Телескопируемая  стрела"), this);
  RadioButton2 = new QRadioButton(QStringLiteral("Стрела постоянной длины"), this);
  RadioButton1->setGeometry(HiddenLeft, 370, 200, 20);
  RadioButton2->setGeometry(HiddenLeft, 392, 200, 20);
  RadioButton1->setVisible(false);
  RadioButton2->setVisible(false);
  GroupBox4 = MakeGroupBox("Измерение азимута", this, QRect(HiddenLeft, 420, 200, 60));
  // Qt makes radio buttons with the same parent exclusive. With GroupBox4 as parent, this pair
  // switches on its own, apart from RadioButton1 and RadioButton2, which belong to the form.
  RadioButton3 = new QRadioButton(QStringLiteral("есть"), GroupBox4);
  RadioButton4 = new QRadioButton(QStringLiteral("нет"), GroupBox4);
  RadioButton3->setGeometry(8, 18, 80, 20);
  RadioButton4->setGeometry(8, 38, 80, 20);
  GroupBox4->setVisible(false);

  connect(Button1, &QPushButton::clicked, this, &TGeometry_Form::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TGeometry_Form::Button1Click);
  // Checking a button, by code as by a click, runs its handler.
  connect(RadioButton3, &QRadioButton::toggled, this, [this](bool checked) {
    // A switch between the two buttons emits toggled twice, once with false for the button that
    // goes off. Without this test the handler of the deselected button would run as well and store
    // the opposite flag.
    if (checked) RadioButton3Click();
  });
  connect(RadioButton4, &QRadioButton::toggled, this, [this](bool checked) {
    if (checked) RadioButton4Click();
  });
}

TGeometry_Form::~TGeometry_Form() = default;

// The lambdas outlive this call, so they capture the address by value. The new number is stored
// before the matrix is recomputed and therefore stays stored even when the computation fails.
void TGeometry_Form::BindTriangleField(TSpinExtEdit* edit, int32_t addr) {
  edit->onInit = [addr](TValueControl&, int, int, Extended& v) { v = GetValue(addr); };
  edit->onChangeValue = [this, addr](TValueControl&, Extended, Extended n) {
    SetValue(addr, n);
    RecomputeSensitivityReportingFaults();
  };
}

TSpinExtEdit* TGeometry_Form::SensitivityCell(std::size_t i) const {
  const std::array<TSpinExtEdit*, SensitivityCellCount> cells = {S_min_min, S_mid_min, S_max_min, S_min_mid, S_mid_mid,
                                                                 S_max_mid, S_min_max, S_mid_max, S_max_max};
  // Throws std::out_of_range for an index of 9 or more.
  return cells.at(i);
}

// ---- Reaches, capacities, angles, matrix cells --------------------------------------

void TGeometry_Form::Dl_minInit(TValueControl&, int, int ValueAdr, Extended& Value) {
  Value = GetValue(SettingsAddr(GeometryRecordAddr, GeometryRecordSize, ValueAdr));
}

// Both copies of the reach are written before the matrix is recomputed, so a failed computation
// cannot leave them different. The same offset fits both records, because each keeps its three
// points 3 apart.
void TGeometry_Form::Dl_minChangeValue(TValueControl& Sender, Extended, Extended NewValue) {
  const int32_t r = Sender.ValueAdr();
  SetValue(SettingsAddr(GeometryRecordAddr, GeometryRecordSize, r), NewValue);
  SetValue(CapacityRecordAddr(0, CapacityRecord::Reach[0]) + r, NewValue);
  // Only an arithmetic fault ends the handler here. An impossible triangle has been reported by
  // then but still counts as success, so the open dialogs are refreshed.
  if (!RecomputeSensitivityReportingFaults()) return;
  RefreshCalibrationDisplays();
}

void TGeometry_Form::SpinExtEdit1Init(TValueControl&, int, int ValueAdr, Extended& Value) {
  Value = GetValue(CapacityRecordAddr(0, CapacityRecord::Capacity[0]) + ValueAdr);
}

void TGeometry_Form::SpinExtEdit1ChangeValue(TValueControl& Sender, Extended, Extended NewValue) {
  // Capacities are no input of the matrix, so storing the number is enough.
  SetValue(CapacityRecordAddr(0, CapacityRecord::Capacity[0]) + Sender.ValueAdr(), NewValue);
}

void TGeometry_Form::Ug_minInit(TValueControl&, int, int ValueAdr, Extended& Value) {
  Value = GetValue(SettingsAddr(GeometryRecordAddr, GeometryRecordSize, ValueAdr));
}

void TGeometry_Form::Ug_minChangeValue(TValueControl& Sender, Extended, Extended NewValue) {
  // Only stores the angle; it enters the matrix at the next recomputation, which a reach or a
  // triangle field sets off.
  SetValue(SettingsAddr(GeometryRecordAddr, GeometryRecordSize, Sender.ValueAdr()), NewValue);
}

void TGeometry_Form::S_min_minInit(TValueControl&, int, int ValueAdr, Extended& Value) {
  Value = GetValue(SettingsAddr(LoadTablesAddr, LoadTablesSize, ValueAdr));
}

void TGeometry_Form::S_min_minChangeValue(TValueControl& Sender, Extended, Extended NewValue) {
  SetValue(SettingsAddr(LoadTablesAddr, LoadTablesSize, Sender.ValueAdr()), NewValue);
}

// ---- The sensitivity matrix ------------------------------------------------------------

void TGeometry_Form::RecomputeSensitivity() {
  // The inputs come from the edits, not from the settings image, so every edit named here must
  // have been loaded before.
  SensitivityInputs in;
  in.triangle = {A->Value(), B->Value(), C->Value(), Alpha->Value()};
  in.vyletNorm = Vylet_Norm->Value();
  in.reaches = {Dl_min->Value(), Dl_mid->Value(), Dl_max->Value()};
  in.angles = {Ug_min->Value(), Ug_mid->Value(), Ug_max->Value()};
  // All nine cells are made from SensitivityDesign, so the limits of one stand for all.
  const SensitivityCellRule rule{S_min_min->ValueMin(), S_min_min->ValueMax()};
  // The leading :: is needed: inside the class the plain name means this member function, not the
  // free function that does the arithmetic.
  const std::optional<SensitivityMatrix> cells = ::RecomputeSensitivity(in, rule);
  if (!cells) {
    UI().ShowMessage(ImpossibleTriangle);
    return;
  }
  // The cells are written only once all nine results exist, so an early exit above never leaves a
  // mixture of old and new numbers.
  for (std::size_t i = 0; i < SensitivityCellCount; ++i) SensitivityCell(i)->SetValue((*cells)[i]);
}

// Returns false only for a SensitivityFault; any other exception passes through to the caller.
bool TGeometry_Form::RecomputeSensitivityReportingFaults() {
  try {
    RecomputeSensitivity();
  } catch (const SensitivityFault& fault) {
    ReportHandlerError(FaultMessage(fault));
    return false;
  }
  return true;
}

// The reach and angle calibrations show these points, and the weighing
// depends on them.
void TGeometry_Form::RefreshCalibrationDisplays() {
  // A dialog may not exist yet, so each pointer is tested before use. Closed dialogs are left out.
  QWidget* const dialogs[] = {Just_Dlina_Form, Just_Ugol_Form, Ves_Form};
  for (QWidget* dialog : dialogs)
    if (dialog && dialog->isVisible()) TExtText::InitAll(dialog);
}

// ---- Wind sensor switch ----------------------------------------------------------------

void TGeometry_Form::SetMainWindowWindButton(bool enabled) {
  if (Form1) Form1->Button6->setEnabled(enabled);
}

void TGeometry_Form::RadioButton3Click() {
  // The flag is stored before the other windows are told, so whatever they read from the settings
  // is already the new state.
  SetFlag(WindSensorAddr, FlagOn);
  SetMainWindowWindButton(true);
  if (Sens_Form) Sens_Form->WindSensorFitted();
}

// Locks the main window's button first, then stores the flag, and last closes a wind calibration
// that is still open.
void TGeometry_Form::RadioButton4Click() {
  SetMainWindowWindButton(false);
  SetFlag(WindSensorAddr, FlagOff);
  if (Just_Azimut_Form && Just_Azimut_Form->isVisible()) Just_Azimut_Form->close();
}

// ---- Buttons and show ------------------------------------------------------------------

void TGeometry_Form::Button1Click() { close(); }

void TGeometry_Form::FormShow() {
  // Kept because loading can mark the settings as changed: setChecked below may run a radio button
  // handler, and that writes the flag.
  const bool dirty = SettingsDirty;
  const bool changed = SettingsChanged;
  for (TSpinExtEdit* angle : {Alpha, Ug_min, Ug_mid, Ug_max}) angle->SetValueFormat(QString::fromUtf8(AnglePattern));
  TSpinExtEdit::InitAll(this);
  // Any value but 0 counts as fitted. The handler runs only if the button was not checked already,
  // because toggled is not emitted without a change of state.
  if (ImageByte(WindSensorAddr) != 0) RadioButton3->setChecked(true);
  else RadioButton4->setChecked(true);
  Button1->setFocus();
  // Pending events are handled before the flags are put back, so that changes they cause are
  // covered too.
  UI().ProcessEvents();
  // Rewriting the wind sensor byte above is no change of the settings.
  SettingsDirty = dirty;
  SettingsChanged = changed;
}
