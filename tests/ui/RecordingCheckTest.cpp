// The recording check against the simulated recorder: which log record the
// log position names, the cells of a record, records arriving while the
// window is open, the statistics page, clearing the statistics and the log,
// and the main window's live computation and calibration group around it.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <array>

#include "AddressMap.h"
#include "BarChartView.h"
#include "CommandCodes.h"
#include "DateTime.h"
#include "DateTimeText.h"
#include "Float24.h"
#include "Gist_.h"
#include "LiftRecording.h"
#include "Pribor_Fun.h"
#include "ProgramFixture.h"
#include "SettingsImage.h"
#include "UiTestMain.h"
#include "Unit1.h"
#include "Ves_.h"
#include "WidgetActions.h"
#include "Windows.h"

namespace {

// Upper bound for the polled waits, in milliseconds. QTRY_COMPARE_WITH_TIMEOUT returns as soon as
// its condition holds, so a generous limit costs time only when a test fails.
constexpr int kTimeoutMs = 10000;
// The log fills the storage from 2048 up to the 64 KiB mark: 2048 + 32 * 1984 = 65536. Slot
// indexes therefore run from 0 to 1983.
constexpr int kLogAddr = 2048, kLogRecordSize = 32, kLogRecords = 1984;

using Memory = std::vector<uint8_t>;

// Stores the low byte first, the order the log position and its copy are read back in below. 300 =
// 0x012C becomes 2C 01. The caller keeps address + 1 inside the memory, since operator[] checks
// nothing.
void PutWord(Memory& m, int address, uint16_t value) {
  m[std::size_t(address)] = uint8_t(value);
  m[std::size_t(address) + 1] = uint8_t(value >> 8);
}

// Four bytes, least significant first: 1234567 = 0x0012D687 is stored as 87 D6 12 00.
void PutLong(Memory& m, int address, uint32_t value) {
  for (int i = 0; i < 4; ++i) m[std::size_t(address + i)] = uint8_t(value >> (8 * i));
}

// Inverse of PutLong. It starts at the highest address, so each shift by 8 makes room for the next
// lower byte and the byte at `address` ends up lowest.
uint32_t LongAt(const Memory& m, int address) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | m[std::size_t(address + i)];
  return value;
}

// Writes three bytes in the recorder's short float form. Values lose precision here, so the tests
// compare cell texts rounded to a few digits rather than the numbers themselves.
void PutFloat(Memory& m, int address, Extended value) {
  uint8_t bytes[3];
  ExtToFloat24(value, bytes);
  std::copy(bytes, bytes + 3, m.begin() + address);
}

// Lays out a clock record in the order second, minute, hour, day of week, day, month, year, then a
// zero byte. All but the day of week and the final zero are BCD, so minute 41 is stored as 0x41.
// The year keeps two digits: 2024 becomes 0x24, and the century is lost.
void PutClockRecord(Memory& m, int address, const LocalDateTime& t) {
  const uint8_t record[8] = {ByteToBcd(uint8_t(t.second)),     ByteToBcd(uint8_t(t.minute)),
                             ByteToBcd(uint8_t(t.hour)),       uint8_t(t.dayOfWeek),
                             ByteToBcd(uint8_t(t.day)),        ByteToBcd(uint8_t(t.month)),
                             ByteToBcd(uint8_t(t.year % 100)), 0};
  std::copy(record, record + 8, m.begin() + address);
}

// Content of one log record, with defaults that tests override field by field. The date ends in
// the day of the week, and 16 May 2024 is a Thursday, hence 4. The load of 79.44 has one digit
// more than its cell shows, so the rounding to 79.4 is tested too.
struct LogRecord {
  uint8_t flags = 0;
  LocalDateTime when{2024, 5, 16, 9, 41, 7, 4};
  Extended reach = 12.5, weight = 3.25, load = 79.44, azimuth = 123.4;
};

// Writes slot `index`: flags in byte 0, the clock in bytes 1 to 8, then four three-byte floats
// from byte 16 to byte 27. The slot is zeroed first, so the gaps at 9 to 15 and 28 to 31 hold
// nothing from an earlier record. The flags also replace the 0xFF that marks an empty slot.
// `index` must be 0 to 1983.
void PutLogRecord(Memory& storage, int index, const LogRecord& r) {
  const int a = kLogAddr + kLogRecordSize * index;
  std::fill(storage.begin() + a, storage.begin() + a + kLogRecordSize, 0);
  storage[std::size_t(a)] = r.flags;
  PutClockRecord(storage, a + 1, r.when);
  PutFloat(storage, a + 16, r.reach);
  PutFloat(storage, a + 19, r.weight);
  PutFloat(storage, a + 22, r.load);
  PutFloat(storage, a + 25, r.azimuth);
}

// An empty log with the position at `position`.
void EmptyLog(ProgramFixture& f, uint16_t position) {
  // A slot counts as empty when its first byte is 0xFF, so only that byte is written and the other
  // 31 keep what they held. The position at RAM 184 is set in the same call.
  f.Sim().WithMemories([position](sim::Memories& m) {
    for (int i = 0; i < kLogRecords; ++i) m.storage[std::size_t(kLogAddr + kLogRecordSize * i)] = 0xFF;
    PutWord(m.ram, 184, position);
    return 0;
  });
}

