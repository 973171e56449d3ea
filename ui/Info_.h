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

// One text field of the service information in the recorder's storage.
struct ServiceInfoField {
  int32_t address;
  int edit;           // 1..9: Edit1 .. Edit9
  uint8_t readLimit;  // the longest text read back
};
// In the order of reading and writing. Four fields were once allowed 63
// characters, but every slot is only 32 bytes long: a longer text runs into
// the next field (the last one into the installation date). So every text is
// written with at most 31 characters; a longer one already in the recorder
// is read with its old limit and shows its first 31 characters, which are
// its own.
inline constexpr std::array<ServiceInfoField, 9> ServiceInfoFields = {{{512, 1, 31},
                                                                       {544, 2, 31},
                                                                       {1094, 9, 31},
                                                                       {576, 3, 31},
                                                                       {608, 4, 31},
                                                                       {640, 8, 63},
                                                                       {672, 5, 63},
                                                                       {704, 6, 63},
                                                                       {736, 7, 63}}};
inline constexpr uint8_t ServiceInfoTextLimit = 31;
inline constexpr int32_t InstallationDateAddr = 768;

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
