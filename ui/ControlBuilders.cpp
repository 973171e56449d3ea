#include "ControlBuilders.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// A control inside a bold frame keeps the normal weight unless it asks otherwise.
void SetWeight(QWidget* control, bool bold) {
  QFont font = control->font();
  font.setBold(bold);
  control->setFont(font);
}

}  // namespace

QLabel* MakeLabel(const char* caption, QWidget* parent, int left, int top, bool bold) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  SetWeight(label, bold);
  label->move(left, top);
  label->adjustSize();
  return label;
}

QLabel* MakeWrappedLabel(const char* caption, QWidget* parent, const QRect& geometry, Qt::Alignment alignment,
                         bool bold) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  SetWeight(label, bold);
  label->setGeometry(geometry);
  label->setWordWrap(true);
  label->setAlignment(alignment);
  return label;
}

QPushButton* MakeButton(const char* caption, QWidget* parent, const QRect& geometry) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  SetWeight(button, false);
  button->setGeometry(geometry);
  button->setAutoDefault(false);
  return button;
}

QGroupBox* MakeGroupBox(const char* caption, QWidget* parent, const QRect& geometry, bool bold) {
  auto* box = new QGroupBox(QString::fromUtf8(caption), parent);
  SetWeight(box, bold);
  box->setGeometry(geometry);
  return box;
}