// Appends a record as the recorder does: into slot `index`, then the position moves past it.
void WriteRecord(ProgramFixture& f, int index, const LogRecord& r) {
  // The record is stored before the position moves, so the position does not name a slot that is
  // still unfilled. Slot 1983 gives position 1984 and slot 0 gives 1; this helper never writes
  // position 0.
  f.Sim().WithMemories([&](sim::Memories& m) {
    PutLogRecord(m.storage, index, r);
    PutWord(m.ram, 184, uint16_t(index + 1));
    return 0;
  });
}

// Grid rows are counted with the header as row 0, while the table widget counts only the rows
// below it, hence the - 1. A missing item gives an empty string, so a blank cell and a row that
// does not exist look the same here; RowCount() tells them apart.
QString Cell(int gridRow, int column) {
  const QTableWidgetItem* item = Gist_Form->StringGrid1->item(gridRow - 1, column);
  return item ? item->text() : QString();
}

// The seven cells from left to right, to be compared with one expected list so that a failure
// covers the whole row.
QStringList RowCells(int gridRow) {
  QStringList cells;
  for (int c = 0; c < 7; ++c) cells << Cell(gridRow, c);
  return cells;
}

// Builds the expected text with the program's own date formatting, so the tests do not depend on
// the date format in use. The day of the week plays no part.
QString DateText(const LocalDateTime& t) {
  return DateTimeText(EncodeDateTime(t.year, t.month, t.day, t.hour, t.minute, t.second));
}

void OpenRecordingCheck() { ClickButton(Form1->Button11); }

// Returns a reference into the chart on show, so a QTRY macro that evaluates this again sees the
// values of the latest tick. A copy kept by a test would go stale.
const BarChart& Histogram() { return Gist_Form->Chart1->Chart(); }
double Bar(int k) { return Histogram().values[std::size_t(k)]; }

// The texts of one role the histogram draws when painted now.
QStringList DrawnTexts(ChartText::Role role) {
  // grab() renders the widget at once. Without it the list would describe the previous painting,
  // or nothing if the chart had not been painted yet.
  Gist_Form->Chart1->grab();
  return TextsOf(Gist_Form->Chart1->DrawnTexts(), role);
}

// The colours drawn halfway up bar k, on its front and on its side in depth.
QColor BarColour(int k, bool side = false) {
  // Takes the bar's place from the chart's own geometry and samples one pixel of a fresh
  // rendering. The bar must be tall enough for its centre to lie clear of edges and marks. The
  // widget point is used as an image pixel unchanged, which presumes a device pixel ratio of 1.
  const BarChartPlace place = Gist_Form->Chart1->Place();
  const QRectF front = place.Front(Histogram(), k);
  const QPointF at = side ? place.Side(Histogram(), k).boundingRect().center() : front.center();
  return Gist_Form->Chart1->grab().toImage().pixelColor(at.toPoint());
}

}  // namespace

// Each test builds its own ProgramFixture and connects it before preparing the simulated memories,
// so the tests can run in any order. A slot ending in _data fills a table, and Qt Test runs the
// slot of the same name once per row. The forms are reached through the globals Form1 and
// Gist_Form, which are usable only while a fixture lives.
class RecordingCheckTest : public QObject {
  Q_OBJECT

 private slots:
  void logPositionNamesTheRecordShown_data();
  void logPositionNamesTheRecordShown();
  void recordCellsAndTheAzimuthColumn_data();
  void recordCellsAndTheAzimuthColumn();
  void newRecordsAddOneRowPerPositionChange();
  void statisticsPage();
  void countAxisAndMarksOfSmallAndZeroCounts_data();
  void countAxisAndMarksOfSmallAndZeroCounts();
  void aLiftOfTheSimulatedCraneShows();
  void clearingTheStatistics_data();
  void clearingTheStatistics();
  void clearingTheLog_data();
  void clearingTheLog();
  void liveComputationIsOffWhileOpen();
  void openingWritesPendingSettingsAndClosesTheSettingsDialogs();
};

// The position is one past the newest record, so from 1 to 1984 the index is position - 1. The
// rows cover both ends of that range, the special case 0, a value too large for the log, and a
// slot that holds no record.
void RecordingCheckTest::logPositionNamesTheRecordShown_data() {
  QTest::addColumn<int>("position");  // RAM 184
  QTest::addColumn<int>("index");     // LogIndex
  QTest::addColumn<bool>("shown");    // a row with the record
  QTest::newRow("1: the first record") << 1 << 0 << true;
  QTest::newRow("1984: the last record") << 1984 << 1983 << true;
  // Position 0 does not wrap to the last slot, 1983; it names slot 255.
  QTest::newRow("0: record 255") << 0 << 255 << true;
  QTest::newRow("beyond the log: the last record") << 40000 << 1983 << true;
  QTest::newRow("an empty slot adds no row") << 5 << 4 << false;
}

