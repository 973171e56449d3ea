/*
 * Switches the rod pressure compensation and edits its ratio. The switch byte in the settings
 * image leads and the controls follow: CheckBox1Click stores the byte and calls Init on the edit,
 * whose handler reads it back and sets the check box, the label and the edit accordingly.
 */
#include "Gidro_.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "AddressMap.h"
#include "ExtEdit.h"
#include "Interaction.h"
#include "Placement.h"
#include "Sensor_.h"
#include "SettingsImage.h"
#include "Windows.h"

namespace {

const SpinEditDesign RatioDesign{"#####0.00 ", 0.000001L, 1, 0.01L};

}  // namespace

TGidro_Form::TGidro_Form() : TDialogWindow("Gidro_Form", "Гидроцилиндр", 265, 96) {
  CheckBox1 = new QCheckBox(QStringLiteral("Компенсировать давление в штоке"), this);
  CheckBox1->setGeometry(8, 6, 249, 20);
  Label25 = MakeLabel("Шток /поршень:", this, 8, 38);
  SpinExtEdit19 = MakeSpinEdit(this, QRect(120, 32, 137, 25), RatioDesign);
  SpinExtEdit19->setEnabled(false);
  SpinExtEdit19->onInit = [this](TValueControl& s, int q, int a, Extended& v) { SpinExtEdit19Init(s, q, a, v); };
  SpinExtEdit19->onChangeValue = [this](TValueControl& s, Extended o, Extended n) {
    SpinExtEdit19ChangeValue(s, o, n);
  };
  Button1 = MakeButton("ЗАКРЫТЬ", this, QRect(88, 64, 89, 25));
  connect(CheckBox1, &QCheckBox::toggled, this, &TGidro_Form::CheckBox1Click);
  connect(Button1, &QPushButton::clicked, this, &TGidro_Form::Button1Click);
}

void TGidro_Form::SpinExtEdit19Init(TValueControl&, int, int, Extended& Value) {
  if (ImageByte(RodCompensationAddr) != 0) {
    // The nested run this can cause goes one level deep at most: it finds the box already checked,
    // and setting the same state emits no signal.
    CheckBox1->setChecked(true);
    SpinExtEdit19->setEnabled(true);
    Label25->setEnabled(true);
    Value = GetValue(RodPistonRatioAddr);
    if (Sens_Form) Sens_Form->RodPressureCompensationOn();
  } else {
    CheckBox1->setChecked(false);
    SpinExtEdit19->setEnabled(false);
    Value = 0;
    Label25->setEnabled(false);
  }
}

void TGidro_Form::CheckBox1Click() {
  // Must come before Init, which takes the state from the stored byte and would otherwise turn the
  // check box back.
  SetFlag(RodCompensationAddr, CheckBox1->isChecked() ? FlagOn : FlagOff);
  SpinExtEdit19->Init();
}

void TGidro_Form::SpinExtEdit19ChangeValue(TValueControl&, Extended, Extended NewValue) {
  SetValue(RodPistonRatioAddr, NewValue);
}

void TGidro_Form::Button1Click() { close(); }

void TGidro_Form::FormShow() {
  const bool dirty = SettingsDirty;
  const bool changed = SettingsChanged;
  CentreAboveTaskbar(this);
  SpinExtEdit19->Init();
  // Lets pending events run while the saved flags can still undo their effect.
  UI().ProcessEvents();
  SettingsDirty = dirty;
  SettingsChanged = changed;
  Button1->setFocus();
}
