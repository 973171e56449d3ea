#include "StorageLogPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <array>

#include "Cp1251.h"
#include "DateTime.h"
#include "DateTimeText.h"
#include "Fonts.h"
#include "GridText.h"
#include "RecordingCheckText.h"
#include "StorageLog.h"
#include "StorageReport.h"
#include "Translate.h"

namespace {

// The recording check's grid: its font, row height and column widths, but
// for a date column wide enough for a twelve-hour clock's date and time
// ("12/31/2024 11:59:58 PM") and a command column as wide as its header.
constexpr std::array<int, LogColumnCount> CheckColumnWidths = {176, 58, 55, 50, 51, 57, 130};
constexpr int OrderColumnWidth = 44, SlotColumnWidth = 50;
constexpr int GridRowHeight = 20;
constexpr int GridFontPixels = 11;
constexpr int ColumnCount = LogPageFirstCheckColumn + LogColumnCount;
constexpr int SortKeyRole = Qt::UserRole + 1;

const QRect FromOnRect(4, 6, 52, 20), FromRect(58, 4, 136, 24);
const QRect ToOnRect(204, 6, 44, 20), ToRect(250, 4, 136, 24);
const QRect OverloadsRect(396, 6, 150, 20);
const QRect CommandRect(552, 4, 156, 24);
const QRect GridRect(4, 34, 704, 356);
const QRect CountRect(4, 394, 300, 20), BackwardsRect(310, 394, 398, 20);

const QColor BackwardsColour(200, 0, 0);

// A cell that sorts by its key, not its text.
class SortItem : public QTableWidgetItem {
 public:
  SortItem(const QString& text, double key) : QTableWidgetItem(text) { setData(SortKeyRole, key); }
  bool operator<(const QTableWidgetItem& other) const override {
    return data(SortKeyRole).toDouble() < other.data(SortKeyRole).toDouble();
  }
};

QDateTime QtDateTime(double dateTime) {
  const DateTimeParts p = DecodeDateTime(dateTime);
  return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second));
}

double RecorderDateTime(const QDateTime& moment) {
  const QDate d = moment.date();
  const QTime t = moment.time();
  return EncodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

// Sort keys of the recording check's columns: the date, the numbers, the flags.
double CheckColumnKey(const StorageLogRecord& r, int column) {
  switch (column) {
    case 0: return r.date.state == StorageStamp::State::Valid ? r.date.dateTime : -1;
    case 2: return static_cast<double>(r.reach);
    case 3: return static_cast<double>(r.weight);
    case 4: return static_cast<double>(r.load);
    case 5: return static_cast<double>(r.azimuth);
    case 6: return r.flags & 0x7F;
    default: return 0;
  }
}

}  // namespace

TStorageLogPage::TStorageLogPage(QWidget* parent) : QWidget(parent) {
  BuildFilters();
  BuildGrid();
  Count = new QLabel(this);
  Count->setGeometry(CountRect);
  BackwardsNote = new QLabel(
      QString::fromStdString(Translate("StorageLogPage", "red date: earlier than the record before it")), this);
  BackwardsNote->setGeometry(BackwardsRect);
  BackwardsNote->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QPalette palette = BackwardsNote->palette();
  palette.setColor(QPalette::WindowText, BackwardsColour);
  BackwardsNote->setPalette(palette);
}

TStorageLogPage::~TStorageLogPage() = default;

void TStorageLogPage::BuildFilters() {
  FromOn = new QCheckBox(QString::fromStdString(Translate("StorageLogPage", "from")), this);
  FromOn->setGeometry(FromOnRect);
  From = new QDateTimeEdit(this);
  From->setGeometry(FromRect);
  ToOn = new QCheckBox(QString::fromStdString(Translate("StorageLogPage", "to")), this);
  ToOn->setGeometry(ToOnRect);
  To = new QDateTimeEdit(this);
  To->setGeometry(ToRect);
  for (QDateTimeEdit* edit : {From, To}) {
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    edit->setEnabled(false);
    connect(edit, &QDateTimeEdit::dateTimeChanged, this, &TStorageLogPage::ApplyFilter);
  }
  connect(FromOn, &QCheckBox::toggled, From, &QWidget::setEnabled);
  connect(ToOn, &QCheckBox::toggled, To, &QWidget::setEnabled);
  OverloadsOnly = new QCheckBox(QStringLiteral("только перегрузки"), this);
  OverloadsOnly->setGeometry(OverloadsRect);
  Command = new QComboBox(this);
  Command->setGeometry(CommandRect);
  for (QCheckBox* box : {FromOn, ToOn, OverloadsOnly})
    connect(box, &QCheckBox::toggled, this, &TStorageLogPage::ApplyFilter);
  connect(Command, &QComboBox::currentIndexChanged, this, &TStorageLogPage::ApplyFilter);
}

