#include "Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

QSize ScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().size() : QSize(1024, 768);
}

// The window's outer rectangle (frame included) as the window system has
// it; the window's own geometry while it has no frame yet.
QRect OuterFrame(const QWidget* window) {
#ifdef Q_OS_WIN
  // The system's own rectangle: Qt's idea of the frame can be short of it
  // (under Wine by 4 pixels of height).
  RECT r;
  if (GetWindowRect(reinterpret_cast<HWND>(window->winId()), &r)) {
    const qreal ratio = window->devicePixelRatioF();
    return QRect(QPoint(qRound(r.left / ratio), qRound(r.top / ratio)),
                 QSize(qRound((r.right - r.left) / ratio), qRound((r.bottom - r.top) / ratio)));
  }
#endif
  const QRect frame = window->frameGeometry();
  return frame.isValid() && !frame.isEmpty() ? frame : window->geometry();
}

// Puts the outer rectangle's top left corner at `corner`. Qt moves the
// frame it knows of; where that is not the system's, the difference is
// added.
void MoveOuterTo(QWidget* window, const QRect& outer, const QPoint& corner) {
  window->move(corner + (window->frameGeometry().topLeft() - outer.topLeft()));
}

// The platform window is made first, so a window not shown yet has its
// frame too.
QRect PreparedFrame(QWidget* window) {
  window->winId();
  return OuterFrame(window);
}

}  // namespace

void CentreAboveTaskbar(QWidget* window) {
  const QSize screen = ScreenSize();
  const QRect outer = PreparedFrame(window);
  MoveOuterTo(window, outer, QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height() - 30) / 2));
}

void CentreOnDesktop(QWidget* window) {
  const QSize screen = ScreenSize();
  const QRect outer = PreparedFrame(window);
  MoveOuterTo(window, outer, QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2));
}
