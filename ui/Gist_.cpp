#include "Gist_.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "AddressMap.h"
#include "DateTimeText.h"
#include "GridText.h"
#include "Interaction.h"
#include "Placement.h"
#include "Pribor_Fun.h"
#include "RecordingCheck.h"
#include "RecordingCheckText.h"
#include "Unit1.h"
#include "Windows.h"

namespace {

constexpr int kClientWidth = 612, kClientHeight = 464;
constexpr int kTimerInterval = 400;

// The statistics page.
const QRect kLabel3Rect(8, 4, 300, 20);
const QRect kChartRect(4, 24, 596, 334);
const QRect kLabel1Rect(8, 362, 140, 34), kStaticText1Rect(152, 364, 150, 28);
const QRect kLabel2Rect(8, 398, 140, 34), kStaticText2Rect(152, 400, 150, 28);
constexpr int kStaticTextPixels = 16;
const QRect kCloseRect(496, 400, 100, 28);

// The log page.
const QRect kGridRect(4, 4, 596, 390);
constexpr std::array<int, LogColumnCount> kColumnWidths = {138, 58, 55, 50, 51, 57, 163};
constexpr int kGridRowHeight = 20;
constexpr int kGridFontPixels = 11;
// The grid shows the last rows: the top row is this many rows above its end.
constexpr int kRowsShown = 18;

// Thirteen class labels fit under their bars in this size.
constexpr int kChartLabelPixels = 11;
const QColor kNormalBars(0, 128, 0);    // green
const QColor kOverloadBars(255, 0, 0);  // red
const QColor kHighLoadText(255, 0, 0);
const QColor kLoadText(0, 0, 0);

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
  SetValueFont(display, true, kStaticTextPixels);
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

TGist_Form::TGist_Form() : TDialogWindow("Gist_Form", "проверка регистрации параметров", kClientWidth, kClientHeight) {
  PageControl1 = new QTabWidget(this);
  PageControl1->setGeometry(0, 0, kClientWidth, kClientHeight);
  BuildStatisticsPage();
  BuildLogPage();
  PageControl1->setCurrentWidget(TabSheet1);

  Timer1 = new QTimer(this);
  Timer1->setInterval(kTimerInterval);
  connect(Timer1, &QTimer::timeout, this, &TGist_Form::Timer1Timer);
}

void TGist_Form::BuildStatisticsPage() {
  TabSheet1 = new QWidget;
  PageControl1->addTab(TabSheet1, QStringLiteral("Статистическая информация"));
  Label3 = MakeLabel("Текущая загрузка ", TabSheet1, kLabel3Rect.x(), kLabel3Rect.y(), true);
  Label3->setGeometry(kLabel3Rect);
  BuildChart();
  Label1 = MakeWrappedLabel("Общее количество                     циклов", TabSheet1, kLabel1Rect,
                            Qt::AlignLeft | Qt::AlignVCenter);
  StaticText1 = MakeCountDisplay(TabSheet1, kStaticText1Rect);
  Label2 = MakeWrappedLabel("Характеристическое                            число", TabSheet1, kLabel2Rect,
                            Qt::AlignLeft | Qt::AlignVCenter);
  StaticText2 = MakeCountDisplay(TabSheet1, kStaticText2Rect);
  Button1 = MakeButton("ЗАКРЫТЬ", TabSheet1, kCloseRect);
  connect(Button1, &QPushButton::clicked, this, &TGist_Form::Button1Click);
}

HistogramAxis HistogramCountAxis(double highest) {
  constexpr int kMostSteps = 5;
  const double wanted = std::max(1.0, highest * 1.15);  // room for the mark above the highest bar
  double step = 1;
  for (double power = 1; wanted / step > kMostSteps; power *= 10) {
    for (double multiple : {1.0, 2.0, 5.0}) {
      step = multiple * power;
      if (wanted / step <= kMostSteps) break;
    }
  }
  const double steps = std::ceil(wanted / step);
  return {steps * step, static_cast<int>(steps) + 1};
}

void TGist_Form::BuildChart() {
  auto* chart = new QChart;
  chart->setTitle(QStringLiteral("Гистограмма загрузки"));
  chart->legend()->hide();
  // Counts are grouped as the system groups thousands.
  chart->setLocalizeNumbers(true);
  chart->setLocale(QLocale());

  Series1 = new QBarSeries;
  Series1->setBarWidth(1.0);
  Series1->setLabelsVisible(false);  // marked by Series1Marks
  // One value set: the overload classes are its selected bars, drawn red.
  Series1Bars = new QBarSet(QString());
  Series1Bars->setLabelColor(Qt::black);  // the theme's white marks vanish above the bars
  QFont labelFont = Series1Bars->labelFont();
  labelFont.setPixelSize(kChartLabelPixels);
  Series1Bars->setLabelFont(labelFont);
  Series1->append(Series1Bars);
  chart->addSeries(Series1);

  Series1Classes = new QBarCategoryAxis;
  Series1Classes->setTruncateLabels(false);
  Series1Classes->setLabelsFont(labelFont);
  chart->addAxis(Series1Classes, Qt::AlignBottom);
  Series1->attachAxis(Series1Classes);
  Series1Counts = new QValueAxis;
  Series1Counts->setLabelFormat(QStringLiteral("%.0f"));  // grouped thousands; "%d" renders nothing when localised
  Series1Counts->setLabelsFont(labelFont);
  chart->addAxis(Series1Counts, Qt::AlignRight);
  Series1->attachAxis(Series1Counts);

  for (QGraphicsTextItem*& mark : Series1Marks) {
    mark = new QGraphicsTextItem(chart);
    mark->setFont(labelFont);
    mark->setDefaultTextColor(Qt::black);
    mark->setZValue(10);  // above the bars
  }
  connect(chart, &QChart::plotAreaChanged, this, &TGist_Form::PlaceBarMarks);

  Chart1 = new QChartView(chart, TabSheet1);
  Chart1->setGeometry(kChartRect);
  Chart1->setRubberBand(QChartView::NoRubberBand);
  Chart1->viewport()->installEventFilter(this);
  ResetChart();
}

void TGist_Form::BuildLogPage() {
  TabSheet2 = new QWidget;
  PageControl1->addTab(TabSheet2, QStringLiteral("Оперативная информация"));
  StringGrid1 = new QTableWidget(1, LogColumnCount, TabSheet2);
  StringGrid1->setGeometry(kGridRect);
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(kGridFontPixels);
  StringGrid1->setFont(font);
  StringGrid1->horizontalHeader()->setFont(font);
  StringGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  StringGrid1->horizontalHeader()->setHighlightSections(false);
  StringGrid1->verticalHeader()->hide();
  StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  StringGrid1->verticalHeader()->setDefaultSectionSize(kGridRowHeight);
  StringGrid1->horizontalHeader()->setFixedHeight(kGridRowHeight);
  for (int c = 0; c < LogColumnCount; ++c) {
    StringGrid1->setColumnWidth(c, kColumnWidths[std::size_t(c)]);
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

  Button2 = MakeButton("ЗАКРЫТЬ", TabSheet2, kCloseRect);
  connect(Button2, &QPushButton::clicked, this, &TGist_Form::Button2Click);
}

int TGist_Form::RowCount() const { return StringGrid1->rowCount() + 1; }

// ---- Show and close -----------------------------------------------------------

void TGist_Form::FormShow() {
  uint8_t azimuthColumn = 0;
  if (ReadByte(msSettings, WindSensorAddr, azimuthColumn)) AzimuthColumnOn = azimuthColumn;
  CentreAboveTaskbar(this);
  if (Form1) Form1->GroupBox3->setEnabled(false);
  StatsBase = HistogramStatsBase;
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

void TGist_Form::ResetChart() {
  Series1Bars->remove(0, Series1Bars->count());
  Series1Bars->setColor(kNormalBars);
  Series1Bars->setSelectedColor(kOverloadBars);
  QStringList labels;
  for (int k = 0; k < HistogramClassCount; ++k) {
    Series1Bars->append(0);
    labels << QString::fromStdString(HistogramLabel(k));
  }
  for (int k = 0; k < HistogramClassCount; ++k) Series1Bars->setBarSelected(k, HistogramClassOverload(k));
  Series1Classes->setCategories(labels);
  const HistogramAxis axis = HistogramCountAxis(0);
  Series1Counts->setRange(0, axis.top);
  Series1Counts->setTickCount(axis.ticks);
  PlaceBarMarks();
}

void TGist_Form::SetBarValue(int histogramClass, uint32_t count) {
  Series1Bars->replace(histogramClass, static_cast<qreal>(count));
}

void TGist_Form::PlaceBarMarks() {
  QChart* chart = Series1->chart();
  if (!chart) return;
  for (int k = 0; k < HistogramClassCount && k < Series1Bars->count(); ++k) {
    QGraphicsTextItem* mark = Series1Marks[std::size_t(k)];
    // Counts in the system's grouping, as the axis shows them.
    mark->setPlainText(QLocale().toString(static_cast<qulonglong>(Series1Bars->at(k))));
    const QPointF top = chart->mapToPosition(QPointF(k, Series1Bars->at(k)), Series1);
    const QRectF box = mark->boundingRect();
    mark->setPos(top.x() - box.width() / 2, top.y() - box.height());
  }
}

void TGist_Form::RefreshStatistics() {
  if (const auto load = ReadCurrentLoad()) {
    SetTextColor(Label3, CurrentLoadHigh(*load) ? kHighLoadText : kLoadText);
    Label3->setText(QString::fromStdString(CurrentLoadCaption(*load)));
  }
  for (int k = 0; k < HistogramClassCount; ++k) {
    if (const auto count = ReadHistogramCount(StatsBase, k)) SetBarValue(k, *count);
  }
  qreal highest = 0;
  for (int k = 0; k < HistogramClassCount; ++k) highest = std::max(highest, Series1Bars->at(k));
  const HistogramAxis axis = HistogramCountAxis(highest);
  Series1Counts->setRange(0, axis.top);
  Series1Counts->setTickCount(axis.ticks);
  PlaceBarMarks();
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
  const int topGridRow = std::max(1, RowCount() - kRowsShown);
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
    if (watched == Chart1->viewport()) {
      Chart1DblClick();
      return true;
    }
    if (watched == StringGrid1->viewport() || watched == StringGrid1->horizontalHeader()->viewport()) {
      StringGrid1DblClick();
      return true;
    }
  }
  return TDialogWindow::eventFilter(watched, event);
}
