#pragma once
// The About window: a picture and the program's version.
#include <QDialog>

class QLabel;
class QPushButton;

class TAbout_Form : public QDialog {
  Q_OBJECT
 public:
  explicit TAbout_Form(QWidget* parent = nullptr);

  QLabel* Image1;
  QLabel* Label1;
  QPushButton* Button1;

  void FormShow();
  void Button1Click();

 protected:
  void showEvent(QShowEvent* event) override;
};
