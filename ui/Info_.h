#pragma once
// The service information window: the crane, the load limiter, the owner,
// the service organisation and the installation date, kept in the
// recorder's data storage and read and written there directly. Closing it
// decides whether the information counts as complete and confirmed.
#include <QWidget>
#include <array>
#include <cstdint>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TInfo_Form : public QWidget {
  Q_OBJECT
 public:
  explicit TInfo_Form(QWidget* parent = nullptr);

  QGroupBox* GroupBox1;  // "Кран"
  QGroupBox* GroupBox2;  // "Ограничитель грузоподъемности"
  QGroupBox* GroupBox3;  // "Владелец крана"
  QGroupBox* GroupBox4;  // "Обслуживающая организация"
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QLineEdit* Edit5;
  QLineEdit* Edit6;
  QLineEdit* Edit7;
  QLineEdit* Edit8;
  QLineEdit* Edit9;
  QLabel* StaticText12;  // installation date
  QPushButton* Button4;  // "ЗАКРЫТЬ"
  QPushButton* Button2;  // "Очистить"

  bool InfoChanged = false;

  // Edit1 .. Edit8 all hold text (the registration number is not required).
  bool ServiceInfoComplete() const;
  QLineEdit* EditNo(int number) const;  // 1..9

  void FormShow();
  void EditChange();
  void Button2Click();
  void Button4Click();
  void FormDblClick();
  void FormCloseQuery();
  void FormClose();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  std::array<QLineEdit*, 9> edits_{};
};