void RecordingCheckTest::logPositionNamesTheRecordShown() {
  QFETCH(int, position);
  QFETCH(int, index);
  QFETCH(bool, shown);
  ProgramFixture f({PortKind::Recorder}, StillCrane());
  f.Connect();
  EmptyLog(f, uint16_t(position));
  f.Sim().WithMemories([](sim::Memories& m) {
    // Each record carries its own slot number as the reach, so the reach cell tells which slot was
    // read. Slot 4 stays empty for the last data row. This must follow EmptyLog, which would mark
    // these slots empty again.
    for (int slot : {0, 255, 1983}) {
      LogRecord r;
      r.reach = slot;
      PutLogRecord(m.storage, slot, r);
    }
    return 0;
  });

  // The memories are complete before this click, because the window reads the log as it opens: the
  // checks below do not wait for a tick.
  OpenRecordingCheck();

  QVERIFY(Gist_Form->isVisible());
  QCOMPARE(int(Gist_Form->LogIndex), index);
  // RowCount() includes the header and a blank row at the end: 3 is header, record, blank; 2 means
  // that no record was added.
  QCOMPARE(Gist_Form->RowCount(), shown ? 3 : 2);
  const QString reach = QString::number(index) + QStringLiteral(".00м");
  // rightJustified pads but does not cut: slot 0 gives " 0.00м", while "255.00м" and "1983.00м"
  // are already longer than six characters and stay whole.
  QCOMPARE(Cell(1, 2), shown ? reach.rightJustified(6) : QString());
  QVERIFY(Cell(2, 2).isEmpty());
}

// The two bytes disagree in each row, so the test fails if the window decides by the program's
// image instead of the recorder's byte. The value 1 shows that the column is not switched on by
// just any nonzero byte.
void RecordingCheckTest::recordCellsAndTheAzimuthColumn_data() {
  QTest::addColumn<int>("recorderByte");  // settings byte 2941 in the recorder
  QTest::addColumn<int>("imageByte");     // the same byte in the program's image
  QTest::addColumn<QString>("azimuth");
  QTest::newRow("0xFF shows the azimuth") << 0xFF << 0 << QStringLiteral("  123°");
  QTest::newRow("0 shows dashes") << 0 << 0xFF << QStringLiteral(" ------");
  QTest::newRow("1 shows dashes") << 1 << 0xFF << QStringLiteral(" ------");
}

void RecordingCheckTest::recordCellsAndTheAzimuthColumn() {
  QFETCH(int, recorderByte);
  QFETCH(int, imageByte);
  QFETCH(QString, azimuth);
  ProgramFixture f({PortKind::Recorder}, StillCrane());
  f.Connect();
  SetImageByte(WindSensorAddr, uint8_t(imageByte));
  EmptyLog(f, 0);
  LogRecord r;
  // Bits 0 and 2 are set, so the flags cell shows digits 1 and 3 and an underscore for each clear
  // bit: "1_3____".
  r.flags = 0x05;
  f.Sim().WithMemories([&](sim::Memories& m) {
    m.settings[WindSensorAddr] = uint8_t(recorderByte);
    return 0;
  });
  WriteRecord(f, 9, r);

  OpenRecordingCheck();

  // The form keeps the byte as read, not a yes or no: 1 stays 1 although the column then shows
  // dashes.
  QCOMPARE(int(Gist_Form->AzimuthColumnOn), recorderByte);
  const QStringList expected = {DateText(r.when),
                                QStringLiteral(" ------"),
                                QStringLiteral("12.50м"),
                                QStringLiteral(" 3.25т"),
                                QStringLiteral(" 79.4%"),
                                azimuth,
                                QStringLiteral("      1_3____")};
  QCOMPARE(RowCells(1), expected);
  // The expected date comes from the same formatting functions as the cell, so two empty strings
  // would match above. This rules that out.
  QVERIFY(!Cell(1, 0).isEmpty());
}

