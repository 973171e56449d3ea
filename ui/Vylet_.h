#pragma once
// The reach corrections: the boom's deflection angle under load at the
// three boom lengths of the length points, and, for a telescopic boom, the
// reach correction at the maximum boom length, edited as its difference from
// the correction at the minimum length. The current boom length, boom angle
// and reach are shown live so that the effect of each correction shows.
// Closing it also closes the crane geometry dialog opened with it.
#include "DialogWindow.h"
#include "ValueControl.h"

class QGroupBox;
class QLabel;
class QPushButton;
class TExtText;
class TSpinExtEdit;

class TVylet_Form : public TDialogWindow {
  Q_OBJECT
 public:
  TVylet_Form();

  QGroupBox* GroupBox8;  // "Текущие значения"
  QLabel* Label4;        // "Длина стрелы:"
  TExtText* ExtText1;    // LiveBoomLength, polled
  QLabel* Label9;        // "Угол стрелы:"
  TExtText* ExtText3;    // LiveBoomAngle
  QLabel* Label1;        // "Вылет:"
  TExtText* ExtText2;    // LiveReach
  QGroupBox* GroupBox2;  // "Прогиб стрелы от нагрузки", one column per point
  QLabel* Label2;        // "Длина стрелы:"
  TExtText* ExtText4;    // boom lengths of the points
  TExtText* ExtText5;
  TExtText* ExtText6;
  QLabel* Label3;    // "Угол прогиба:"
  TSpinExtEdit* y1;  // deflection angles at those lengths
  TSpinExtEdit* y2;
  TSpinExtEdit* y3;
  // "Коррекция вылета при максимальной длине стрелы."
  QLabel* Label5;
  TSpinExtEdit* SpinExtEdit1;  // reach correction at maximum length minus that at minimum
  QPushButton* Button1;        // "ЗАКРЫТЬ"

  void ExtText1Query(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value);
  void ExtText4Query(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value);
  void y1Init(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value);
  void y1ChangeValue(TValueControl& Sender, Extended OldValue, Extended NewValue);
  void SpinExtEdit1Init(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value);
  void SpinExtEdit1ChangeValue(TValueControl& Sender, Extended OldValue, Extended NewValue);
  void Button1Click();

  void FormShow() override;
  void FormClose() override;

  // The deflection frame's widths: all three columns for a telescopic boom,
  // only the first for a boom of constant length.
  static constexpr int TelescopicFrameWidth = 359;
  static constexpr int FixedFrameWidth = 177;

 private:
  // Applied at every show, after the controls were reloaded.
  void LayoutForBoomType();
};
