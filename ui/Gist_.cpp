#include "Gist_.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>

#include "AddressMap.h"
#include "BarChartView.h"
#include "DateTimeText.h"
#include "Fonts.h"
#include "GridText.h"
#include "Interaction.h"
#include "Placement.h"
#include "Pribor_Fun.h"
#include "RecorderMemory.h"
#include "RecordingCheck.h"
#include "RecordingCheckText.h"
#include "Unit1.h"
#include "Windows.h"

namespace {

constexpr int ClientWidth = 612, ClientHeight = 464;
constexpr int TimerInterval = 400;

// The statistics page.
const QRect Label3Rect(8, 4, 300, 20);
const QRect ChartRect(4, 24, 596, 334);
const QRect Label1Rect(8, 362, 140, 34), StaticText1Rect(152, 364, 150, 28);
const QRect Label2Rect(8, 398, 140, 34), StaticText2Rect(152, 400, 150, 28);
constexpr int StaticTextPixels = 16;
const QRect CloseRect(496, 400, 100, 28);

// The log page.
const QRect GridRect(4, 4, 596, 390);
constexpr std::array<int, LogColumnCount> ColumnWidths = {138, 58, 55, 50, 51, 57, 163};
constexpr int GridRowHeight = 20;
constexpr int GridFontPixels = 11;
// The grid shows the last rows: the top row is this many rows above its end.
constexpr int RowsShown = 18;

// Thirteen class labels fit under their bars in this size.
constexpr int ChartLabelPixels = 11;
constexpr double ChartDepth = 0.05;    // the 3-D depth, a share of the plot's width
const QColor NormalBars(0, 128, 0);    // green
const QColor OverloadBars(255, 0, 0);  // red
const QColor HighLoadText(255, 0, 0);
const QColor LoadText(0, 0, 0);

void SetTextColor(QLabel* label, const QColor& color) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
}

QLabel* MakeCountDisplay(QWidget* parent, const QRect& geometry) {
  auto* display = new QLabel(parent);
  display->setGeometry(geometry);
  display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  display->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  SetValueFont(display, true, StaticTextPixels);
  return display;
}

void EnableTimer(QTimer* timer) {
  if (!timer->isActive()) timer->start();
}

// Clears a flag when the scope ends, however it ends.
struct FlagScope {
  bool& flag;
  explicit FlagScope(bool& f) : flag(f) { flag = true; }
  ~FlagScope() { flag = false; }
};

}  // namespace

TGist_Form::TGist_Form() : TDialogWindow("Gist_Form", "проверка регистрации параметров", ClientWidth, ClientHeight) {
  PageControl1 = new QTabWidget(this);
  PageControl1->setGeometry(0, 0, ClientWidth, ClientHeight);
  BuildStatisticsPage();
  BuildLogPage();
  PageControl1->setCurrentWidget(TabSheet1);

  Timer1 = new QTimer(this);
  Timer1->setInterval(TimerInterval);
  connect(Timer1, &QTimer::timeout, this, &TGist_Form::Timer1Timer);
}

void TGist_Form::BuildStatisticsPage() {
  TabSheet1 = new QWidget;
  PageControl1->addTab(TabSheet1, QStringLiteral("Статистическая информация"));
  Label3 = MakeLabel("Текущая загрузка ", TabSheet1, Label3Rect.x(), Label3Rect.y(), true);
  Label3->setGeometry(Label3Rect);
  BuildChart();
  Label1 = MakeWrappedLabel("Общее количество                     циклов", TabSheet1, Label1Rect,
                            Qt::AlignLeft | Qt::AlignVCenter);
  StaticText1 = MakeCountDisplay(TabSheet1, StaticText1Rect);
  Label2 = MakeWrappedLabel("Характеристическое                            число", TabSheet1, Label2Rect,
                            Qt::AlignLeft | Qt::AlignVCenter);
  StaticText2 = MakeCountDisplay(TabSheet1, StaticText2Rect);
  Button1 = MakeButton("ЗАКРЫТЬ", TabSheet1, CloseRect);
  connect(Button1, &QPushButton::clicked, this, &TGist_Form::Button1Click);
}

