#include "SpinButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

TSpinButton::TSpinButton(QWidget* parent) : QWidget(parent), repeatTimer_(new QTimer(this)) {
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::ArrowCursor);
  repeatTimer_->setSingleShot(false);
  connect(repeatTimer_, &QTimer::timeout, this, &TSpinButton::RepeatClick);
}

TSpinButton::Half TSpinButton::HalfAt(const QPoint& pos) const {
  if (!rect().contains(pos)) return Half::None;
  return pos.y() < height() / 2 ? Half::Up : Half::Down;
}

QRect TSpinButton::HalfRect(Half half) const {
  const int upHeight = height() / 2;
  return half == Half::Up ? QRect(0, 0, width(), upHeight) : QRect(0, upHeight, width(), height() - upHeight);
}

void TSpinButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (Half half : {Half::Up, Half::Down}) {
    QStyleOptionButton button;
    button.initFrom(this);
    button.rect = HalfRect(half);
    const bool down = pressed_ == half && pointerOverPressed_;
    button.state |= down ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
    QStyleOption arrow = button;
    arrow.rect = button.rect.adjusted(1, 1, -1, -1);
    style()->drawPrimitive(half == Half::Up ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &arrow,
                           &painter, this);
  }
}

void TSpinButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  pressed_ = HalfAt(event->position().toPoint());
  if (pressed_ == Half::None) return;
  pointerOverPressed_ = true;
  if (focusControl_ != nullptr && focusControl_->focusPolicy() != Qt::NoFocus && !focusControl_->hasFocus()) {
    focusControl_->setFocus(Qt::MouseFocusReason);
  }
  update();
  repeatTimer_->start(InitRepeatPause);
  FireClick();
}

void TSpinButton::mouseMoveEvent(QMouseEvent* event) {
  if (pressed_ == Half::None) return;
  const bool over = HalfAt(event->position().toPoint()) == pressed_;
  if (over != pointerOverPressed_) {
    pointerOverPressed_ = over;
    update();
  }
}

void TSpinButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  repeatTimer_->stop();
  pressed_ = Half::None;
  pointerOverPressed_ = false;
  update();
}

void TSpinButton::RepeatClick() {
  if (!isEnabled() || !isVisible()) {  // the release will not come
    repeatTimer_->stop();
    pressed_ = Half::None;
    pointerOverPressed_ = false;
    update();
    return;
  }
  repeatTimer_->setInterval(RepeatPause);
  if (pointerOverPressed_) FireClick();
}

void TSpinButton::FireClick() {
  if (pressed_ == Half::Up) emit UpClick();
  if (pressed_ == Half::Down) emit DownClick();
}
