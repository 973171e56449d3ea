#pragma once
// The crane's sensors: the sensor supply voltage, the averaging count, and
// for each analogue sensor its live voltage beside a minimum and a maximum
// tolerance voltage; the states of the seven discrete command inputs; the
// load sensor named after the weighing method. Rows that do not apply to the
// crane's configuration grey themselves out and show zero. The averaging
// count goes to the recorder at once; everything else only into the image.
#include <array>
#include <cstdint>

#include "DialogWindow.h"
#include "ValueControl.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TExtText;
class TSpinExtEdit;

constexpr int DiscreteChannelCount = 7;

// The caption of discrete channel k (1..7) for status byte `flags`: "o" when
// bit k is set, "1" when it is clear (bit 0 is not a channel).
const char* DiscreteChannelCaption(uint8_t flags, int channel);

class TSens_Form : public TDialogWindow {
  Q_OBJECT
 public:
  TSens_Form();
  ~TSens_Form() override;

  QGroupBox* GroupBox1;         // "Напряжение питания датчиков"
  TSpinExtEdit* SpinExtEdit3;   // supply voltage, 2894
  QGroupBox* GroupBox2;         // "Сигналы датчиков"
  QLabel* Label2;               // "Усреднение"
  TSpinExtEdit* SpinExtEdit12;  // averaging count, byte 3840
  QLabel* Label7;               // "Текущее"
  QLabel* Label8;               // "Мин. допуск"
  QLabel* Label9;               // "Макс. допуск"
  // the load row: "Давление в гидроцилиндре:" or "Усилие в канате:"
  QLabel* Label1;
  TExtText* ExtText1;          // LiveLoadSensorVolts
  TSpinExtEdit* SpinExtEdit1;  // load tolerances (ValueAdr 0, 3)
  TSpinExtEdit* SpinExtEdit2;
  QLabel* Label3;              // "Вылет:"
  TExtText* ExtText2;          // LiveLengthVolts
  TSpinExtEdit* SpinExtEdit4;  // (6, 9)
  TSpinExtEdit* SpinExtEdit5;
  QLabel* Label5;              // "Сила ветра:"
  TExtText* ExtText4;          // LiveWindVolts
  TSpinExtEdit* SpinExtEdit8;  // (18, 21)
  TSpinExtEdit* SpinExtEdit9;
  QLabel* Label4;              // "Угол стрелы:"
  TExtText* ExtText3;          // LiveAngleVolts
  TSpinExtEdit* SpinExtEdit6;  // (12, 15)
  TSpinExtEdit* SpinExtEdit7;
  QLabel* Label6;               // "Давление в штоке:"
  TExtText* ExtText5;           // LiveRodVolts
  TSpinExtEdit* SpinExtEdit10;  // (24, 27)
  TSpinExtEdit* SpinExtEdit11;
  QGroupBox* GroupBox3;                                       // "Каналы разовых команд"
  std::array<QLabel*, DiscreteChannelCount> ChannelLabels{};  // Label10 .. Label16: "1" .. "7"
  QLabel* StaticText1;                                        // channel indicators
  QLabel* StaticText2;
  QLabel* StaticText3;
  QLabel* StaticText4;
  QLabel* StaticText5;
  QLabel* StaticText6;
  QLabel* StaticText7;
  QPushButton* Button2;        // "Назначить"
  QGroupBox* GroupBox4;        // "Способ измерения веса груза" (hidden)
  QRadioButton* RadioButton1;  // "Давление в гидроцилиндре"
  QRadioButton* RadioButton2;  // "Усилие в канате"
  QPushButton* Button1;        // "ЗАКРЫТЬ"

  // Indicator k (1..7).
  QLabel* Indicator(int channel) const;

  void SpinExtEdit3Init(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value);
  void SpinExtEdit3ChangeValue(TValueControl& Sender, Extended OldValue, Extended NewValue);
  // All ten tolerance edits: the field at 2897 + ValueAdr.
  void SpinExtEdit1Init(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value);
  void SpinExtEdit1ChangeValue(TValueControl& Sender, Extended OldValue, Extended NewValue);
  // Averaging: the byte read unsigned, 5 when above 100; a change stores the
  // count truncated into the image byte directly and sends it at once.
  void SpinExtEdit12Init(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value);
  void SpinExtEdit12ChangeValue(TValueControl& Sender, Extended OldValue, Extended NewValue);
  // Live rows; ExtText1 also refreshes the seven indicators. A conditional
  // row whose condition is false greys itself out and returns 0.
  void ExtText1Query(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value);
  void ExtText2Query(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value);
  void ExtText3Query(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value);
  void ExtText4Query(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value);
  void ExtText5Query(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value);
  // Weighing method; the setting is written only when the button has the
  // focus, so checking it from the show handler changes nothing.
  void RadioButton1Click();
  void RadioButton2Click();
  void Button1Click();
  void Button2Click();

  void FormShow() override;
  void FormClose() override;

  // Called by other dialogs; they act whether or not this one is shown and
  // reload controls only while it is visible.
  // The wind sensor was marked as fitted.
  void WindSensorFitted();
  // The rod-pressure compensation was found on.
  void RodPressureCompensationOn();

 private:
  // Greys a conditional row out: disables its display and caption and
  // passes its tolerance edits (the stored tolerances stay); Value := 0.
  void GreyOutRow(TExtText* display, QLabel* caption, TSpinExtEdit* minimum, TSpinExtEdit* maximum, Extended& Value);
  void RefreshIndicators();
  void SetMainWindowCylinderButton(bool enabled);
};
