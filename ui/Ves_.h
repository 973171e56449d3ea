#pragma once
// The load weighing calibration: the zero-load voltage of the rope-force
// sensor is taken from the live reading (after the technician confirms that
// the crane carries no load) and written into all nine cells of the
// zero-load table; the weight normalisation and the hook weight are edited;
// the live sensor voltage and the computed load weight are shown.
#include "DialogWindow.h"
#include "ValueControl.h"

class QGroupBox;
class QLabel;
class QPushButton;
class TExtText;
class TSpinExtEdit;

class TVes_Form : public TDialogWindow {
  Q_OBJECT
 public:
  TVes_Form();

  QGroupBox* GroupBox8;  // "Датчик усилия в канате"
  QLabel* Label1;
  TExtText* ExtText2;    // LiveLoadSensorVolts, polled
  QGroupBox* GroupBox1;  // "Кран без нагрузки !"
  QLabel* Label2;
  TSpinExtEdit* S_min_min;  // zero-load voltage: shows cell 0, stores all nine
  QPushButton* Button2;     // "ЗАПИСАТЬ ТЕКУЩЕЕ ЗНАЧЕНИЕ!"
  QGroupBox* GroupBox5;     // "Вес груза"
  TExtText* Y;              // LiveWeight, polled
  QLabel* Label10;          // "Нормировка веса"
  TSpinExtEdit* Ves_Norm;
  QGroupBox* GroupBox7;        // "Вес крюка"
  TSpinExtEdit* SpinExtEdit1;  // hook weight
  QPushButton* Button1;        // "ЗАКРЫТЬ"

  void ExtText2Query(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value);
  void YQuery(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value);
  void S_min_minInit(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value);
  void S_min_minChangeValue(TValueControl& Sender, Extended OldValue, Extended NewValue);
  void Button2Click();
  void Ves_NormInit(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value);
  void Ves_NormChangeValue(TValueControl& Sender, Extended OldValue, Extended NewValue);
  void SpinExtEdit1Init(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value);
  void SpinExtEdit1ChangeValue(TValueControl& Sender, Extended OldValue, Extended NewValue);
  void Button1Click();

  void FormShow() override;
  void FormClose() override;
};
