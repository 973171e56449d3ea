#pragma once
// Unit ExtEdit, the polled display: TExtText, a framed label that shows
// " " + ValueCaption + " " + FormatValue(ValueFormat, Value) + " ".
//
// How a dialog uses it, in one of three patterns:
//  - live value: SetEnabled(false) at construction, SetQueryInterval(250),
//    SetAutoQuery(true), onQuery copies a live value. The timer runs from
//    construction; ticks do nothing while the display is disabled, hidden or
//    without onQuery, so it polls only between the dialog's show
//    (TExtText::InitAll) and close (TExtText::PassAll or Pass).
//  - stored setting: AutoQuery false, onQuery reads a setting (often with
//    Sender.ValueAdr() as an offset in a record); filled once by InitAll.
//  - passive: no onQuery; another handler assigns SetValue.
// Construction sets properties in the form's order; SetBounds sizes the font
// to 2/3 of the height, set a form font after it. The frame is chosen with
// SetBorderStyle, the alignment with QLabel::setAlignment.
//
// SetValue stores the number unclamped (ValueMin and ValueMax are stored only)
// and raises onChangeValue when the shown text changed and the display is on
// screen and enabled. Each tick: stop the timer, onQuery on a copy of Value,
// restart the timer if AutoQuery, then SetValue(copy); so the next tick comes
// one full interval after the query, and a slow query is never re-entered.
#include <QLabel>
#include <QString>
#include <string>

#include "ValueControl.h"

class QTimer;

enum TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };

class TExtText : public QLabel, public TValueControl {
  Q_OBJECT
 public:
  explicit TExtText(QWidget* parent = nullptr);
  ~TExtText() override;

  Extended Value() const override { return value_; }
  void SetValue(Extended v) override;

  // Stored only; a display never clamps.
  Extended ValueMin() const override { return valueMin_; }
  void SetValueMin(Extended v) { valueMin_ = v; }
  Extended ValueMax() const override { return valueMax_; }
  void SetValueMax(Extended v) { valueMax_ = v; }

  // Both re-render; no event.
  QString ValueFormat() const override { return valueFormat_; }
  void SetValueFormat(const QString& pattern);
  QString ValueCaption() const { return valueCaption_; }
  void SetValueCaption(const QString& caption);

  int QueryCod() const override { return queryCod_; }
  void SetQueryCod(int code) { queryCod_ = code; }
  int ValueAdr() const override { return valueAdr_; }
  void SetValueAdr(int adr) { valueAdr_ = adr; }

  // The query timer runs while AutoQuery is true (and the interval is above 0).
  bool AutoQuery() const { return autoQuery_; }
  void SetAutoQuery(bool on);
  // Milliseconds; a new interval takes effect at once (a running timer restarts).
  int QueryInterval() const { return queryInterval_; }
  void SetQueryInterval(int ms);
  QTimer* QueryTimer() const { return queryTimer_; }

  TStaticBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TStaticBorderStyle style);

  void SetColor(const QColor& color) override;
  QColor Color() const override;

  void UpdateCaption();
  // Geometry, then font size := height * 2 / 3 points.
  void SetBounds(int left, int top, int width, int height);

  // Enables the display, calls onQuery (if set) on a copy of Value and
  // assigns the copy by the normal rule (so onChangeValue may be raised).
  // The timer is not touched.
  void Init() override;
  // Value := 0 without event, re-render, disable (polling stops).
  void Pass() override;

  // Init / Pass on every display of exactly class TExtText on owner's window,
  // in creation order.
  static void InitAll(QWidget* owner);
  static void PassAll(QWidget* owner);

  QWidget* Widget() override { return this; }

  TChangeEvent onChangeValue;
  TQueryEvent onQuery;

 private:
  void QueryTick();
  QString RenderedText(Extended x) const;
  bool IsOwnEnabled() const;
  // Runs the timer exactly when AutoQuery is on and the interval is positive;
  // a running timer is left alone unless `restart`.
  void ApplyTimerState(bool restart);

  Extended value_ = 0;
  Extended valueMin_ = -1;
  Extended valueMax_ = 1;
  QString valueFormat_;
  std::string valueFormatUtf8_;
  QString valueCaption_;
  int queryCod_ = 0;
  int valueAdr_ = 0;
  bool autoQuery_ = false;
  int queryInterval_ = 1000;
  TStaticBorderStyle borderStyle_ = sbsNone;
  QTimer* queryTimer_ = nullptr;
};