HistogramAxis HistogramCountAxis(double highest) {
  constexpr int MostSteps = 5;
  const double wanted = std::max(1.0, highest * 1.15);  // room for the mark above the highest bar
  double step = 1;
  for (double power = 1; wanted / step > MostSteps; power *= 10) {
    for (double multiple : {1.0, 2.0, 5.0}) {
      step = multiple * power;
      if (wanted / step <= MostSteps) break;
    }
  }
  const double steps = std::ceil(wanted / step);
  return {steps * step, static_cast<int>(steps) + 1};
}

ChartScale HistogramCountScale(double highest) {
  const HistogramAxis axis = HistogramCountAxis(highest);
  return {0, axis.top, axis.top / (axis.ticks - 1)};
}

void SetHistogramLabelFont(TBarChartView& chart) {
  QFont labelFont = chart.font();
  labelFont.setPixelSize(ChartLabelPixels);
  chart.Style.font = labelFont;
}

void TGist_Form::BuildChart() {
  Chart1 = new TBarChartView(TabSheet1);
  Chart1->setGeometry(ChartRect);
  SetHistogramLabelFont(*Chart1);
  connect(Chart1, &TBarChartView::DoubleClicked, this, &TGist_Form::Chart1DblClick);
  ResetChart();
}

void TGist_Form::BuildLogPage() {
  TabSheet2 = new QWidget;
  PageControl1->addTab(TabSheet2, QStringLiteral("Оперативная информация"));
  StringGrid1 = new QTableWidget(1, LogColumnCount, TabSheet2);
  StringGrid1->setGeometry(GridRect);
  const QFont font = GridFont(GridFontPixels);
  StringGrid1->setFont(font);
  StringGrid1->horizontalHeader()->setFont(font);
  StringGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  StringGrid1->horizontalHeader()->setHighlightSections(false);
  StringGrid1->verticalHeader()->hide();
  StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  StringGrid1->verticalHeader()->setDefaultSectionSize(GridRowHeight);
  StringGrid1->horizontalHeader()->setFixedHeight(GridRowHeight);
  for (int c = 0; c < LogColumnCount; ++c) {
    StringGrid1->setColumnWidth(c, ColumnWidths[std::size_t(c)]);
    const std::string& header = LogColumnHeaders()[std::size_t(c)];
    StringGrid1->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromStdString(header)));
  }
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setShowGrid(true);
  StringGrid1->setWordWrap(false);
  StringGrid1->setItemDelegate(new TGridTextDelegate(StringGrid1));
  StringGrid1->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid1->viewport()->installEventFilter(this);
  StringGrid1->horizontalHeader()->viewport()->installEventFilter(this);

  Button2 = MakeButton("ЗАКРЫТЬ", TabSheet2, CloseRect);
  connect(Button2, &QPushButton::clicked, this, &TGist_Form::Button2Click);
}

int TGist_Form::RowCount() const { return StringGrid1->rowCount() + 1; }

// ---- Show and close -----------------------------------------------------------

void TGist_Form::FormShow() {
  uint8_t azimuthColumn = 0;
  if (ReadByte(msSettings, WindSensorAddr, azimuthColumn)) AzimuthColumnOn = azimuthColumn;
  CentreAboveTaskbar(this);
  if (Form1) Form1->GroupBox3->setEnabled(false);
  StatsBase = StorageStatisticsGroup0Addr;
  ResetChart();
  ResetGrid();
  LogIndex = LastLogIndexAtOpen();
  if (Form1) Form1->Timer3->stop();
  EnableTimer(Timer1);
  ShowLogRecord();
}

void TGist_Form::FormClose() {
  Timer1->stop();
  if (!Form1) return;
  // Whatever stopped the live computation before, closing starts it again.
  EnableTimer(Form1->Timer3);
  Form1->GroupBox3->setEnabled(true);
}

void TGist_Form::Button1Click() { close(); }
void TGist_Form::Button2Click() { close(); }

// ---- The histogram ------------------------------------------------------------

BarChart RecordingCheckHistogram() {
  BarChart chart;
  chart.title = QStringLiteral("Гистограмма загрузки");
  for (int k = 0; k < HistogramClassCount; ++k) {
    chart.values.push_back(0);
    chart.labels.push_back(QString::fromStdString(HistogramLabel(k)));
    chart.colours.push_back(HistogramClassOverload(k) ? OverloadBars : NormalBars);
  }
  chart.scale = HistogramCountScale(0);
  // Counts "#,##0", grouped as the system groups thousands.
  chart.axes.left = GroupedWholeNumber;
  chart.axes.right = GroupedWholeNumber;
  chart.markText = GroupedWholeNumber;
  chart.barWidth = 1;
  chart.depthShare = ChartDepth;
  return chart;
}

