#pragma once
// The storage window "Данные накопителя — FILE": a storage file (.nkp) read
// out of the recorder earlier, opened with no recorder needed. Its pages:
// "Сводка" (the service information, the read-out stamp, the statistics
// group stamps, the cycle totals), "Гистограмма" (the recording check's
// histogram with the count of each class beside it), "Журнал" (the log,
// TStorageLogPage), "Режим работы" (the duty class, TStorageDutyPage). The log is exported as CSV with its filters
// applied; "Печать…" prints the record with the storage pages.
#include <QString>
#include <memory>
#include <string>

#include "DialogWindow.h"

class QPushButton;
class QTabWidget;
class QTableWidget;
class TBarChartView;
class TStorageDutyPage;
class TStorageLogPage;
struct StorageReport;

class TStorageFile_Form : public TDialogWindow {
  Q_OBJECT
 public:
  TStorageFile_Form();

  // Opens `path`: a refused file shows why ("Такого файла нет !", the file
  // error, or what makes it no storage file) and leaves the window as it
  // was; the result says whether the file was opened. The window shows it.
  bool OpenFile(const std::string& path);

  // The storage file shown, or nothing before the first one opened.
  const StorageReport* Report() const { return report_.get(); }
  const std::string& FilePath() const { return path_; }

  QTabWidget* PageControl1 = nullptr;
  QWidget* SummaryPage = nullptr;  // "Сводка"
  QTableWidget* SummaryGrid = nullptr;
  QWidget* HistogramPage = nullptr;  // "Гистограмма"
  TBarChartView* Chart1 = nullptr;
  QTableWidget* CountsGrid = nullptr;
  TStorageLogPage* LogPage = nullptr;    // "Журнал"
  TStorageDutyPage* DutyPage = nullptr;  // "Режим работы"
  QPushButton* ExportButton = nullptr;
  QPushButton* PrintButton = nullptr;  // "Печать…"
  QPushButton* PreviewButton = nullptr;
  QPushButton* CloseButton = nullptr;  // "ЗАКРЫТЬ"

  void ExportButtonClick();
  void PrintButtonClick();
  void PreviewButtonClick();

 signals:
  void Closed();

 protected:
  void FormClose() override;

 private:
  void BuildSummaryPage();
  void BuildHistogramPage();
  void ShowReport();
  void ShowSummary();
  void ShowHistogram();

  std::shared_ptr<const StorageReport> report_;
  std::string path_;
};

// "Данные накопителя — crane.nkp".
QString StorageWindowTitle(const std::string& path);
