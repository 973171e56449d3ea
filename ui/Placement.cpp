/*
 * Centres a window by halving the space left on the primary screen; a window larger than the
 * screen gets a negative position.
 */
#include "Placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

QSize ScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().size() : QSize(1024, 768);
}

// The outer size once the window has a frame, its own size before that.
QSize OuterSize(const QWidget* window) {
  const QSize frame = window->frameGeometry().size();
  return frame.isValid() && !frame.isEmpty() ? frame : window->size();
}

}  // namespace

void CentreAboveTaskbar(QWidget* window) {
  const QSize screen = ScreenSize();
  const QSize outer = OuterSize(window);
  // The 30 pixels held back raise the window by 15: at 1024 x 768, a 484 x 325 window goes to
  // (270, 206).
  window->move((screen.width() - outer.width()) / 2, (screen.height() - outer.height() - 30) / 2);
}

void CentreOnDesktop(QWidget* window) {
  const QSize screen = ScreenSize();
  const QSize outer = OuterSize(window);
  window->move((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2);
}
