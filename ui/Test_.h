#pragma once
// The calibration check: with the crane at work, five live rows show what
// the settings now produce (reach, load weight, rated capacity at the
// present reach, load percentage and wind speed), polled every 300 ms
// between showing and closing. "Загрузка" moves the dialog aside and shows
// the load chart. The dialog changes no settings.
//
// The wind row shows true metres per second: the interpolation of the wind
// points with their stored speeds divided by five (the calibration dialog's
// scale), whether or not a wind sensor is marked as fitted, never below 0.
#include <functional>

#include "DialogWindow.h"
#include "ValueControl.h"

class QLabel;
class QPushButton;
class TExtText;

// Shows the load chart window, bringing it forward when it is already
// showing. Set by the load chart's unit while its window exists; unset, the
// button "Загрузка" only moves the dialog.
extern std::function<void()> ShowLoadChartLink;

// The wind speed in m/s that the stored wind points give at `windVolts`;
// 0 where the interpolation is negative or undetermined.
Extended CheckedWindSpeed(Extended windVolts);

class TTest_Form : public TDialogWindow {
  Q_OBJECT
 public:
  TTest_Form();

  QLabel* Label1 = nullptr;        // "Вылет стрелы:"
  TExtText* ExtText3 = nullptr;    // LiveReach
  QLabel* Label2 = nullptr;        // "Вес груза:"
  TExtText* ExtText4 = nullptr;    // LiveWeight
  QLabel* Label3 = nullptr;        // "Грузоподъемность крана:"
  TExtText* ExtText5 = nullptr;    // LiveCapacity
  QLabel* Label4 = nullptr;        // "Загрузка крана:"
  TExtText* ExtText6 = nullptr;    // LiveLoadPercent
  QLabel* Label5 = nullptr;        // "Сила ветра:"
  TExtText* ExtText1 = nullptr;    // wind speed, m/s
  QPushButton* Button1 = nullptr;  // "ЗАКРЫТЬ"
  QPushButton* Button2 = nullptr;  // "Загрузка"

  void ExtText1Query(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value);
  void ExtText3Query(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value);
  void ExtText4Query(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value);
  void ExtText5Query(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value);
  void ExtText6Query(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value);
  void Button1Click();
  void Button2Click();

  void FormShow() override;
  void FormClose() override;

 private:
  TExtText* MakeRow(QLabel*& caption, const char* text, int top, const char* pattern);
};
