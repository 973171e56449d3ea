#pragma once
// The recording check: what the recorder itself has registered, read from
// its storage and working memory every 400 ms. The first page shows the
// load histogram of thirteen classes (10 % ... 130 %, the three above 100 %
// red), the current load, the total number of cycles and the
// characteristic number; the second page the operational log, one row per
// record the recorder writes while the window is open. A double click on
// the chart clears the statistics, one on the log clears the log.
//
// While the window is open the main window's live computation is off and
// its calibration group disabled; closing switches both on again.
#include <cstdint>

#include "DialogWindow.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;
class TBarChartView;
struct ChartScale;

// The right axis of the histogram: from 0 up to `top` in `ticks` - 1 whole
// steps of 1, 2 or 5 times a power of ten (at most five), with room above
// the highest bar for its value mark; all counts zero give 0 and 1.
struct HistogramAxis {
  double top;
  int ticks;
};
HistogramAxis HistogramCountAxis(double highest);
ChartScale HistogramCountScale(double highest);

// The recording check's histogram with every count 0: "Гистограмма загрузки",
// the thirteen class labels, green bars and red overload classes, 3-D depth
// of 5 %, value marks and both axes "#,##0". The storage window draws the same.
struct BarChart;
BarChart RecordingCheckHistogram();
// The size the thirteen class labels are drawn in under their bars.
void SetHistogramLabelFont(TBarChartView& chart);

class TGist_Form : public TDialogWindow {
  Q_OBJECT
 public:
  TGist_Form();

  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;  // "Статистическая информация"
  // "Гистограмма загрузки": thirteen bars 100 % wide in 3-D depth of 5 %,
  // the overload classes red, each with its value mark "#,##0"; they are
  // drawn against the right axis, and the left axis shows the same scale.
  TBarChartView* Chart1 = nullptr;
  QLabel* Label3 = nullptr;  // "Текущая загрузка " and the load
  QLabel* Label1 = nullptr;  // "Общее количество циклов"
  QLabel* StaticText1 = nullptr;
  QLabel* Label2 = nullptr;  // "Характеристическое число"
  QLabel* StaticText2 = nullptr;
  QPushButton* Button1 = nullptr;       // "ЗАКРЫТЬ"
  QWidget* TabSheet2 = nullptr;         // "Оперативная информация"
  QTableWidget* StringGrid1 = nullptr;  // the log; the header row is the grid's fixed row
  QPushButton* Button2 = nullptr;       // "ЗАКРЫТЬ"
  QTimer* Timer1 = nullptr;             // 400 ms

  int32_t StatsBase = 0;        // storage address of statistics group 0
  uint16_t LogIndex = 0;        // index of the log record shown last
  uint8_t AzimuthColumnOn = 0;  // the recorder's settings byte 2941

  // Rows of the log grid as the recorder's grid counts them: the header row
  // and the record rows, the last of which is the empty row the next record
  // goes into.
  int RowCount() const;

  void Timer1Timer();
  void ShowLogRecord();
  void Chart1DblClick();
  void StringGrid1DblClick();
  void Button1Click();
  void Button2Click();

  void FormShow() override;
  void FormClose() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildStatisticsPage();
  void BuildChart();
  void BuildLogPage();
  void ResetChart();
  void ResetGrid();
  void RefreshStatistics();
  void FollowLog();
  void SetBarValue(int histogramClass, uint32_t count);
  void ScrollToLastRows();

  bool clearingLog_ = false;
};