void RecordingCheckTest::newRecordsAddOneRowPerPositionChange() {
  ProgramFixture f({PortKind::Recorder}, StillCrane());
  f.Connect();
  EmptyLog(f, 0);
  // Slot 5 puts the position at 6, and this record makes the first row when the window opens.
  WriteRecord(f, 5, LogRecord{});
  OpenRecordingCheck();
  QCOMPARE(Gist_Form->RowCount(), 3);
  Gist_Form->PageControl1->setCurrentWidget(Gist_Form->TabSheet2);  // the log is followed on either page

  LogRecord next;
  next.flags = 0x7F;
  next.reach = 6;
  WriteRecord(f, 6, next);
  // The row comes from the form's timer, so the test has to wait for a poll. Slot 6 moved the
  // position from 6 to 7, which is the change the poll notices.
  QTRY_COMPARE_WITH_TIMEOUT(Gist_Form->RowCount(), 4, kTimeoutMs);
  QCOMPARE(Cell(2, 2), QStringLiteral(" 6.00м"));
  // 0x7F sets bits 0 to 6, which fills all seven places.
  QCOMPARE(Cell(2, 6), QStringLiteral("      1234567"));

  // Two records written between two polls: one row, for the last of them.
  LogRecord skipped, last;
  skipped.reach = 7;
  last.reach = 8;
  f.Sim().WithMemories([&](sim::Memories& m) {
    PutLogRecord(m.storage, 7, skipped);
    PutLogRecord(m.storage, 8, last);
    PutWord(m.ram, 184, 9);
    return 0;
  });
  QTRY_COMPARE_WITH_TIMEOUT(Gist_Form->RowCount(), 5, kTimeoutMs);
  // Reach 8 in the new row shows that slot 8 was read. Slot 7, with reach 7, was passed over
  // because the position went from 7 to 9 between two polls.
  QCOMPARE(Cell(3, 2), QStringLiteral(" 8.00м"));
  QTest::qWait(1000);  // a few more polls of an unchanged position
  QCOMPARE(Gist_Form->RowCount(), 5);

  // The log going round: after slot 1983 the recorder writes slot 0.
  WriteRecord(f, 1983, next);
  // This wait must come before the next record. Without it both position changes could fall
  // between two polls and give a single row.
  QTRY_COMPARE_WITH_TIMEOUT(Gist_Form->RowCount(), 6, kTimeoutMs);
  WriteRecord(f, 0, last);
  QTRY_COMPARE_WITH_TIMEOUT(Gist_Form->RowCount(), 7, kTimeoutMs);
  // Position 1 after 1984 is a change like any other, so a smaller position still adds a row.
  // Seven rows are the header, five records and the blank one, which puts the newest record in row
  // 5.
  QCOMPARE(Cell(5, 2), QStringLiteral(" 8.00м"));

  // A long log keeps its last rows in view.
  Gist_Form->Timer1->stop();
  // With the timer stopped no poll can add a row of its own. ShowLogRecord appends a row at each
  // call even though the position stays the same, so the comparison of positions belongs to the
  // polling. 7 + 30 = 37 rows.
  for (int i = 0; i < 30; ++i) Gist_Form->ShowLogRecord();
  QCOMPARE(Gist_Form->RowCount(), 37);
  QTableWidget* grid = Gist_Form->StringGrid1;
  // The scroll bar counts whole rows from 0 without the header, so value 18 puts grid row 19 on
  // top and rows 19 to 36 fill the 18 visible places.
  QCOMPARE(grid->verticalScrollBar()->value(), 37 - 18 - 1);  // grid row 19 of 37 on top
  // The last table row is the blank one. Its whole height must lie inside the viewport, which a
  // scroll value that is right for another row height would not ensure.
  const QRect lastRow = grid->visualRect(grid->model()->index(grid->rowCount() - 1, 0));
  QVERIFY(lastRow.top() >= 0 && lastRow.bottom() < grid->viewport()->height());
}

// The number of ticks is top / step + 1, as 0 has one too: 4 / 1 + 1 = 5, 15 / 5 + 1 = 4 and 5e9 /
// 1e9 + 1 = 6. In each row the top lies above the largest count. 4294967295 is the largest value a
// four-byte counter can hold.
void RecordingCheckTest::countAxisAndMarksOfSmallAndZeroCounts_data() {
  QTest::addColumn<std::vector<uint32_t>>("counts");  // the first classes; the others 0
  QTest::addColumn<double>("top");
  QTest::addColumn<int>("ticks");
  QTest::newRow("all zero: 0 and 1") << std::vector<uint32_t>{} << 1.0 << 2;
  QTest::newRow("up to 3: steps of 1") << std::vector<uint32_t>{0, 1, 2, 3} << 4.0 << 5;
  QTest::newRow("up to 9: steps of 5") << std::vector<uint32_t>{9, 4} << 15.0 << 4;
  QTest::newRow("the largest count") << std::vector<uint32_t>{4294967295u} << 5e9 << 6;
}

void RecordingCheckTest::countAxisAndMarksOfSmallAndZeroCounts() {
  QFETCH(std::vector<uint32_t>, counts);
  QFETCH(double, top);
  QFETCH(int, ticks);
  ProgramFixture f({PortKind::Recorder}, StillCrane());
  f.Connect();
  f.Sim().WithMemories([&](sim::Memories& m) {
    // The thirteen four-byte class counters occupy 842 to 893. Classes without a value in the data
    // row are written as 0, so that counts the simulator already holds cannot change the scale.
    for (int k = 0; k < 13; ++k)
      PutLong(m.storage, 842 + 4 * k, std::size_t(k) < counts.size() ? counts[std::size_t(k)] : 0);
    return 0;
  });
  OpenRecordingCheck();
  // The counts reach the chart at the form's first tick, so the scale is waited for; the checks
  // after it then see the same tick's values.
  QTRY_COMPARE_WITH_TIMEOUT(Histogram().scale.max, top, kTimeoutMs);
  QCOMPARE(Histogram().scale.min, 0.0);
  QCOMPARE(Histogram().scale.TickCount(), ticks);
  // Every bar has its mark, a zero bar "0" as well, in the system's grouping.
  QStringList marks;
  // The marks are expected in bar order. The conversion to qulonglong picks the unsigned overload
  // of toString, which keeps 4294967295 positive.
  for (int k = 0; k < 13; ++k)
    marks << QLocale().toString(qulonglong(std::size_t(k) < counts.size() ? counts[std::size_t(k)] : 0));
  QCOMPARE(DrawnTexts(ChartText::Role::ValueMark), marks);
  // Both value axes show the scale the bars stand against, from 0 to its top.
  for (const auto role : {ChartText::Role::LeftNumber, ChartText::Role::RightNumber}) {
    // The numbers of an axis are listed from the bottom up, so front() is the 0 and back() the
    // top.
    const QStringList numbers = DrawnTexts(role);
    QCOMPARE(numbers.size(), ticks);
    QCOMPARE(numbers.front(), QStringLiteral("0"));
    // 5e9 does not fit in 32 bits, hence the 64-bit conversion.
    QCOMPARE(numbers.back(), QLocale().toString(qlonglong(top)));
  }
  // Every text lies inside the chart.
  for (const ChartText& text : Gist_Form->Chart1->DrawnTexts())
    QVERIFY2(QRectF(Gist_Form->Chart1->rect()).contains(text.box), qPrintable(text.text));
  Gist_Form->close();
}

