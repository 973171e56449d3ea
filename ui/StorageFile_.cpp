#include "StorageFile_.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <sstream>

#include "AddressMap.h"
#include "BarChartView.h"
#include "Cp1251.h"
#include "DateTimeText.h"
#include "Gist_.h"
#include "Interaction.h"
#include "LogCsv.h"
#include "Placement.h"
#include "ProgramFolder.h"
#include "RecordPrinting.h"
#include "RecordingCheckText.h"
#include "SettingsFiles.h"
#include "SettingsImage.h"
#include "StorageDutyPage.h"
#include "StorageFileOpen.h"
#include "StorageLogPage.h"
#include "StorageReport.h"
#include "Translate.h"

namespace {

constexpr int ClientWidth = 720, ClientHeight = 492;
const QRect PagesRect(0, 0, ClientWidth, 452);
const QRect SummaryGridRect(4, 4, 704, 410);
constexpr int SummaryCaptionWidth = 262;
const QRect ChartRect(4, 4, 494, 410);
const QRect CountsGridRect(504, 4, 204, 302);
constexpr int CountsColumnWidth = 90;
constexpr int RowHeight = 20;
const QRect ExportRect(4, 458, 210, 28), PrintRect(220, 458, 110, 28), PreviewRect(336, 458, 210, 28);
const QRect CloseRect(612, 458, 100, 28);

QString Q(const std::string& utf8) { return QString::fromStdString(utf8); }

QTableWidget* MakeReadOnlyGrid(QWidget* parent, const QRect& geometry, int columns) {
  auto* grid = new QTableWidget(0, columns, parent);
  grid->setGeometry(geometry);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::NoSelection);
  grid->setWordWrap(false);
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->verticalHeader()->setDefaultSectionSize(RowHeight);
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return grid;
}

void AddRow(QTableWidget* grid, const QString& caption, const QString& value, bool heading = false) {
  const int row = grid->rowCount();
  grid->insertRow(row);
  auto* first = new QTableWidgetItem(caption);
  if (heading) {
    QFont bold = grid->font();
    bold.setBold(true);
    first->setFont(bold);
  }
  grid->setItem(row, 0, first);
  grid->setItem(row, 1, new QTableWidgetItem(value));
}

QString StampText(const StorageStamp& stamp) {
  switch (stamp.state) {
    case StorageStamp::State::Valid: return DateTimeText(stamp.dateTime);
    case StorageStamp::State::NotSet: return QString::fromStdString(Translate("StorageFile_", "not set"));
    case StorageStamp::State::Damaged:
      return Q(FillIn(Translate("StorageFile_", "damaged (%1)"), {StampBytesHex(stamp)}));
  }
  return {};
}

QString TextValue(const StorageText& text) {
  if (text.beyondSlot) return QString::fromStdString(Translate("StorageFile_", "damaged (length beyond its slot)"));
  return Q(Cp1251ToUtf8(text.text));
}

// Without the blanks the recording check's captions wrap with.
QString Simplified(const char* caption) { return QString::fromUtf8(caption).simplified(); }

}  // namespace

QString StorageWindowTitle(const std::string& path) {
  return QStringLiteral("Данные накопителя — ") + QFileInfo(Q(path)).fileName();
}

TStorageFile_Form::TStorageFile_Form()
    : TDialogWindow("StorageFile_Form", "Данные накопителя", ClientWidth, ClientHeight) {
  PageControl1 = new QTabWidget(this);
  PageControl1->setGeometry(PagesRect);
  BuildSummaryPage();
  BuildHistogramPage();
  LogPage = new TStorageLogPage;
  PageControl1->addTab(LogPage, QStringLiteral("Журнал"));
  DutyPage = new TStorageDutyPage;
  PageControl1->addTab(DutyPage, QStringLiteral("Режим работы"));
  ExportButton = MakeButton("", this, ExportRect);
  ExportButton->setText(QString::fromStdString(Translate("StorageFile_", "Export the log as CSV…")));
  PrintButton = MakeButton("Печать…", this, PrintRect);
  PreviewButton = MakeButton("", this, PreviewRect);
  PreviewButton->setText(QString::fromStdString(Translate("StorageFile_", "Print preview…")));
  CloseButton = MakeButton("ЗАКРЫТЬ", this, CloseRect);
  connect(ExportButton, &QPushButton::clicked, this, &TStorageFile_Form::ExportButtonClick);
  connect(PrintButton, &QPushButton::clicked, this, &TStorageFile_Form::PrintButtonClick);
  connect(PreviewButton, &QPushButton::clicked, this, &TStorageFile_Form::PreviewButtonClick);
  connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
}

void TStorageFile_Form::BuildSummaryPage() {
  SummaryPage = new QWidget;
  PageControl1->addTab(SummaryPage, QStringLiteral("Сводка"));
  SummaryGrid = MakeReadOnlyGrid(SummaryPage, SummaryGridRect, 2);
  SummaryGrid->setObjectName(QStringLiteral("SummaryGrid"));
  SummaryGrid->horizontalHeader()->hide();
  SummaryGrid->setColumnWidth(0, SummaryCaptionWidth);
  SummaryGrid->setColumnWidth(1, SummaryGridRect.width() - SummaryCaptionWidth - 20);
  SummaryGrid->setShowGrid(false);
}

