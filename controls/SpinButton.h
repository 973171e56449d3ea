#pragma once
// A small up/down spin button: two arrow halves stacked one above the other.
// Pressing a half fires its click at once; holding it repeats the click after
// 400 ms and then every 100 ms while the pointer stays over that half. It
// never takes the keyboard focus: a press moves the focus to its focus
// control (the edit it sits in) instead.
#include <QWidget>

class QTimer;

class TSpinButton : public QWidget {
  Q_OBJECT
 public:
  static constexpr int InitRepeatPause = 400;  // ms before the first repeat
  static constexpr int RepeatPause = 100;      // ms between repeats

  explicit TSpinButton(QWidget* parent = nullptr);

  QWidget* FocusControl() const { return focusControl_; }
  void SetFocusControl(QWidget* control) { focusControl_ = control; }

 signals:
  void UpClick();
  void DownClick();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  enum class Half { None, Up, Down };
  Half HalfAt(const QPoint& pos) const;
  QRect HalfRect(Half half) const;
  void FireClick();
  void RepeatClick();

  QWidget* focusControl_ = nullptr;
  QTimer* repeatTimer_ = nullptr;
  Half pressed_ = Half::None;
  bool pointerOverPressed_ = false;
};