void RecordingCheckTest::statisticsPage() {
  ProgramFixture f({PortKind::Recorder}, StillCrane());
  f.Connect();
  // Bars 0, 9 and 12 hold the large counts, which gives BarColour enough height to sample them
  // below. 1234567 is long enough to need group separators.
  const std::array<uint32_t, 13> counts = {400000, 5, 20, 40, 80, 160, 320, 640, 1280, 1234567, 2560, 2, 300000};
  f.Sim().WithMemories([&](sim::Memories& m) {
    for (int k = 0; k < 13; ++k) PutLong(m.storage, 842 + 4 * k, counts[std::size_t(k)]);
    // All 32 bits set: the lift count must be read and shown as unsigned, otherwise it would come
    // out as -1.
    PutLong(m.storage, 806, 4294967295u);
    // The stored 2560 appears as "10.0", a factor of 256 between the stored number and the one
    // shown.
    PutLong(m.storage, 822, 2560);
    return 0;
  });
  // Exactly 10 % is the first value that colours the caption red; 9.6 further down checks the
  // other side of the limit.
  f.Sim().SetCurrentLoadPercent(10);
  OpenRecordingCheck();
  QCOMPARE(Histogram().values.size(), std::size_t(13));
  for (int k = 0; k < 13; ++k) QCOMPARE(Bar(k), 0.0);  // until the first tick

  QTRY_COMPARE_WITH_TIMEOUT(Gist_Form->StaticText1->text(), QStringLiteral("4294967295  "), kTimeoutMs);
  QCOMPARE(Gist_Form->StaticText2->text(), QStringLiteral("10.0  "));
  QCOMPARE(Gist_Form->Label3->text(), QStringLiteral("Текущая загрузка 10%"));
  QCOMPARE(Gist_Form->Label3->palette().color(QPalette::WindowText), QColor(Qt::red));
  // Class k is labelled 10 * (k + 1) %, so k = 9 is the 100 % class and still green, and k = 10,
  // the 110 % class, is the first red one.
  for (int k = 0; k < 13; ++k) {
    QCOMPARE(Bar(k), qreal(counts[std::size_t(k)]));
    // The bars above 100 % are drawn red, the others green.
    QCOMPARE(Histogram().colours[std::size_t(k)], k >= 10 ? QColor(Qt::red) : QColor(0, 128, 0));
  }
  // Bars 100 % wide, in 3-D depth of 5 % of the plot's width.
  const BarChartPlace place = Gist_Form->Chart1->Place();
  // At full width, neighbouring fronts share an edge: the right side of bar 0 is the left side of
  // bar 1, with no gap.
  QCOMPARE(place.Front(Histogram(), 0).right(), place.Front(Histogram(), 1).left());
  QCOMPARE(place.depth, std::round(place.mapping.plot.width() * 0.05));
  // Value marks in the system's grouping, the class labels and the title are drawn.
  QVERIFY(DrawnTexts(ChartText::Role::ValueMark).contains(QLocale::system().toString(1234567)));
  QCOMPARE(DrawnTexts(ChartText::Role::Title), QStringList{QStringLiteral("Гистограмма загрузки")});
  QStringList classes;
  for (int k = 0; k < 13; ++k) classes << QString::number(10 * (k + 1)) + '%';
  QCOMPARE(DrawnTexts(ChartText::Role::ClassLabel), classes);
  QCOMPARE(BarColour(0), QColor(0, 128, 0));
  QCOMPARE(BarColour(9), QColor(0, 128, 0));
  QCOMPARE(BarColour(12), QColor(Qt::red));
  QCOMPARE(BarColour(12, true).rgb(), BarSideColour(Qt::red).rgb());  // the side in depth, shaded

  // Just under 10 % rounds to 10 for the caption but stays black.
  f.Sim().SetCurrentLoadPercent(9.6);
  // The wait is on the colour because the caption reads "10%" both before and after, so waiting on
  // the text would succeed at once. The limit is applied to the unrounded load.
  QTRY_COMPARE_WITH_TIMEOUT(Gist_Form->Label3->palette().color(QPalette::WindowText), QColor(Qt::black), kTimeoutMs);
  QCOMPARE(Gist_Form->Label3->text(), QStringLiteral("Текущая загрузка 10%"));

  // On the log page the statistics are left as they are; the log is still followed.
  Gist_Form->PageControl1->setCurrentWidget(Gist_Form->TabSheet2);
  // The log is emptied and then given one record in slot 3, so LogIndex has to become 3 once a
  // poll has run. That wait is what gives the last check its meaning: the lift count was changed
  // to 7 in the same step and the old text is still there.
  EmptyLog(f, 0);
  f.Sim().WithMemories([](sim::Memories& m) {
    PutLong(m.storage, 806, 7);
    PutLogRecord(m.storage, 3, LogRecord{});
    PutWord(m.ram, 184, 4);
    return 0;
  });
  QTRY_COMPARE_WITH_TIMEOUT(int(Gist_Form->LogIndex), 3, kTimeoutMs);
  QCOMPARE(Gist_Form->StaticText1->text(), QStringLiteral("4294967295  "));
}