void TStorageFile_Form::BuildHistogramPage() {
  HistogramPage = new QWidget;
  PageControl1->addTab(HistogramPage, QStringLiteral("Гистограмма"));
  Chart1 = new TBarChartView(HistogramPage);
  Chart1->setGeometry(ChartRect);
  SetHistogramLabelFont(*Chart1);
  Chart1->SetChart(RecordingCheckHistogram());
  CountsGrid = MakeReadOnlyGrid(HistogramPage, CountsGridRect, 2);
  CountsGrid->setObjectName(QStringLiteral("CountsGrid"));
  CountsGrid->setHorizontalHeaderItem(0,
                                      new QTableWidgetItem(QString::fromStdString(Translate("StorageFile_", "Load"))));
  CountsGrid->setHorizontalHeaderItem(
      1, new QTableWidgetItem(QString::fromStdString(Translate("StorageFile_", "Cycles"))));
  CountsGrid->horizontalHeader()->setFixedHeight(RowHeight);
  CountsGrid->setColumnWidth(0, CountsColumnWidth);
  CountsGrid->setColumnWidth(1, CountsColumnWidth);
  CountsGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

bool TStorageFile_Form::OpenFile(const std::string& path) {
  StorageFileCheck check = CheckStorageFile(path);
  if (!check.refusal.empty()) {
    if (check.isError) UI().ShowError(check.refusal);
    else UI().ShowMessage(check.refusal);
    return false;
  }
  report_ = check.report;
  path_ = path;
  setWindowTitle(StorageWindowTitle(path));
  ShowReport();
  PageControl1->setCurrentWidget(SummaryPage);
  if (!isVisible()) CentreAboveTaskbar(this);
  show();
  raise();
  activateWindow();
  return true;
}

void TStorageFile_Form::ShowReport() {
  ShowSummary();
  ShowHistogram();
  LogPage->SetLog(*report_, AzimuthColumnShown(ImageByte(WindSensorAddr)));
  DutyPage->SetReport(*report_);
}

void TStorageFile_Form::ShowSummary() {
  const StorageReport& r = *report_;
  SummaryGrid->setRowCount(0);
  QString group;
  for (const ServiceInfoField& field : r.serviceInfo) {
    const QString fieldGroup = QString::fromUtf8(field.group);
    if (*field.caption == '\0') {
      AddRow(SummaryGrid, fieldGroup, TextValue(field.value), true);
      group.clear();
      continue;
    }
    if (fieldGroup != group) AddRow(SummaryGrid, fieldGroup, QString(), true);
    group = fieldGroup;
    AddRow(SummaryGrid, QStringLiteral("   ") + QString::fromUtf8(field.caption), TextValue(field.value));
  }
  AddRow(SummaryGrid, QStringLiteral("   Дата установки:"), StampText(r.installationDate));
  AddRow(SummaryGrid, QString::fromStdString(Translate("StorageFile_", "Service information confirmed")),
         r.serviceInfoState == 0 ? QString::fromStdString(Translate("StorageFile_", "yes"))
                                 : QString::fromStdString(Translate("StorageFile_", "no")),
         true);
  AddRow(SummaryGrid, QString::fromStdString(Translate("StorageFile_", "Storage read out")), StampText(r.readoutStamp),
         true);
  AddRow(SummaryGrid, QString::fromStdString(Translate("StorageFile_", "Statistics")), QString(), true);
  for (std::size_t g = 0; g < r.groupStamps.size(); ++g)
    AddRow(SummaryGrid, Q(FillIn(Translate("StorageFile_", "   group %1 since"), {std::to_string(g)})),
           StampText(r.groupStamps[g]));
  AddRow(SummaryGrid, Simplified("Общее количество                     циклов"),
         Q(TotalCyclesText(r.totalCycles)).trimmed(), true);
  AddRow(SummaryGrid, Simplified("Характеристическое                            число"),
         Q(CharacteristicNumberText(r.characteristicTimes256)).trimmed(), true);
}

void TStorageFile_Form::ShowHistogram() {
  const StorageReport& r = *report_;
  CountsGrid->setRowCount(0);
  uint64_t total = 0;
  for (int k = 0; k < HistogramClassCount; ++k) {
    const uint32_t count = r.histogram[std::size_t(k)];
    Chart1->SetValue(k, count);
    AddRow(CountsGrid, Q(HistogramLabel(k)), QLocale().toString(count));
    if (HistogramClassOverload(k)) CountsGrid->item(k, 0)->setForeground(QColor(255, 0, 0));
    CountsGrid->item(k, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    total += count;
  }
  AddRow(CountsGrid, QString::fromStdString(Translate("StorageFile_", "Total")),
         QLocale().toString(static_cast<qulonglong>(total)), true);
  CountsGrid->item(HistogramClassCount, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  const auto highest = *std::max_element(r.histogram.begin(), r.histogram.end());
  Chart1->SetScale(HistogramCountScale(highest));
}

void TStorageFile_Form::ExportButtonClick() {
  if (!report_) return;
  FileDialogDescription dialog;
  dialog.filter = Translate("StorageFile_", "CSV files|*.csv");
  dialog.initialFolder = FileDialogFolder(QFileInfo(Q(path_)).absolutePath()).toStdString();
  dialog.defaultExtension = "*.csv";
  const auto chosen = UI().SaveFileDialog(dialog);
  if (!chosen || chosen->empty()) return;
  std::ostringstream csv;
  WriteLogCsv(csv, LogPage->ShownRecords(),
              LogCsvFormat{DefaultCsvSeparator, DecimalPointFor(DefaultCsvSeparator),
                           AzimuthColumnShown(ImageByte(WindSensorAddr))});
  const std::unique_ptr<OutputFile> file = OpenForSaving(*chosen);
  if (!file) return;
  const std::string bytes = csv.str();
  file->Write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  file->Close();
}

void TStorageFile_Form::PrintButtonClick() { PrintRecordCommand(this); }
void TStorageFile_Form::PreviewButtonClick() { PreviewRecordCommand(this); }

void TStorageFile_Form::FormClose() { emit Closed(); }
