/*
 * Shows a number as label text and can refresh it from a timer. Both a timer tick and Init hand
 * onQuery a copy of the number and pass the result to SetValue, which renders it and raises
 * onChangeValue if the text differs. ApplyTimerState alone starts the timer, from the AutoQuery
 * flag and the interval. Pass writes the zero directly to avoid the event.
 */
#include "ExtText.h"

#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "ControlFont.h"
#include "ControlRegistry.h"
#include "FormatValue.h"

namespace {

constexpr int MaxTextLength = 255;
constexpr int DefaultWidth = 70;
constexpr int DefaultInterval = 1000;

}  // namespace

TExtText::TExtText(QWidget* parent) : QLabel(parent), queryTimer_(new QTimer(this)) {
  ControlRegistry::Add(this);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setTextFormat(Qt::PlainText);
  valueFormat_ = QStringLiteral("#####0.00 ");
  valueFormatUtf8_ = valueFormat_.toStdString();
  SetBounds(0, 0, DefaultWidth, ValueControlDefaultHeight);
  UpdateCaption();
  queryTimer_->setInterval(DefaultInterval);
  connect(queryTimer_, &QTimer::timeout, this, &TExtText::QueryTick);
}

TExtText::~TExtText() {
  ControlRegistry::Remove(this);
  delete queryTimer_;
  queryTimer_ = nullptr;
}

QString TExtText::RenderedText(Extended x) const {
  return QLatin1Char(' ') + valueCaption_ + QLatin1Char(' ') +
         QString::fromStdString(FormatValue(valueFormatUtf8_, x)) + QLatin1Char(' ');
}

// Looks at the display's own flag, so a disabled parent does not stop the polling.
bool TExtText::IsOwnEnabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

void TExtText::SetValue(Extended v) {
  const Extended old = value_;
  // Rendered with the present caption and pattern, so the comparison below reflects the change of
  // number alone.
  const QString oldText = RenderedText(old);
  value_ = v;
  UpdateCaption();
  if (isVisible() && IsOwnEnabled() && oldText != text() && onChangeValue) onChangeValue(*this, old, v);
}

void TExtText::SetValueFormat(const QString& pattern) {
  valueFormat_ = pattern.left(MaxTextLength);
  valueFormatUtf8_ = valueFormat_.toStdString();
  UpdateCaption();
}

void TExtText::SetValueCaption(const QString& caption) {
  valueCaption_ = caption.left(MaxTextLength);
  UpdateCaption();
}

void TExtText::UpdateCaption() { setText(RenderedText(value_)); }

void TExtText::SetAutoQuery(bool on) {
  autoQuery_ = on;
  ApplyTimerState(false);
}

void TExtText::SetQueryInterval(int ms) {
  // Setting the same interval again must not postpone a tick that is already due.
  if (ms == queryInterval_) return;
  queryInterval_ = ms;
  ApplyTimerState(true);
}

void TExtText::ApplyTimerState(bool restart) {
  // An interval of 0 or less leaves the timer off rather than firing on
  // every pass of the event loop.
  const bool run = autoQuery_ && queryInterval_ > 0;
  if (!run) {
    queryTimer_->stop();
    return;
  }
  if (restart || !queryTimer_->isActive()) queryTimer_->start(queryInterval_);
}

void TExtText::QueryTick() {
  // Returns with the timer still running, so polling resumes by itself once the display is shown,
  // enabled and has a handler.
  if (!IsOwnEnabled() || !onQuery || !isVisible()) return;
  Extended scratch = value_;
  // A handler may run a nested event loop, such as a modal dialog, in which an active timer would
  // tick again.
  queryTimer_->stop();
  const QPointer<TExtText> self(this);
  onQuery(*this, queryCod_, valueAdr_, scratch);
  // The handler may have deleted this display; from here on members may be touched only if it
  // still exists.
  if (!self) return;
  // Reads the settings afresh, so a handler that switched AutoQuery off keeps the timer stopped.
  ApplyTimerState(false);
  SetValue(scratch);
}

void TExtText::SetBorderStyle(TStaticBorderStyle style) {
  borderStyle_ = style;
  switch (style) {
    case sbsNone: setFrameStyle(QFrame::NoFrame); break;
    case sbsSingle: setFrameStyle(QFrame::Box | QFrame::Plain); break;
    case sbsSunken: setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
  }
  setLineWidth(1);
}

void TExtText::SetColor(const QColor& color) {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, color);
  setPalette(pal);
  // A child widget normally lets its parent's background show through, so the palette colour needs
  // this to be painted.
  setAutoFillBackground(true);
}

QColor TExtText::Color() const { return palette().color(QPalette::Window); }

void TExtText::SetBounds(int left, int top, int width, int height) {
  setGeometry(left, top, width, height);
  SetFontSizeFromHeight(*this, height);
  update();
}

void TExtText::Init() {
  // Enabled first, because SetValue raises onChangeValue only on an enabled display.
  setEnabled(true);
  Extended scratch = value_;
  if (onQuery) onQuery(*this, queryCod_, valueAdr_, scratch);
  SetValue(scratch);
}

void TExtText::Pass() {
  // The display is still enabled here, so SetValue could raise onChangeValue; writing the field
  // avoids that.
  value_ = 0;
  UpdateCaption();
  setEnabled(false);
}

void TExtText::InitAll(QWidget* owner) {
  ControlRegistry::ForEachExact<TExtText>(owner, [](TExtText& display) { display.Init(); });
}

void TExtText::PassAll(QWidget* owner) {
  ControlRegistry::ForEachExact<TExtText>(owner, [](TExtText& display) { display.Pass(); });
}