void RecordingCheckTest::aLiftOfTheSimulatedCraneShows() {
  ProgramFixture f({PortKind::Recorder}, StillCrane());
  f.Connect();
  OpenRecordingCheck();
  // The simulator may already hold a log and counts of its own, so the row count, lifts and class
  // count are taken as starting values and the checks expect each to grow by 1.
  const int rows = Gist_Form->RowCount();
  const uint32_t lifts = f.Sim().WithMemories([](sim::Memories& m) { return LongAt(m.storage, 806); });
  const uint32_t inClass7 = f.Sim().WithMemories([](sim::Memories& m) { return LongAt(m.storage, 842 + 4 * 7); });
  sim::CraneState state;
  state.load = 4;
  state.azimuth = 45;
  // The command bits 0 and 2 come back as "1_3____" in the flags cell.
  state.commands = 0x05;
  // The same moment as the one given to the simulator below; 17 May 2024 is a Friday, 5.
  const LocalDateTime when{2024, 5, 17, 10, 20, 30, 5};

  // The simulated recorder registers a set-down at 80 % as it does while the crane works.
  f.Sim().WithMemories([&](sim::Memories& m) {
    sim::CountLift(m, state, 80);
    sim::AppendLogRecord(m, state, 80, sim::RecordOfNaiveSeconds(sim::NaiveSeconds(2024, 5, 17, 10, 20, 30)));
    return 0;
  });

  QTRY_COMPARE_WITH_TIMEOUT(Gist_Form->RowCount(), rows + 1, kTimeoutMs);
  // The reach is not set but follows from the crane's geometry, so it is taken from the simulator.
  // Five characters and the unit give a cell of six, as in " 4.00т".
  const QString reach = QString::number(double(sim::ReachOf(state)), 'f', 2).rightJustified(5) + QStringLiteral("м");
  const QStringList expected = {DateText(when),
                                QStringLiteral(" ------"),
                                reach,
                                QStringLiteral(" 4.00т"),
                                QStringLiteral(" 80.0%"),
                                QStringLiteral("   45°"),
                                QStringLiteral("      1_3____")};
  // The new record takes the place of the former blank row, whose number was rows - 1, and a fresh
  // blank row follows it.
  QCOMPARE(RowCells(rows - 1), expected);
  QTRY_COMPARE_WITH_TIMEOUT(Gist_Form->StaticText1->text(), QString::number(lifts + 1) + QStringLiteral("  "),
                            kTimeoutMs);
  QCOMPARE(Bar(7), qreal(inClass7 + 1));  // the "80%" class
}

void RecordingCheckTest::clearingTheStatistics_data() {
  QTest::addColumn<bool>("confirmed");
  QTest::newRow("yes") << true;
  QTest::newRow("no") << false;
}