void TStorageLogPage::BuildGrid() {
  Grid = new QTableWidget(0, ColumnCount, this);
  Grid->setObjectName(QStringLiteral("StorageLogGrid"));
  Grid->setGeometry(GridRect);
  const QFont font = GridFont(GridFontPixels);
  Grid->setFont(font);
  QHeaderView* header = Grid->horizontalHeader();
  header->setFont(font);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header->setSectionResizeMode(QHeaderView::Fixed);
  header->setHighlightSections(false);
  header->setFixedHeight(GridRowHeight);
  Grid->verticalHeader()->hide();
  Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Grid->verticalHeader()->setDefaultSectionSize(GridRowHeight);
  Grid->setHorizontalHeaderItem(LogPageOrderColumn,
                                new QTableWidgetItem(QString::fromStdString(Translate("StorageLogPage", "No."))));
  Grid->setColumnWidth(LogPageOrderColumn, OrderColumnWidth);
  Grid->setHorizontalHeaderItem(LogPageSlotColumn,
                                new QTableWidgetItem(QString::fromStdString(Translate("StorageLogPage", "Slot"))));
  Grid->setColumnWidth(LogPageSlotColumn, SlotColumnWidth);
  for (int c = 0; c < LogColumnCount; ++c) {
    const std::string& text = LogColumnHeaders()[std::size_t(c)];
    Grid->setHorizontalHeaderItem(LogPageFirstCheckColumn + c, new QTableWidgetItem(QString::fromStdString(text)));
    Grid->setColumnWidth(LogPageFirstCheckColumn + c, CheckColumnWidths[std::size_t(c)]);
  }
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->setWordWrap(false);
  Grid->setItemDelegate(new TGridTextDelegate(Grid));
  Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  header->setSortIndicatorShown(true);
  Grid->setSortingEnabled(true);
  Grid->sortByColumn(LogPageOrderColumn, Qt::AscendingOrder);
}

void TStorageLogPage::FillCommandChoices(const StorageReport& report) {
  const QSignalBlocker quiet(Command);
  Command->clear();
  Command->addItem(QString::fromStdString(Translate("StorageLogPage", "every command")));
  for (int k = 0; k < 7; ++k) {
    QString text = QString::number(k + 1);
    const StorageText& name = report.channelTexts[std::size_t(k)];
    if (!name.beyondSlot && name.length > 0)
      text += QLatin1Char(' ') + QString::fromStdString(Cp1251ToUtf8(name.text)).trimmed();
    Command->addItem(text);
  }
}

void TStorageLogPage::SetLog(const StorageReport& report, bool azimuthShown) {
  entries_ = LogInWritingOrder(report);
  FillCommandChoices(report);
  const bool sorting = Grid->isSortingEnabled();
  Grid->setSortingEnabled(false);
  Grid->clearContents();
  Grid->setRowCount(static_cast<int>(entries_.size()));
  const auto dateText = [](double dateTime) { return DateTimeText(dateTime).toStdString(); };
  std::optional<double> first, last;
  for (int row = 0; row < static_cast<int>(entries_.size()); ++row) {
    const LogEntry& entry = entries_[std::size_t(row)];
    const StorageLogRecord& r = *entry.record;
    auto* order = new SortItem(QString::number(row + 1), row);
    order->setData(Qt::UserRole, row);  // the entry this row shows
    Grid->setItem(row, LogPageOrderColumn, order);
    Grid->setItem(row, LogPageSlotColumn, new SortItem(QString::number(r.index), r.index));
    const auto cells = LogRecordCells(LogValuesOf(r), azimuthShown, dateText);
    for (int c = 0; c < LogColumnCount; ++c) {
      auto* item = new SortItem(QString::fromStdString(cells[std::size_t(c)]), CheckColumnKey(r, c));
      if (c == 0 && entry.backwards) item->setForeground(BackwardsColour);
      Grid->setItem(row, LogPageFirstCheckColumn + c, item);
    }
    if (r.date.state == StorageStamp::State::Valid) {
      first = first ? std::min(*first, r.date.dateTime) : r.date.dateTime;
      last = last ? std::max(*last, r.date.dateTime) : r.date.dateTime;
    }
  }
  Grid->setSortingEnabled(sorting);
  // The date range starts as the log's own, minute by minute.
  const QSignalBlocker quietFrom(From), quietTo(To);
  if (first) From->setDateTime(QtDateTime(*first).addSecs(-QtDateTime(*first).time().second()));
  if (last) To->setDateTime(QtDateTime(*last).addSecs(59 - QtDateTime(*last).time().second()));
  ApplyFilter();
}

LogFilter TStorageLogPage::Filter() const {
  LogFilter filter;
  if (FromOn->isChecked()) filter.from = RecorderDateTime(From->dateTime());
  if (ToOn->isChecked()) filter.to = RecorderDateTime(To->dateTime());
  filter.overloadsOnly = OverloadsOnly->isChecked();
  filter.command = Command->currentIndex() > 0 ? Command->currentIndex() : 0;
  return filter;
}

void TStorageLogPage::ApplyFilter() {
  const LogFilter filter = Filter();
  int shown = 0;
  for (int row = 0; row < Grid->rowCount(); ++row) {
    const int entry = Grid->item(row, LogPageOrderColumn)->data(Qt::UserRole).toInt();
    const bool passes = LogRecordPasses(*entries_[std::size_t(entry)].record, filter);
    Grid->setRowHidden(row, !passes);
    shown += passes ? 1 : 0;
  }
  Count->setText(QString::fromStdString(FillIn(Translate("StorageLogPage", "%1 of %2 records shown"),
                                               {std::to_string(shown), std::to_string(entries_.size())})));
}

std::vector<const StorageLogRecord*> TStorageLogPage::ShownRecords() const {
  std::vector<const StorageLogRecord*> records;
  for (int row = 0; row < Grid->rowCount(); ++row) {
    if (Grid->isRowHidden(row)) continue;
    const int entry = Grid->item(row, LogPageOrderColumn)->data(Qt::UserRole).toInt();
    records.push_back(entries_[std::size_t(entry)].record);
  }
  return records;
}
