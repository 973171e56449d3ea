#pragma once
// Unit ExtEdit, the numeric edits: TExtEdit, a single-line edit that shows and
// edits one number, and TSpinExtEdit, the same with a small up/down spin
// button inside it.
//
// How a dialog uses them:
//  - Construction, in the order of the form (that order is the order in which
//    InitAll visits them): create with the dialog (or a group box of it) as
//    parent, then set ValueFormat, ValueMin, ValueMax, Value, QueryCod,
//    ValueAdr and, for a spin edit, ValueStep, in that order; geometry through
//    SetBounds (which also sizes the font to 2/3 of the height), then any font
//    the form wants.
//  - Events: onInit fetches the number (e.g. from a settings address built
//    from Sender.ValueAdr()); onChangeValue stores a changed number. Both are
//    std::function members bound to the dialog's own handlers.
//  - Show: TSpinExtEdit::InitAll(dialog) (and TExtEdit::InitAll for plain
//    edits): each edit of exactly that class on the dialog's window is enabled
//    and loaded through onInit, without clamping and without onChangeValue.
//  - Close: PassAll(dialog), or Pass on single edits: disabled, Value := 0
//    (clamped to the bounds), no event.
//  - SetValue is the only path by which the number changes after loading: it
//    clamps to ValueMax, then ValueMin, turns |v| < 1e-10 into 0, re-renders,
//    and raises onChangeValue only if the shown text changed, the handler is
//    set, the edit is on screen (it and all its parents visible) and enabled
//    (its own flag, setEnabled on the edit; a disabled group box around it
//    does not count). A NaN is a floating-point error (FloatError).
//  - The user: a typed comma becomes a point; Enter commits (and is swallowed,
//    so it never presses a default button); leaving the edit commits; a spin
//    click commits typed text first, then steps by ValueStep. Focus lost to
//    another window or a popup menu does not commit.
//
// Example (a dialog's constructor, then its show and close handlers):
//   X1 = new TSpinExtEdit(this);
//   X1->SetValueFormat("#####0.00 V");
//   X1->SetValueMin(0.000001);
//   X1->SetValueMax(20);
//   X1->SetValueStep(0.01);
//   X1->SetBounds(16, 120, 121, 29);
//   X1->onInit = [this](TValueControl& s, int c, int a, Extended& v) { X1Init(s, c, a, v); };
//   X1->onChangeValue = [this](TValueControl& s, Extended o, Extended n) { X1ChangeValue(s, o, n); };
//   ... FormShow: TExtText::InitAll(this); TSpinExtEdit::InitAll(this);
//   ... FormClose: ExtText1->Pass();
#include <QLineEdit>
#include <QString>
#include <string>

#include "ValueControl.h"

class QKeyEvent;
class QFocusEvent;
class QResizeEvent;
class TSpinButton;

class TExtEdit : public QLineEdit, public TValueControl {
  Q_OBJECT
 public:
  explicit TExtEdit(QWidget* parent = nullptr);
  ~TExtEdit() override;

  // The number; SetValue is the central assignment rule described above.
  Extended Value() const override { return value_; }
  void SetValue(Extended v) override;

  // Assigning a bound stores it and, if the current number lies beyond it,
  // assigns Value := the bound (so an edit with ValueMin above 0 and no Value
  // of its own starts at ValueMin).
  Extended ValueMin() const override { return valueMin_; }
  void SetValueMin(Extended v);
  Extended ValueMax() const override { return valueMax_; }
  void SetValueMax(Extended v);

  // The FormatValue pattern (at most 255 characters); re-renders, no event.
  QString ValueFormat() const override { return valueFormat_; }
  void SetValueFormat(const QString& pattern);

  int QueryCod() const override { return queryCod_; }
  void SetQueryCod(int code) { queryCod_ = code; }
  int ValueAdr() const override { return valueAdr_; }
  void SetValueAdr(int adr) { valueAdr_ = adr; }

  void SetColor(const QColor& color) override;
  QColor Color() const override;

  // Shown text := " " + FormatValue(ValueFormat, Value).
  void UpdateText();
  // Reads the shown text (see ParseText.h) and assigns Value := the number,
  // or Value := Value when the text holds no valid number; then clears the
  // modified-by-the-user flag.
  void ParseText();

  // Geometry, then font size := height * 2 / 3 points.
  virtual void SetBounds(int left, int top, int width, int height);

  // Enables the edit; if onInit is set, calls it with a copy of Value and
  // shows and stores what it returns (no clamping, no event).
  void Init() override;
  // Disables the edit, then Value := 0 (clamped; no event, being disabled).
  void Pass() override;

  // Init / Pass on every edit of exactly class TExtEdit on owner's window, in
  // creation order (spin edits are not touched).
  static void InitAll(QWidget* owner);
  static void PassAll(QWidget* owner);

  QWidget* Widget() override { return this; }

  TChangeEvent onChangeValue;
  TQueryEvent onInit;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // The edit's own Enabled flag (not the one inherited from its parents).
  bool IsOwnEnabled() const;

 private:
  // A typed comma becomes a point; Enter commits and is swallowed. Returns
  // true when the key was handled here.
  bool KeyFilter(QKeyEvent* event);
  QString RenderedText(Extended x) const;

  Extended value_ = 0;
  Extended valueMin_ = -1;
  Extended valueMax_ = 1;
  QString valueFormat_;
  std::string valueFormatUtf8_;
  int queryCod_ = 0;
  int valueAdr_ = 0;
};

class TSpinExtEdit : public TExtEdit {
  Q_OBJECT
 public:
  explicit TSpinExtEdit(QWidget* parent = nullptr);
  ~TSpinExtEdit() override;

  // Amount one spin click adds or subtracts (default 0.1).
  Extended ValueStep() const { return valueStep_; }
  void SetValueStep(Extended step) { valueStep_ = step; }

  // Commit typed text if the user modified it, then Value := Value ± ValueStep.
  virtual void StepUp();
  virtual void StepDown();

  TSpinButton* SpinButton() const { return spinButton_; }

  // TExtEdit's SetBounds, then the spin button is laid out again (it also
  // follows every other resize).
  void SetBounds(int left, int top, int width, int height) override;

  // Init / Pass on every edit of exactly class TSpinExtEdit on owner's window,
  // in creation order.
  static void InitAll(QWidget* owner);
  static void PassAll(QWidget* owner);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CommitTypedText();
  // Button height = edit height - 3, width = half of that, at the right edge
  // 3 pixels in, top 0.
  void LayoutSpinButton();

  TSpinButton* spinButton_ = nullptr;
  Extended valueStep_ = 0.1L;
};