// Double-clicking the chart clears the statistics after a question. The counters are filled with a
// known pattern first, so that bytes which were skipped and bytes which were zeroed can be told
// apart afterwards.
void RecordingCheckTest::clearingTheStatistics() {
  QFETCH(bool, confirmed);
  ProgramFixture f({PortKind::Recorder}, StillCrane());
  f.Connect();
  f.Sim().WithMemories([](sim::Memories& m) {
    // Covers 784 to 1093, the whole statistics area. Each counter then reads 0x11111111, the value
    // waited for in bar 12.
    std::fill(m.storage.begin() + 784, m.storage.begin() + 1094, 0x11);
    // Five four-byte counters in RAM. The last ends at 183, directly below the log position at
    // 184.
    for (int a = 164; a <= 180; a += 4) PutLong(m.ram, a, 99);
    return 0;
  });
  const Memory before = f.Sim().WithMemories([](sim::Memories& m) { return m.storage; });
  OpenRecordingCheck();
  // Waits until the old counts are on show, so the drop to 0 at the end is a real change and not
  // the empty chart from before the first tick.
  QTRY_COMPARE_WITH_TIMEOUT(Bar(12), qreal(0x11111111), kTimeoutMs);
  f.ui.answers = {confirmed ? Answer::Yes : Answer::No};
  // The program's clock for this test, whose value the four time stamps must carry. 2 June 2024 is
  // a Sunday, 7.
  f.ui.now = {2024, 6, 2, 7, 8, 9, 7};

  DoubleClick(Gist_Form->Chart1, QPoint(300, 150));

  QCOMPARE(f.ui.questions, std::vector<std::string>{"Вся статистическая информация будет удалена ! Вы уверены ?"});
  // Copies both memories in one call, so the checks below look at one state while the simulator
  // runs on.
  const auto [storage, ram] = f.Sim().WithMemories([](sim::Memories& m) { return std::make_pair(m.storage, m.ram); });
  if (!confirmed) {
    QVERIFY(storage == before);
    QCOMPARE(LongAt(ram, 164), 99u);
    return;
  }
  // Four eight-byte clock records, 64 bytes apart. The last ends at 1094, where the cleared area
  // ends too.
  const std::array<int, 4> stamps = {894, 958, 1022, 1086};
  for (int a = 784; a < 1094; ++a) {
    const bool stamp = std::any_of(stamps.begin(), stamps.end(), [a](int s) { return a >= s && a < s + 8; });
    const bool logPositionCopy = a == 804 || a == 805;  // kept: it belongs to the log
    // Stamp bytes are left out here because they are not zero; the loop with ReadClock below
    // checks them by value. Bytes 804 and 805 must still hold the 0x11 of the fill.
    if (!stamp) QVERIFY2(storage[std::size_t(a)] == (logPositionCopy ? 0x11 : 0), qPrintable(QString::number(a)));
  }
  for (int a = 164; a <= 180; a += 4) QCOMPARE(LongAt(ram, a), 0u);
  for (int stamp : stamps) {
    double when = 0;
    QVERIFY(ReadClock(msStorage, stamp, when));
    QCOMPARE(when, EncodeDateTime(2024, 6, 2, 7, 8, 9));
  }
  QVERIFY(std::equal(before.begin() + 1094, before.end(), storage.begin() + 1094));  // nothing else touched
  // The bars drop to 0 at the next tick.
  QTRY_COMPARE_WITH_TIMEOUT(Bar(12), 0.0, kTimeoutMs);
  for (int k = 0; k < 13; ++k) QCOMPARE(Bar(k), 0.0);
  QCOMPARE(Gist_Form->StaticText1->text(), QStringLiteral("0  "));
}

void RecordingCheckTest::clearingTheLog_data() {
  QTest::addColumn<bool>("confirmed");
  QTest::newRow("yes") << true;
  QTest::newRow("no") << false;
}

// Double-clicking the log grid clears the log after a question. All 1984 slots are filled first,
// so each must be marked empty for the test to pass. The position 300 and its copy 280 differ, and
// both have to become 0.
void RecordingCheckTest::clearingTheLog() {
  QFETCH(bool, confirmed);
  ProgramFixture f({PortKind::Recorder}, StillCrane());
  f.Connect();
  f.Sim().WithMemories([](sim::Memories& m) {
    for (int i = 0; i < kLogRecords; ++i) PutLogRecord(m.storage, i, LogRecord{});
    PutWord(m.ram, 184, 300);
    PutWord(m.storage, 804, 280);
    return 0;
  });
  OpenRecordingCheck();
  Gist_Form->PageControl1->setCurrentWidget(Gist_Form->TabSheet2);
  // Only the record the position names is shown on opening, not the 1984 stored ones: header, one
  // record, blank row.
  QCOMPARE(Gist_Form->RowCount(), 3);
  f.ui.answers = {confirmed ? Answer::Yes : Answer::No};
  // Forgets the commands sent while connecting and opening, so that the counts below cover the
  // clearing alone.
  f.Sim().ClearReceived();
  // Another double click while the clearing lets window messages run starts no second clearing.
  bool clickedAgain = false;
  // Runs from inside the clearing loop. The flag is set before the double click because the click
  // may lead to another call of this hook, which must return at once instead of recursing.
  f.ui.onProcessEvents = [&clickedAgain] {
    if (clickedAgain) return;
    clickedAgain = true;
    DoubleClick(Gist_Form->StringGrid1->viewport(), QPoint(100, 30));
  };

  DoubleClick(Gist_Form->StringGrid1->viewport(), QPoint(100, 10));
  // The hook refers to the local clickedAgain, which is destroyed before f, so it must not stay
  // installed. It also must not fire during the checks below.
  f.ui.onProcessEvents = nullptr;

  // A single question shows that the second double click did not start over.
  QCOMPARE(f.ui.questions, std::vector<std::string>{"Вся оперативная информация будет удалена ! Вы уверены ?"});
  const auto [storage, ram] = f.Sim().WithMemories([](sim::Memories& m) { return std::make_pair(m.storage, m.ram); });
  if (!confirmed) {
    QCOMPARE(f.ReceivedCount(*ByteWriteCode(msStorage)), 0);
    QCOMPARE(Gist_Form->RowCount(), 3);
    return;
  }
  QVERIFY(clickedAgain);
  // One byte write per slot. A second clearing run would raise the number to 3968.
  QCOMPARE(f.ReceivedCount(*ByteWriteCode(msStorage)), kLogRecords);
  for (int i = 0; i < kLogRecords; ++i) QCOMPARE(int(storage[std::size_t(kLogAddr + kLogRecordSize * i)]), 0xFF);
  // The first clock byte of slot 0 still holds the default record's second, 7.
  QCOMPARE(storage[std::size_t(kLogAddr + 1)], ByteToBcd(7));  // only the flags are written
  QCOMPARE(ram[184] | ram[185] << 8, 0);
  QCOMPARE(storage[804] | storage[805] << 8, 0);
  QCOMPARE(f.progress.captions.back(), std::string("Очистка протокола."));
  QCOMPARE(f.progress.positions.back(), 0);
  QCOMPARE(f.progress.closes, f.progress.shows);
  // With the position at 0 the window looks at slot 255, which the clearing has marked empty, so
  // only the header and the blank row remain.
  QCOMPARE(Gist_Form->RowCount(), 2);  // record 255 is empty now
  QCOMPARE(int(Gist_Form->LogIndex), 255);
  QVERIFY(Cell(1, 0).isEmpty());
}