void TGist_Form::ResetChart() { Chart1->SetChart(RecordingCheckHistogram()); }

void TGist_Form::SetBarValue(int histogramClass, uint32_t count) { Chart1->SetValue(histogramClass, count); }

void TGist_Form::RefreshStatistics() {
  if (const auto load = ReadCurrentLoad()) {
    SetTextColor(Label3, CurrentLoadHigh(*load) ? HighLoadText : LoadText);
    Label3->setText(QString::fromStdString(CurrentLoadCaption(*load)));
  }
  for (int k = 0; k < HistogramClassCount; ++k) {
    if (const auto count = ReadHistogramCount(StatsBase, k)) SetBarValue(k, *count);
  }
  const std::vector<double>& values = Chart1->Chart().values;
  Chart1->SetScale(HistogramCountScale(*std::max_element(values.begin(), values.end())));
  if (const auto total = ReadTotalCycles()) StaticText1->setText(QString::fromStdString(TotalCyclesText(*total)));
  if (const auto characteristic = ReadCharacteristicTimes256())
    StaticText2->setText(QString::fromStdString(CharacteristicNumberText(*characteristic)));
}

// ---- The log ------------------------------------------------------------------

void TGist_Form::ResetGrid() {
  StringGrid1->setRowCount(0);
  StringGrid1->setRowCount(1);
}

void TGist_Form::FollowLog() {
  const auto position = ReadLogPosition();
  if (!position) return;
  const uint16_t index = LastLogIndex(*position);
  if (index == LogIndex) return;
  LogIndex = index;
  ShowLogRecord();
}

void TGist_Form::ShowLogRecord() {
  const int row = StringGrid1->rowCount() - 1;
  for (int c = 0; c < LogColumnCount; ++c) StringGrid1->setItem(row, c, new QTableWidgetItem);
  const bool azimuthShown = AzimuthColumnShown(AzimuthColumnOn);
  const auto record = ReadLogRecord(LogIndex, azimuthShown);
  if (!record) return;
  const auto cells =
      LogRecordCells(*record, azimuthShown, [](double dateTime) { return DateTimeText(dateTime).toStdString(); });
  for (int c = 0; c < LogColumnCount; ++c)
    StringGrid1->item(row, c)->setText(QString::fromStdString(cells[std::size_t(c)]));
  StringGrid1->insertRow(row + 1);
  for (int c = 0; c < LogColumnCount; ++c) StringGrid1->setItem(row + 1, c, new QTableWidgetItem);
  ScrollToLastRows();
}

void TGist_Form::ScrollToLastRows() {
  // The recorder's grid counts its header as row 0; the top record row is 1.
  const int topGridRow = std::max(1, RowCount() - RowsShown);
  StringGrid1->doItemsLayout();  // the scroll range must know the row just added
  StringGrid1->scrollTo(StringGrid1->model()->index(topGridRow - 1, 0), QAbstractItemView::PositionAtTop);
}

// ---- Timer and clearing ---------------------------------------------------------

void TGist_Form::Timer1Timer() {
  if (PageControl1->currentWidget() == TabSheet1) RefreshStatistics();
  FollowLog();
}

void TGist_Form::Chart1DblClick() {
  if (UI().AskYesNo(ClearStatisticsQuestion) == Answer::No) return;
  ClearStatisticsInRecorder();
}

void TGist_Form::StringGrid1DblClick() {
  // The clearing lets window messages run: a second double click meanwhile
  // would start a second clearing inside the first.
  if (clearingLog_) return;
  if (UI().AskYesNo(ClearLogQuestion) == Answer::No) return;
  {
    FlagScope clearing(clearingLog_);
    ClearLogInRecorder();
  }
  ResetGrid();
  LogIndex = LastLogIndexAtOpen();
  ShowLogRecord();
}

bool TGist_Form::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    if (watched == StringGrid1->viewport() || watched == StringGrid1->horizontalHeader()->viewport()) {
      StringGrid1DblClick();
      return true;
    }
  }
  return TDialogWindow::eventFilter(watched, event);
}
