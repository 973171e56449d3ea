#pragma once
// The crane's capacity geometry: the three reference reaches and the rated
// capacity at each. The reaches are also the length calibration's points and
// the reach points of capacity record 0, so each is written twice; the
// capacities are that record's capacity points.
//
// A group of hidden controls rides along: the hydraulic cylinder's triangle,
// the reference angles, a reach term, a 3 x 3 sensitivity matrix, the boom
// type and the wind sensor switch. They are loaded at every showing; every
// reach change recomputes the matrix from the triangle (into the hidden
// edits only); the wind sensor switch follows the settings at every showing
// and keeps the main window, the sensors dialog and the wind calibration in
// step with it. Showing never counts as a change of the settings.
#include <array>
#include <cstdint>

#include "DialogWindow.h"
#include "ValueControl.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TSpinExtEdit;

class TGeometry_Form : public TDialogWindow {
  Q_OBJECT
 public:
  TGeometry_Form();
  ~TGeometry_Form() override;

  // The visible table.
  QGroupBox* GroupBox1;
  QLabel* Label1;        // "Мин."   over the reaches
  QLabel* Label2;        // "Сред."
  QLabel* Label3;        // "Макс."
  QLabel* Label7;        // "Вылет"
  TSpinExtEdit* Dl_min;  // reference reaches, ValueAdr 0, 3, 6
  TSpinExtEdit* Dl_mid;
  TSpinExtEdit* Dl_max;
  QLabel* Label11;             // "Макс."  over the capacities: the largest belongs to the smallest reach
  QLabel* Label10;             // "Сред."
  QLabel* Label9;              // "Мин."
  QLabel* Label8;              // "Грузоподъемность"
  TSpinExtEdit* SpinExtEdit1;  // capacities at 707, 710, 713 (ValueAdr 0, 3, 6)
  TSpinExtEdit* SpinExtEdit2;
  TSpinExtEdit* SpinExtEdit3;
  QPushButton* Button2;  // "ЗАКРЫТЬ" under the table
  QPushButton* Button1;  // "ЗАКРЫТЬ" below the client area; takes the focus at showing

  // The hidden controls.
  TSpinExtEdit* A;
  TSpinExtEdit* B;
  TSpinExtEdit* C;
  TSpinExtEdit* Alpha;
  TSpinExtEdit* Vylet_Norm;
  TSpinExtEdit* Vylet_0;
  QGroupBox* GroupBox2;  // "Матрица чуствит."
  TSpinExtEdit* S_min_min;
  TSpinExtEdit* S_min_mid;
  TSpinExtEdit* S_min_max;
  TSpinExtEdit* S_mid_min;
  TSpinExtEdit* S_mid_mid;
  TSpinExtEdit* S_mid_max;
  TSpinExtEdit* S_max_min;
  TSpinExtEdit* S_max_mid;
  TSpinExtEdit* S_max_max;
  QGroupBox* GroupBox3;  // "Угол"
  QLabel* Label4;        // "Мин."
  QLabel* Label5;        // "Сред."
  QLabel* Label6;        // "Макс."
  TSpinExtEdit* Ug_min;  // reference angles, ValueAdr 9, 12, 15
  TSpinExtEdit* Ug_mid;
  TSpinExtEdit* Ug_max;
  QRadioButton* RadioButton1;  // "Телескопируемая  стрела" (never checked)
  QRadioButton* RadioButton2;  // "Стрела постоянной длины" (never checked)
  QGroupBox* GroupBox4;        // "Измерение азимута"
  QRadioButton* RadioButton3;  // "есть": wind sensor fitted
  QRadioButton* RadioButton4;  // "нет"

  // Sensitivity cell i in the order of the computation: reach point i % 3,
  // angle point i / 3 (S_min_min, S_mid_min, S_max_min, S_min_mid, ...).
  TSpinExtEdit* SensitivityCell(std::size_t i) const;

  void Dl_minInit(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value);
  // Stores the reach as reference reach and as reach point of record 0, then
  // recomputes the matrix and refreshes the open calibration dialogs.
  void Dl_minChangeValue(TValueControl& Sender, Extended OldValue, Extended NewValue);
  void SpinExtEdit1Init(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value);
  void SpinExtEdit1ChangeValue(TValueControl& Sender, Extended OldValue, Extended NewValue);
  void Ug_minInit(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value);
  void Ug_minChangeValue(TValueControl& Sender, Extended OldValue, Extended NewValue);
  void S_min_minInit(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value);
  void S_min_minChangeValue(TValueControl& Sender, Extended OldValue, Extended NewValue);
  void RadioButton3Click();
  void RadioButton4Click();
  void Button1Click();

  // The matrix from the triangle, the reach term and the reach and angle
  // edits, into the hidden cells: "Такой треугольник невозможен !" for an
  // impossible triangle (the cells keep their numbers). Throws
  // SensitivityFault on an arithmetic fault, leaving the cells as they were.
  void RecomputeSensitivity();

  void FormShow() override;

 private:
  // The hidden fields at fixed addresses (A, B, C, Alpha, Vylet_Norm): load
  // from the address; a change stores and recomputes the matrix.
  void BindTriangleField(TSpinExtEdit* edit, int32_t addr);
  // A change of a reach or of the triangle: recompute the matrix, and tell
  // the user, instead of the computation, when the arithmetic fails.
  bool RecomputeSensitivityReportingFaults();
  void RefreshCalibrationDisplays();
  void SetMainWindowWindButton(bool enabled);
};
