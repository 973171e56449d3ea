#pragma once
// The base of every dialog of the program: a fixed-size modeless window with
// only a close box in its title bar, whose show and close run the dialog's
// own handlers, and the builders of the value controls its form is made of
// (the plain ones are in ControlBuilders.h).
//
// Every way of closing (the title-bar box, Esc, a close button, the main
// window closing the settings dialogs) is a Qt close event, so each passes
// through FormCloseQuery and, if that lets the window go, FormClose. The
// window is then hidden, never destroyed.
#include <QColor>
#include <QRect>
#include <QWidget>

#include "ControlBuilders.h"
#include "Extended.h"

class QGroupBox;
class QLabel;
class QPushButton;
class TExtText;
class TSpinExtEdit;

// The colours a calibration edit takes after a change.
inline const QColor ChangedColor{0, 255, 0};  // lime: a number was stored
inline const QColor TakenColor{0, 255, 255};  // aqua: a point was taken from the sensor

// The font height (pixels) of the numeric edits and displays as designed.
// A dialog uses less only for controls whose widest number cannot fit their
// designed room even with the Windows metrics.
constexpr int ValueFontPixels = 21;

class TDialogWindow : public QWidget {
  Q_OBJECT
 public:
  // A fixed client area of `width` x `height` pixels and `caption`.
  TDialogWindow(const char* objectName, const char* caption, int width, int height);

  // Runs when the window is shown by the program.
  virtual void FormShow() {}
  // Asked on every attempt to close; clearing canClose keeps the window open.
  virtual void FormCloseQuery(bool& canClose) { (void)canClose; }
  // Runs when the window has been let go (it is then hidden).
  virtual void FormClose() {}

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

// ---- Control builders (geometry in the parent's client coordinates) ---------

// A display with a sunken frame and the value font.
TExtText* MakeDisplay(QWidget* parent, const QRect& geometry, const char* pattern, int valueAdr = 0,
                      int fontPixels = ValueFontPixels);
// The live-value pattern: disabled until the dialog's show enables it,
// polling every 250 ms.
TExtText* MakeLiveDisplay(QWidget* parent, const QRect& geometry, const char* pattern,
                          int fontPixels = ValueFontPixels);

// A spin edit with its properties set in the form's order (pattern, bounds,
// address, step) and the value font.
struct SpinEditDesign {
  const char* pattern;
  Extended valueMin;
  Extended valueMax;
  Extended valueStep;
  int valueAdr = 0;
};
TSpinExtEdit* MakeSpinEdit(QWidget* parent, const QRect& geometry, const SpinEditDesign& design,
                           int fontPixels = ValueFontPixels);

// The value font (ValueFontPixels high, weight as asked) on a control.
void SetValueFont(QWidget* control, bool bold = false, int pixels = ValueFontPixels);
