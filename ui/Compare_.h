#pragma once
// The comparison of the settings in the window with a settings file
// ("Сравнить с файлом…" in the File menu): the fields in which they differ,
// in a table, before the technician writes the settings or after a download.
#include <QDialog>
#include <string>

class QLabel;
class QPushButton;
class QTableWidget;

class TCompare_Form : public QDialog {
  Q_OBJECT
 public:
  explicit TCompare_Form(QWidget* parent = nullptr);

  QLabel* Label1;       // the file and the number of differences
  QTableWidget* Grid1;  // address, field, in the window, in the file
  QPushButton* Button1;

  // Asks for a settings file (starting in `folder`) and shows how the
  // settings in the window differ from it. A cancelled dialog does nothing;
  // a missing or refused file is said in a message.
  void CompareWithFile(const std::string& folder);

 private:
  void ShowComparison(const std::string& path, const std::vector<uint8_t>& file);
};
