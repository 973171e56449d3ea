/*
 * Dialog that edits the weighing calibration directly in the settings image while showing the live
 * sensor voltage and load weight. The constructor builds the controls and binds their handlers but
 * reads no settings. FormShow then initialises the displays and edits, whose init handlers fetch
 * the stored values through GetValue. Edits go back through the change handlers and SetValue, so
 * there is no separate apply or cancel step. Live readings come from shared Live variables that
 * the query handlers copy.
 */
#include "Ves_.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "AddressMap.h"
#include "ExtEdit.h"
#include "ExtText.h"
#include "Interaction.h"
#include "LiveValues.h"
#include "Placement.h"
#include "SettingsImage.h"

namespace {

const char* const UnloadedQuestion = "Вы уверены, что кран не нагружен ?";
constexpr int RowHeight = 25;

const SpinEditDesign ZeroLoadDesign{"   ##0.00 V", -100, 100, 0.01L};
const SpinEditDesign NormalisationDesign{"#.00", -100, 100, 0.01L};
// The lower limit sits just above zero, unlike the symmetric ranges above: 1e-7 rounds to 0.00 at
// two decimals, yet zero and negative hook weights stay out of range.
const SpinEditDesign HookWeightDesign{"  #0.00 T", 1e-7L, 100, 0.01L};

}  // namespace

TVes_Form::TVes_Form() : TDialogWindow("Ves_Form", "Юстировка веса", 579, 269) {
  GroupBox8 = MakeGroupBox("Датчик усилия в канате", this, QRect(8, 4, 563, 56));
  Label1 = MakeLabel("Текущее напряжение датчика усилия в канате", GroupBox8, 8, 26);
  ExtText2 = MakeLiveDisplay(GroupBox8, QRect(340, 20, 215, RowHeight), "#####0.00 V");
  ExtText2->setAlignment(Qt::AlignCenter);
  ExtText2->onQuery = [this](TValueControl& s, int q, int a, Extended& v) { ExtText2Query(s, q, a, v); };

  GroupBox1 = MakeGroupBox("Кран без нагрузки !", this, QRect(8, 68, 280, 158), true);
  Label2 = MakeWrappedLabel("Напряжение датчика усилия в канате без груза", GroupBox1, QRect(8, 24, 120, 60),
                            Qt::AlignRight | Qt::AlignVCenter);
  // The design carries no cell offset, because this one edit stands for the whole zero-load table.
  S_min_min = MakeSpinEdit(GroupBox1, QRect(134, 42, 138, RowHeight), ZeroLoadDesign);
  S_min_min->SetColor(S_min_min->palette().color(QPalette::Highlight));
  S_min_min->onInit = [this](TValueControl& s, int q, int a, Extended& v) { S_min_minInit(s, q, a, v); };
  S_min_min->onChangeValue = [this](TValueControl& s, Extended o, Extended n) { S_min_minChangeValue(s, o, n); };
  Button2 = MakeButton("ЗАПИСАТЬ ТЕКУЩЕЕ ЗНАЧЕНИЕ!", GroupBox1, QRect(2, 112, 276, 34));

  GroupBox5 = MakeGroupBox("Вес груза", this, QRect(296, 68, 275, 100), true);
  Y = MakeLiveDisplay(GroupBox5, QRect(8, 22, 259, 28), "#####0.00 T");
  SetValueFont(Y, true, 19);
  Y->setAlignment(Qt::AlignCenter);
  Y->setEnabled(true);  // enabled in the design, unlike the sensor voltage
  Y->onQuery = [this](TValueControl& s, int q, int a, Extended& v) { YQuery(s, q, a, v); };
  Label10 = MakeWrappedLabel("Нормировка веса", GroupBox5, QRect(8, 58, 120, 34), Qt::AlignCenter, true);
  Ves_Norm = MakeSpinEdit(GroupBox5, QRect(136, 62, 131, RowHeight), NormalisationDesign);
  Ves_Norm->onInit = [this](TValueControl& s, int q, int a, Extended& v) { Ves_NormInit(s, q, a, v); };
  Ves_Norm->onChangeValue = [this](TValueControl& s, Extended o, Extended n) { Ves_NormChangeValue(s, o, n); };

  GroupBox7 = MakeGroupBox("Вес крюка", this, QRect(296, 172, 275, 54));
  SpinExtEdit1 = MakeSpinEdit(GroupBox7, QRect(8, 20, 259, RowHeight), HookWeightDesign);
  SpinExtEdit1->onInit = [this](TValueControl& s, int q, int a, Extended& v) { SpinExtEdit1Init(s, q, a, v); };
  SpinExtEdit1->onChangeValue = [this](TValueControl& s, Extended o, Extended n) { SpinExtEdit1ChangeValue(s, o, n); };

  Button1 = MakeButton("ЗАКРЫТЬ", this, QRect(8, 236, 120, 27));
  connect(Button1, &QPushButton::clicked, this, &TVes_Form::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TVes_Form::Button2Click);
}

