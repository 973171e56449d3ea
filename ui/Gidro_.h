#pragma once
// The hydraulic cylinder: the switch of the rod-side pressure compensation
// and the rod-to-piston area ratio it uses. Merely opening the dialog never
// counts as a change of the settings, although it may rewrite the switch.
#include "DialogWindow.h"
#include "ValueControl.h"

class QCheckBox;
class QLabel;
class QPushButton;
class TSpinExtEdit;

class TGidro_Form : public TDialogWindow {
  Q_OBJECT
 public:
  TGidro_Form();

  QCheckBox* CheckBox1;         // "Компенсировать давление в штоке"
  QLabel* Label25;              // "Шток /поршень:"
  TSpinExtEdit* SpinExtEdit19;  // area ratio
  QPushButton* Button1;         // "ЗАКРЫТЬ"

  // Follows the switch in the settings: sets the check box (which, when its
  // state changes, runs CheckBox1Click and so this handler again, nested),
  // enables or disables the ratio, and loads it, or 0 while off.
  void SpinExtEdit19Init(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value);
  void SpinExtEdit19ChangeValue(TValueControl& Sender, Extended OldValue, Extended NewValue);
  // Runs whenever the check box's state changes, by the user or by code.
  void CheckBox1Click();
  void Button1Click();

  void FormShow() override;
};
