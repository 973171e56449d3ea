#pragma once
// The design the three sensor calibration dialogs share (reach, boom angle,
// wind): the live sensor voltage and the value computed from it, the three
// calibration points with the voltage stored at each (X1..X3), a
// "ЗАПИСАТЬ !" button under each that takes the live voltage as that point's
// X after a confirmation, and "ЗАКРЫТЬ". Every change of an X point is stored
// at once in the settings image. The dialog closes only while the middle
// point's voltage lies strictly between the other two.
//
// The dialogs differ in the sensor, the computed value, where their points
// live and what the Y points are (displays of the crane geometry, or the
// wind dialog's own edits); each is a subclass.
#include <QRect>
#include <array>
#include <cstdint>

#include "DialogWindow.h"
#include "ValueControl.h"

class QLabel;
class QPushButton;
class TExtText;
class TSpinExtEdit;

struct ThreePointDesign {
  const char* objectName;
  const char* caption;
  int width, height;      // client area
  const char* valueName;  // Label4: the computed value
  const char* valuePattern;
  const char* question;    // asked before a point is taken
  int32_t pointVoltsAddr;  // X point n is stored at pointVoltsAddr + X's ValueAdr (0, 3, 6)
  Extended pointVoltsMax;  // ValueMax of X1..X3
  int labelLeft;           // left edge of the two top labels
};

// The middle voltage lies strictly between the outer two (rising and falling
// characteristics alike): the condition for closing the dialog.
bool MiddlePointInside(Extended x1, Extended x2, Extended x3);

class TThreePointCalibrationForm : public TDialogWindow {
  Q_OBJECT
 public:
  QLabel* Label1;      // "Текущее напряжение датчика:"
  TExtText* ExtText1;  // live sensor voltage
  QLabel* Label4;      // name of the computed value
  TExtText* Y;         // computed value now, assigned by ExtText1Query
  QLabel* Label2;      // "Точки юстировки:"
  QLabel* Label3;      // "Записано Вольт:"
  TSpinExtEdit* X1;
  TSpinExtEdit* X2;
  TSpinExtEdit* X3;
  QPushButton* Button1;  // "ЗАПИСАТЬ !" under X1
  QPushButton* Button2;  // under X2
  QPushButton* Button3;  // under X3
  QPushButton* Button4;  // "ЗАКРЫТЬ"

  // The edit of point n (1..3).
  TSpinExtEdit* PointVolts(int n) const;

  void X1Init(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value);
  void X1ChangeValue(TValueControl& Sender, Extended OldValue, Extended NewValue);
  // Value := the live sensor voltage; also refreshes Y.
  virtual void ExtText1Query(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value) = 0;
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Button4Click();

  void FormShow() override;
  void FormCloseQuery(bool& canClose) override;
  void FormClose() override;

 protected:
  explicit TThreePointCalibrationForm(const ThreePointDesign& design);

  // The cell of point n (0..2) in the row whose top is `top`.
  static QRect PointCell(int n, int top);
  static constexpr int YPointsTop = 74;

  // After a point was taken from the sensor (whether or not its number changed).
  virtual void PointTaken(TSpinExtEdit& point) { (void)point; }
  // The patterns a dialog sets on its displays at every show.
  virtual void SetShowPatterns() {}
  // Focus to "ЗАКРЫТЬ", the show patterns, then the displays and then the
  // edits reloaded, in this order.
  void ReloadControls();

 private:
  void TakePoint(TSpinExtEdit* point);
  ThreePointDesign design_;
};

// The reach and boom angle dialogs, whose Y points are read-only displays of
// the crane geometry record (Y1..Y3, at the geometry offsets of the points).
class TGeometryPointsCalibrationForm : public TThreePointCalibrationForm {
  Q_OBJECT
 public:
  TExtText* Y1;
  TExtText* Y2;
  TExtText* Y3;

  void Y1Query(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value);

 protected:
  // The Y points at the geometry record offsets of the dialog's points.
  TGeometryPointsCalibrationForm(const ThreePointDesign& design, const std::array<int32_t, 3>& yOffsets);
};
