#pragma once
// What the value-bound controls (TExtEdit, TSpinExtEdit, TExtText) have in
// common, and the two event types through which they talk to their dialog.
//
// A control does not know where its number lives. It carries QueryCod and
// ValueAdr, asks its dialog for the number through onInit (edits) or onQuery
// (displays), and tells it through onChangeValue when the shown number changed.
// The dialog binds its own member functions, e.g.
//   X1->onInit = [this](TValueControl& s, int q, int a, Extended& v) { X1Init(s, q, a, v); };
// and uses Sender.ValueAdr() as the offset of the field in a settings record.
#include <QColor>
#include <QString>
#include <functional>

#include "Extended.h"

class QWidget;
class TValueControl;

// Raised when an assignment changed the shown text of a control that is on
// screen and enabled; NewValue is the number after clamping.
using TChangeEvent = std::function<void(TValueControl& Sender, Extended OldValue, Extended NewValue)>;

// Asks the dialog for a number: Value comes in as the control's current
// number and the handler replaces it (leaving it untouched keeps the number).
// QueryCod and ValueAdr are the control's own, passed unchanged.
using TQueryEvent = std::function<void(TValueControl& Sender, int QueryCod, int ValueAdr, Extended& Value)>;

class TValueControl {
 public:
  virtual ~TValueControl() = default;

  virtual Extended Value() const = 0;
  // The control's own assignment rule (the edits clamp, the display does not).
  virtual void SetValue(Extended v) = 0;
  virtual Extended ValueMin() const = 0;
  virtual Extended ValueMax() const = 0;
  virtual QString ValueFormat() const = 0;
  virtual int QueryCod() const = 0;
  virtual int ValueAdr() const = 0;

  // The background colour (handlers colour an edit lime or aqua after a change).
  virtual void SetColor(const QColor& color) = 0;
  virtual QColor Color() const = 0;

  // Enables the control and reloads it from its dialog; Pass disables it and
  // resets it to 0.
  virtual void Init() = 0;
  virtual void Pass() = 0;

  // The control as a widget (for geometry, fonts, visibility).
  virtual QWidget* Widget() = 0;
};
