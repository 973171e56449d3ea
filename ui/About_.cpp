#include "About_.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "Fonts.h"
#include "Pictures.h"
#include "Placement.h"
#include "Pribor_Fun.h"
#include "VersionText.h"

TAbout_Form::TAbout_Form(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      Image1(new QLabel(this)),
      Label1(new QLabel(QStringLiteral("Версия программы: 01.01"), this)),
      Button1(new QPushButton(QStringLiteral("ЗАКРЫТЬ"), this)) {
  setObjectName(QStringLiteral("About_Form"));
  setWindowTitle(QStringLiteral("О программе"));
  setFixedSize(339, 201);

  Image1->setGeometry(0, 0, width(), height());
  Image1->setPixmap(AboutPicture(size()));

  Label1->setFont(WindowFont(24, true));
  Label1->setStyleSheet(QStringLiteral("color: blue; background: transparent;"));
  Label1->setGeometry(8, 144, 319, 29);

  Button1->setGeometry(8, 175, 69, 21);
  connect(Button1, &QPushButton::clicked, this, &TAbout_Form::Button1Click);
}

void TAbout_Form::FormShow() {
  Label1->setText(QString::fromStdString("Версия программы: " + VersionText(ProgramVersion)));
  // 24 pixels high where the desktop's font is narrow enough, smaller where not.
  QFont font = Label1->font();
  font.setPixelSize(24);
  while (font.pixelSize() > 12 && QFontMetrics(font).horizontalAdvance(Label1->text()) > Label1->width())
    font.setPixelSize(font.pixelSize() - 1);
  Label1->setFont(font);
}

void TAbout_Form::Button1Click() { close(); }

void TAbout_Form::showEvent(QShowEvent* event) {
  CentreOnDesktop(this);
  FormShow();
  QDialog::showEvent(event);
}