// Opening the window stops the main window's live timer and disables its calibration group;
// closing it brings both back. The test goes through each way of closing: Button1, the title bar
// and Button2.
void RecordingCheckTest::liveComputationIsOffWhileOpen() {
  ProgramFixture f({PortKind::Recorder}, StillCrane());
  f.Connect();
  f.StartLiveTimer();
  OpenRecordingCheck();
  QVERIFY(!Form1->Timer3->isActive());
  QVERIFY(!Form1->GroupBox3->isEnabled());
  QVERIFY(Gist_Form->Timer1->isActive());
  QCOMPARE(Gist_Form->windowTitle(), QStringLiteral("проверка регистрации параметров"));

  ClickButton(Gist_Form->Button1);
  QVERIFY(!Gist_Form->isVisible());
  QVERIFY(!Gist_Form->Timer1->isActive());
  QVERIFY(Form1->Timer3->isActive());
  QVERIFY(Form1->GroupBox3->isEnabled());

  // Stopped before (a missing reference stops it), the live computation runs after closing all the same;
  // the title bar's close and the log page's button close the same way.
  for (int way = 0; way < 2; ++way) {
    // Stopping the timer by hand before opening shows that closing starts it outright rather than
    // restoring the state it had.
    Form1->Timer3->stop();
    OpenRecordingCheck();
    QVERIFY(!Form1->GroupBox3->isEnabled());
    if (way == 0) {
      Gist_Form->close();
    } else {
      Gist_Form->PageControl1->setCurrentWidget(Gist_Form->TabSheet2);
      ClickButton(Gist_Form->Button2);
    }
    QVERIFY(!Gist_Form->isVisible());
    QVERIFY(Form1->Timer3->isActive());
    QVERIFY(Form1->GroupBox3->isEnabled());
  }
}

// Pending settings must reach the recorder before the check opens. Answering No leaves the window
// closed and the change pending; answering Yes writes the settings, closes the settings dialog and
// opens the window.
void RecordingCheckTest::openingWritesPendingSettingsAndClosesTheSettingsDialogs() {
  ProgramFixture f({PortKind::Recorder}, StillCrane());
  f.Connect();
  SetValue(ReachOffsetAddr, 2.5);  // a pending change
  QVERIFY(SettingsDirty);
  const std::string question =
      "Произведенные Вами изменения установок будут записаны в регистратор. Вы уверены в их правильности?";

  f.ui.answers = {Answer::No};
  OpenRecordingCheck();
  QCOMPARE(f.ui.questions, std::vector<std::string>{question});
  QVERIFY(!Gist_Form->isVisible());
  QVERIFY(SettingsDirty);

  Ves_Form->show();
  QVERIFY(Ves_Form->isVisible());
  f.Sim().ClearReceived();
  f.ui.answers = {Answer::Yes};
  OpenRecordingCheck();
  QVERIFY(Gist_Form->isVisible());
  QVERIFY(!Ves_Form->isVisible());
  QVERIFY(!SettingsDirty);
  // Changing one value sends 1235 long writes, so the settings are written as a whole and not just
  // where they changed.
  QCOMPARE(f.ReceivedCount(*LongWriteCode(msSettings)), 1235);
  const std::vector<uint8_t> recorder = f.RecorderSettings();
  // Compares the bytes that arrived with the program's image, since the number of writes says
  // nothing about their content. The comparison covers the first SettingsSpan bytes.
  QVERIFY(std::equal(recorder.begin(), recorder.begin() + SettingsSpan, SettingsImage.begin()));
}

// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file;
// without it the meta-object code would be missing at link time.
K7_UI_TEST_MAIN(RecordingCheckTest)
#include "RecordingCheckTest.moc"
