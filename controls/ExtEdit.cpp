#include "ExtEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QResizeEvent>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "ControlFont.h"
#include "ControlRegistry.h"
#include "Errors.h"
#include "FormatValue.h"
#include "ParseText.h"
#include "SpinButton.h"

namespace {

constexpr int MaxPatternLength = 255;
constexpr int DefaultWidth = 121;
constexpr Extended ZeroSnap = 1e-10L;

}  // namespace

// ---- TExtEdit ---------------------------------------------------------------

TExtEdit::TExtEdit(QWidget* parent) : QLineEdit(parent) {
  ControlRegistry::Add(this);
  SetValueFormat(QStringLiteral("#####0.00"));
  SetBounds(0, 0, DefaultWidth, ValueControlDefaultHeight);
}

TExtEdit::~TExtEdit() { ControlRegistry::Remove(this); }

QString TExtEdit::RenderedText(Extended x) const {
  return QLatin1Char(' ') + QString::fromStdString(FormatValue(valueFormatUtf8_, x));
}

bool TExtEdit::IsOwnEnabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

void TExtEdit::SetValue(Extended v) {
  if (std::isnan(v)) throw FloatError("Invalid floating point operation");
  const Extended old = value_;
  if (v > valueMax_) v = valueMax_;
  if (v < valueMin_) v = valueMin_;
  if (std::fabs(v) < ZeroSnap) v = 0;
  value_ = v;
  UpdateText();
  const bool shownTextChanged = RenderedText(old) != text();
  if (shownTextChanged && onChangeValue && isVisible() && IsOwnEnabled()) onChangeValue(*this, old, v);
}

void TExtEdit::SetValueMin(Extended v) {
  valueMin_ = v;
  if (v > value_) SetValue(v);
}

void TExtEdit::SetValueMax(Extended v) {
  valueMax_ = v;
  if (v < value_) SetValue(v);
}

void TExtEdit::SetValueFormat(const QString& pattern) {
  valueFormat_ = pattern.left(MaxPatternLength);
  valueFormatUtf8_ = valueFormat_.toStdString();
  UpdateText();
}

void TExtEdit::SetColor(const QColor& color) {
  QPalette pal = palette();
  pal.setColor(QPalette::Base, color);
  setPalette(pal);
}

QColor TExtEdit::Color() const { return palette().color(QPalette::Base); }

void TExtEdit::UpdateText() {
  setText(RenderedText(value_));
  update();
}

void TExtEdit::ParseText() {
  const std::optional<Extended> typed = ::ParseText(text().toStdString());
  SetValue(typed ? *typed : value_);
  setModified(false);
}

void TExtEdit::SetBounds(int left, int top, int width, int height) {
  setGeometry(left, top, width, height);
  SetFontSizeFromHeight(*this, height);
}

void TExtEdit::Init() {
  setEnabled(true);
  if (!onInit) return;
  Extended scratch = value_;
  onInit(*this, queryCod_, valueAdr_, scratch);
  setText(RenderedText(scratch));
  value_ = scratch;
}

void TExtEdit::Pass() {
  setEnabled(false);
  SetValue(0);
}

void TExtEdit::InitAll(QWidget* owner) {
  ControlRegistry::ForEachExact<TExtEdit>(owner, [](TExtEdit& edit) { edit.Init(); });
}

void TExtEdit::PassAll(QWidget* owner) {
  ControlRegistry::ForEachExact<TExtEdit>(owner, [](TExtEdit& edit) { edit.Pass(); });
}

bool TExtEdit::KeyFilter(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    ParseText();
    event->accept();
    return true;
  }
  if (event->text() == QStringLiteral(",")) {
    QKeyEvent point(event->type(), Qt::Key_Period, event->modifiers(), QStringLiteral("."), event->isAutoRepeat(),
                    static_cast<quint16>(event->count()));
    QLineEdit::keyPressEvent(&point);
    event->setAccepted(point.isAccepted());
    return true;
  }
  return false;
}

void TExtEdit::keyPressEvent(QKeyEvent* event) {
  if (!KeyFilter(event)) QLineEdit::keyPressEvent(event);
}

void TExtEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Only a move of the focus to another control commits; a window that
  // loses activation or opens a popup menu keeps the typed text as it is.
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) ParseText();
}

// ---- TSpinExtEdit -----------------------------------------------------------

TSpinExtEdit::TSpinExtEdit(QWidget* parent) : TExtEdit(parent), spinButton_(new TSpinButton(this)) {
  spinButton_->SetFocusControl(this);
  LayoutSpinButton();
  spinButton_->show();
  spinButton_->raise();
  connect(spinButton_, &TSpinButton::UpClick, this, &TSpinExtEdit::StepUp);
  connect(spinButton_, &TSpinButton::DownClick, this, &TSpinExtEdit::StepDown);
  SetBounds(x(), y(), width(), ValueControlDefaultHeight);
}

TSpinExtEdit::~TSpinExtEdit() {
  delete spinButton_;
  spinButton_ = nullptr;
}

void TSpinExtEdit::CommitTypedText() {
  if (isModified()) ParseText();
}

void TSpinExtEdit::StepUp() {
  CommitTypedText();
  SetValue(Value() + valueStep_);
  update();
}

void TSpinExtEdit::StepDown() {
  CommitTypedText();
  SetValue(Value() - valueStep_);
  update();
}

void TSpinExtEdit::InitAll(QWidget* owner) {
  ControlRegistry::ForEachExact<TSpinExtEdit>(owner, [](TSpinExtEdit& edit) { edit.Init(); });
}

void TSpinExtEdit::PassAll(QWidget* owner) {
  ControlRegistry::ForEachExact<TSpinExtEdit>(owner, [](TSpinExtEdit& edit) { edit.Pass(); });
}

void TSpinExtEdit::SetBounds(int left, int top, int width, int height) {
  TExtEdit::SetBounds(left, top, width, height);
  LayoutSpinButton();
}

void TSpinExtEdit::resizeEvent(QResizeEvent* event) {
  TExtEdit::resizeEvent(event);
  LayoutSpinButton();
}

void TSpinExtEdit::LayoutSpinButton() {
  if (spinButton_ == nullptr) return;
  const int buttonHeight = height() - 3;
  const int buttonWidth = buttonHeight / 2;
  spinButton_->setGeometry(width() - buttonWidth - 3, 0, buttonWidth, buttonHeight);
  // Keep typed text clear of the button: the margin counts from the inside
  // of the frame, and the edit keeps its own 2 pixels before the margin.
  const int frame = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
  setTextMargins(0, 0, std::max(0, buttonWidth + 3 - frame), 0);
  spinButton_->raise();
  update();
}
