#include "DialogWindow.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "ExtEdit.h"
#include "ExtText.h"

namespace {

constexpr int LiveInterval = 250;

}  // namespace

TDialogWindow::TDialogWindow(const char* objectName, const char* caption, int width, int height)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint) {
  setObjectName(QString::fromUtf8(objectName));
  setWindowTitle(QString::fromUtf8(caption));
  setFixedSize(width, height);
}

void TDialogWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TDialogWindow::closeEvent(QCloseEvent* event) {
  bool canClose = true;
  FormCloseQuery(canClose);
  if (!canClose) {
    event->ignore();
    return;
  }
  event->accept();
  FormClose();
}

void TDialogWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void SetValueFont(QWidget* control, bool bold, int pixels) {
  QFont font = control->font();
  font.setPixelSize(pixels);
  font.setBold(bold);
  control->setFont(font);
}

TExtText* MakeDisplay(QWidget* parent, const QRect& geometry, const char* pattern, int valueAdr, int fontPixels) {
  auto* display = new TExtText(parent);
  display->SetValueFormat(QString::fromUtf8(pattern));
  display->SetValueAdr(valueAdr);
  display->SetBounds(geometry.x(), geometry.y(), geometry.width(), geometry.height());
  display->SetBorderStyle(sbsSunken);
  SetValueFont(display, false, fontPixels);
  return display;
}

TExtText* MakeLiveDisplay(QWidget* parent, const QRect& geometry, const char* pattern, int fontPixels) {
  TExtText* display = MakeDisplay(parent, geometry, pattern, 0, fontPixels);
  display->setEnabled(false);
  display->SetQueryInterval(LiveInterval);
  display->SetAutoQuery(true);
  return display;
}

TSpinExtEdit* MakeSpinEdit(QWidget* parent, const QRect& geometry, const SpinEditDesign& design, int fontPixels) {
  auto* edit = new TSpinExtEdit(parent);
  edit->SetValueFormat(QString::fromUtf8(design.pattern));
  edit->SetValueMin(design.valueMin);
  edit->SetValueMax(design.valueMax);
  edit->SetValueAdr(design.valueAdr);
  edit->SetValueStep(design.valueStep);
  edit->SetBounds(geometry.x(), geometry.y(), geometry.width(), geometry.height());
  SetValueFont(edit, false, fontPixels);
  return edit;
}
