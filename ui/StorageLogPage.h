#pragma once
// The storage window's page "Журнал": every used log slot of a storage file
// in the order the recorder wrote them, in the recording check's columns and
// formats with the writing order and the slot in front; records dated
// before the record before them in red. Filters for a date range, "только
// перегрузки" and a discrete command narrow it; the count shown of the
// total is below; a click on a column header sorts by it.
#include <QWidget>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QTableWidget;
struct LogEntry;
struct LogFilter;
struct StorageLogRecord;
struct StorageReport;

class TStorageLogPage : public QWidget {
  Q_OBJECT
 public:
  explicit TStorageLogPage(QWidget* parent = nullptr);
  ~TStorageLogPage() override;

  // Fills the page from `report` (kept by the caller while the page shows
  // it); `azimuthShown`: the azimuth column holds numbers.
  void SetLog(const StorageReport& report, bool azimuthShown);

  // The filter the controls ask for.
  LogFilter Filter() const;
  // The records shown, in the order shown.
  std::vector<const StorageLogRecord*> ShownRecords() const;

  QCheckBox* FromOn = nullptr;  // "с"
  QDateTimeEdit* From = nullptr;
  QCheckBox* ToOn = nullptr;  // "по"
  QDateTimeEdit* To = nullptr;
  QCheckBox* OverloadsOnly = nullptr;  // "только перегрузки"
  QComboBox* Command = nullptr;        // any command, or one of the seven
  QLabel* Count = nullptr;             // "shown N of M"
  QLabel* BackwardsNote = nullptr;
  QTableWidget* Grid = nullptr;

 private:
  void BuildFilters();
  void BuildGrid();
  void ApplyFilter();
  void FillCommandChoices(const StorageReport& report);

  std::vector<LogEntry> entries_;
};

// The columns of the page's grid: writing order, slot, then the recording
// check's seven.
constexpr int LogPageOrderColumn = 0;
constexpr int LogPageSlotColumn = 1;
constexpr int LogPageFirstCheckColumn = 2;