void TVes_Form::ExtText2Query(TValueControl&, int, int, Extended& Value) { Value = LiveLoadSensorVolts; }

void TVes_Form::YQuery(TValueControl&, int, int, Extended& Value) { Value = LiveWeight; }

// Reads a single cell, so if the table holds differing voltages the edit shows only that one, and
// the differences stay in place until the next change.
void TVes_Form::S_min_minInit(TValueControl&, int, int ValueAdr, Extended& Value) {
  Value = GetValue(SettingsAddr(LoadTablesAddr, LoadTablesSize, ValueAdr));
}

// One zero-load voltage for every boom length and angle point.
void TVes_Form::S_min_minChangeValue(TValueControl&, Extended, Extended NewValue) {
  // Ignores the sender's offset and overwrites each listed cell. Entering 1.25 therefore leaves
  // 1.25 in all of them, whatever they held before.
  for (int32_t offset : ZeroLoadCellOffsets) SetValue(SettingsAddr(LoadTablesAddr, LoadTablesSize, offset), NewValue);
}

void TVes_Form::Button2Click() {
  // Only an explicit No stops here; any other answer goes on to replace the zero-load voltage.
  if (UI().AskYesNo(UnloadedQuestion) == Answer::No) return;
  // Takes the voltage the display holds, the one the technician sees, rather than reading
  // LiveLoadSensorVolts again. Nothing is stored here directly: the table is written only in
  // S_min_minChangeValue.
  S_min_min->SetValue(ExtText2->Value());
}

// The normalisation is one value at the start of its record, so the offset is a constant 0 and the
// control's own address is not used. The change handler must use the same offset.
void TVes_Form::Ves_NormInit(TValueControl&, int, int, Extended& Value) {
  Value = GetValue(SettingsAddr(WeightMultiplierAddr, WeightMultiplierRecordSize, 0));
}

void TVes_Form::Ves_NormChangeValue(TValueControl&, Extended, Extended NewValue) {
  SetValue(SettingsAddr(WeightMultiplierAddr, WeightMultiplierRecordSize, 0), NewValue);
}

void TVes_Form::SpinExtEdit1Init(TValueControl&, int, int, Extended& Value) {
  Value = GetValue(SettingsAddr(HookWeightAddr, HookWeightRecordSize, 0));
}

// Stores the weight at offset 0 of its record, the same place SpinExtEdit1Init reads, so reopening
// the dialog shows what was entered.
void TVes_Form::SpinExtEdit1ChangeValue(TValueControl&, Extended, Extended NewValue) {
  SetValue(SettingsAddr(HookWeightAddr, HookWeightRecordSize, 0), NewValue);
}

void TVes_Form::Button1Click() { close(); }

// Runs on each show, not once, so values changed in the settings image while the dialog was hidden
// are picked up again.
void TVes_Form::FormShow() {
  CentreAboveTaskbar(this);
  Button1->setFocus();
  TExtText::InitAll(this);
  TSpinExtEdit::InitAll(this);
}

void TVes_Form::FormClose() { TExtText::PassAll(this); }
