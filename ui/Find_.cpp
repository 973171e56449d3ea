#include "Find_.h"

#include <QPlainTextEdit>
#include <QProgressBar>
#include <algorithm>

#include "Fonts.h"
#include "Frame.h"
#include "Placement.h"

TFind_Form::TFind_Form(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Memo1(new QPlainTextEdit(QStringLiteral("Memo1"), this)),
      ProgressBar1(new QProgressBar(this)) {
  setObjectName(QStringLiteral("Find_Form"));
  setWindowTitle(QStringLiteral("Поиск прибора"));
  setFixedSize(269, 183);

  Memo1->setFont(FixedsysFont());
  Memo1->setGeometry(0, 0, 269, 161);
  Memo1->setReadOnly(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);

  ProgressBar1->setGeometry(0, 168, 269, 9);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);
}

QStringList TFind_Form::Lines() const {
  QString text = Memo1->toPlainText();
  return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TFind_Form::FindLog(const std::string& line) {
  const QString text = QString::fromStdString(line);
  Memo1->appendPlainText(text);
  emit Logged(text);
}

void TFind_Form::FindProgress(int attemptsLeft) {
  // MaxAttempts left is the first attempt on a port: 0, then 20 ... 100; the
  // search's own 0 after a success gives 120, a full bar.
  const long long position = (static_cast<long long>(MaxAttempts) - attemptsLeft) * 20;
  ProgressBar1->setValue(static_cast<int>(std::clamp<long long>(position, 0, 100)));
}

void TFind_Form::ShowFindWindow() {
  CentreOnDesktop(this);
  show();
  Memo1->clear();
  ProgressBar1->setValue(0);
}
