#include "Progress_.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>

#include "Fonts.h"
#include "Placement.h"

TProgress_Form::TProgress_Form(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Label1(new QLabel(QStringLiteral("ЖДИТЕ !"), this)),
      ProgressBar1(new QProgressBar(this)),
      Timer1(new QTimer(this)) {
  setObjectName(QStringLiteral("Progress_Form"));
  setWindowTitle(QStringLiteral("Progress_Form"));
  resize(311, 50);

  Label1->setFont(WindowFont(19, true));
  Label1->setStyleSheet(QStringLiteral("color: red;"));
  Label1->setGeometry(108, 4, 86, 24);

  ProgressBar1->setGeometry(4, 32, 305, 13);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);

  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, &TProgress_Form::Timer1Timer);
}

void TProgress_Form::Timer1Timer() {
  ++Timer1Tag;
  if (Timer1Tag % 2 == 0) {
    Label1->setVisible(true);
    raise();
  } else {
    Label1->setVisible(false);
  }
}

void TProgress_Form::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void TProgress_Form::Show() { show(); }

void TProgress_Form::SetPosition(int percent) { ProgressBar1->setValue(std::clamp(percent, 0, 100)); }

void TProgress_Form::Close() { close(); }

void TProgress_Form::showEvent(QShowEvent* event) {
  CentreOnDesktop(this);
  Timer1->start();
  QWidget::showEvent(event);
}

void TProgress_Form::hideEvent(QHideEvent* event) {
  Timer1->stop();
  QWidget::hideEvent(event);
}
