#pragma once
// The storage window's page "Режим работы": the crane's duty class from the
// storage file's histogram (DutyClass.h), in the rows the storage report
// shows too (DutyClassText.h), the alarms in red. The crane's design classes
// from its passport are chosen here and remembered per crane serial number
// in the program's settings (DesignClassesStore), so the next file of the
// same crane is measured against them again.
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QTableWidget;
class DesignClassesStore;
struct DesignClasses;
struct StorageReport;

class TStorageDutyPage : public QWidget {
  Q_OBJECT
 public:
  explicit TStorageDutyPage(QWidget* parent = nullptr);
  ~TStorageDutyPage() override;

  // Classifies `report` (kept by the caller while the page shows it) against
  // the design classes stored for its crane's serial number.
  void SetReport(const StorageReport& report);
  // The design classes chosen, or null.
  const DesignClasses* Design() const { return design_.get(); }

  QLabel* Assumption = nullptr;
  QLabel* DesignCaption = nullptr;
  QComboBox* Utilization = nullptr;  // "—", U0 .. U9
  QComboBox* Spectrum = nullptr;     // "—", Q1 .. Q4
  QLabel* SerialNote = nullptr;      // for which serial number the classes are kept
  QTableWidget* Rows = nullptr;

 private:
  void DesignChosen();
  void ShowDesign();
  void Classify();

  const StorageReport* report_ = nullptr;
  std::unique_ptr<DesignClasses> design_;
  std::unique_ptr<DesignClassesStore> store_;
  QString serial_;
};
