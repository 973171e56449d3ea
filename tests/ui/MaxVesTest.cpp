// The capacity table dialog opened with the main window's hidden second
// "Грузоподъемность", edited as a technician does: cells clicked, typed into
// and left, the mode names typed into the memo, the dialog closed. Checked:
// what leaving a cell stores, the rows the table keeps, the fixed-boom rule
// and what closing stores.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "AddressMap.h"
#include "CalibrationSupport.h"
#include "ConnectedProgram.h"
#include "Cp1251.h"
#include "MaxVes_.h"
#include "ProgramFixture.h"
#include "SettingsImage.h"
#include "UiTestMain.h"
#include "Unit1.h"
#include "WidgetActions.h"
#include "Windows.h"

namespace {

// Three records: modes 1, 2, 3 for booms below 25, 35, 45 m.
void StoreThreeRecords() {
  // With this flag on, each row keeps its own boom length; aFixedBoomTakesTheFirstReferenceReach
  // clears it.
  SetImageByte(TelescopicBoomAddr, FlagOn);
  SetImageByte(ModeCountAddr, 3);
  for (int row = 0; row < 3; ++row) {
    SetImageByte(CapacityRecordAddr(row), static_cast<uint8_t>(row + 1));
    SetValue(CapacityRecordAddr(row, CapacityRecord::BoomLength), 25 + 10 * row);
    // Every record gets the reaches 5, 15, 25 and the capacities 9, 6, 3. The grid shows them in
    // pairs from column 2 on, so column 3 holds 9 and column 7 holds 3.
    for (std::size_t k = 0; k < 3; ++k) {
      SetValue(CapacityRecordAddr(row, CapacityRecord::Reach[k]), 5 + 10 * k);
      SetValue(CapacityRecordAddr(row, CapacityRecord::Capacity[k]), 9 - 3 * k);
    }
  }
  // Three decimals on purpose: the grid shows two, so 17.256 appears as 17.26.
  SetValue(BoomLengthPointAddr[0], 17.256L);
  // Cleared last, so a flag found set later comes from the dialog and not from this preparation.
  SettingsDirty = SettingsChanged = false;
}

QTableWidget* Grid() { return MaxVes_Form->StringGrid1; }

// Takes the column first, as the other helpers here do, while QTableWidget::item takes the row
// first.
void ClickCell(int column, int row) {
  QTableWidgetItem* item = Grid()->item(row, column);
  // The click goes to a point of the viewport, so a cell scrolled out of sight would be missed.
  Grid()->scrollToItem(item);
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, Grid()->visualItemRect(item).center());
}

// Clicks the cell and types `text` over what it shows.
void TypeIntoCell(int column, int row, const QString& text) {
  ClickCell(column, row);
  QLineEdit* editor = MaxVes_Form->CellEditor();
  QVERIFY(editor);
  // Selecting the old text makes the first key replace it.
  editor->selectAll();
  // An empty string sends no keys at all, so emptying the cell needs a key of its own.
  if (text.isEmpty()) QTest::keyClick(editor, Qt::Key_Delete);
  QTest::keyClicks(editor, text);
}

// One key press and release per character, carrying it as its text.
void TypeText(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    // QTest::keyClicks turns each character into Latin-1, which has no Cyrillic letters; here the
    // character travels as the event's text and arrives unchanged.
    QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

QString Cell(int column, int row) { return MaxVes_Form->CellText(column, row); }

}  // namespace

class MaxVesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();

  void showingFillsTheRowsInUse();
  void aModeTypedAfterTheTableAddsARow();
  void emptyingAModeDropsTheRowsBelow();
  void aCommaBecomesAPointAndTheNumberIsStoredOnLeaving();
  void closingWithoutLeavingACellStoresNothing_data();
  void closingWithoutLeavingACellStoresNothing();
  void aFixedBoomTakesTheFirstReferenceReach();
  void modeNamesAreStoredWholeAfterEveryChange();
  void aModeCountAbove100ShowsAnEmptyTable();

 private:
  void Open();

  ConnectedProgram f_;
};

void MaxVesTest::initTestCase() { f_.Connect(); }

void MaxVesTest::cleanupTestCase() { f_.Disconnect(); }

// Runs after the previous cleanup restored the image, so each case starts from the same three
// records.
void MaxVesTest::init() { StoreThreeRecords(); }

void MaxVesTest::cleanup() {
  f_->ui.ExpectScriptUsed();
  // Closed before the image is restored, because closing rewrites the mode count in the image.
  MaxVes_Form->close();
  f_.RestoreImage();
}

void MaxVesTest::Open() {
  Form1->Button8->click();
  QVERIFY(MaxVes_Form->isVisible());
}

void MaxVesTest::showingFillsTheRowsInUse() {
  SetText(ModeNamesAddr, Utf8ToCp1251("Режим 1\r\nРежим 2"), ModeNamesMaxLength);
  // The flags are cleared again after the names are stored, so the check at the end speaks only of
  // showing the dialog.
  SettingsDirty = SettingsChanged = false;
  Open();
  // Modes are padded to two characters, the other numbers to six with two decimals.
  QCOMPARE(Cell(0, 2), QStringLiteral(" 3"));
  QCOMPARE(Cell(1, 2), QStringLiteral(" 45.00"));
  QCOMPARE(Cell(2, 2), QStringLiteral("  5.00"));
  QCOMPARE(Cell(3, 2), QStringLiteral("  9.00"));
  QCOMPARE(Cell(7, 2), QStringLiteral("  3.00"));
  // Three records are in use, so row 3 is the first empty one.
  for (int c = 0; c < 8; ++c) QVERIFY(Cell(c, 3).isEmpty());
  QVERIFY(!MaxVes_Form->StaticText2->font().strikeOut());
  // The image separates the lines with CR LF, the memo with a plain line feed.
  QCOMPARE(MaxVes_Form->Memo1->toPlainText(), QStringLiteral("Режим 1\nРежим 2"));
  QVERIFY(!SettingsDirty && !SettingsChanged);
  QVERIFY(MaxVes_Form->EditedCell.IsNone());
  QCOMPARE(Grid()->columnWidth(3), 63);
  QCOMPARE(Grid()->rowHeight(0), 18);
}

void MaxVesTest::aModeTypedAfterTheTableAddsARow() {
  Open();
  // Row 3 comes directly after the three records, which is where a new row can be added.
  TypeIntoCell(0, 3, QStringLiteral("5"));
  // Clicking another cell is what leaves the edited one and stores it.
  ClickCell(2, 0);
  // The new mode byte is looked up by a literal address, so a mistake in the address calculation
  // cannot hide itself.
  QCOMPARE(int(ImageByte(760)), 5);
  QCOMPARE(int(ImageByte(ModeCountAddr)), 4);
  QCOMPARE(Cell(0, 3), QStringLiteral(" 5"));
  for (int c = 1; c < 8; ++c) QVERIFY(Cell(c, 3).isEmpty());
  // Mode numbers and the row count go into the image without marking a change.
  QVERIFY(!SettingsDirty && !SettingsChanged);
}

void MaxVesTest::emptyingAModeDropsTheRowsBelow() {
  const auto before = SettingsImage;
  Open();
  // Row 1 loses its mode, so the count falls from 3 to 1: row 2 goes as well, although its own
  // mode was not touched.
  TypeIntoCell(0, 1, QString());
  ClickCell(3, 0);
  QCOMPARE(int(ImageByte(ModeCountAddr)), 1);
  for (int row : {1, 2})
    for (int c = 0; c < 8; ++c) QVERIFY(Cell(c, row).isEmpty());
  QCOMPARE(Cell(0, 0), QStringLiteral(" 1"));
  // The dropped records stay in the image.
  QVERIFY(std::equal(before.begin() + CapacityRecordAddr(1), before.begin() + CapacityRecordAddr(3),
                     SettingsImage.begin() + CapacityRecordAddr(1)));
}

void MaxVesTest::aCommaBecomesAPointAndTheNumberIsStoredOnLeaving() {
  Open();
  TypeIntoCell(2, 1, QStringLiteral("12,5"));
  // The comma is replaced already while typing; the image still holds the old 5 until the cell is
  // left.
  QCOMPARE(MaxVes_Form->CellEditor()->text(), QStringLiteral("12.5"));
  QCOMPARE(GetValue(CapacityRecordAddr(1, CapacityRecord::Reach[0])), 5);
  ClickCell(5, 1);
  // 12.5 is exact in binary, so the stored value can be compared for equality.
  QCOMPARE(GetValue(CapacityRecordAddr(1, CapacityRecord::Reach[0])), 12.5L);
  QCOMPARE(Cell(2, 1), QStringLiteral(" 12.50"));
  QVERIFY(SettingsDirty && SettingsChanged);
  // Leaving a cell without typing stores what it shows again.
  ClickCell(6, 1);
  QCOMPARE(GetValue(CapacityRecordAddr(1, CapacityRecord::Capacity[1])), 6);
}

void MaxVesTest::closingWithoutLeavingACellStoresNothing_data() {
  QTest::addColumn<int>("column");
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("typed");
  QTest::newRow("a capacity") << 3 << 2 << "7.25";
  // Had the cell been left first, this would have cut the table to one row; closed in mid-edit,
  // the count stays 3.
  QTest::newRow("a mode emptied") << 0 << 1 << "";
  QTest::newRow("a mode after the table") << 0 << 3 << "4";
}

void MaxVesTest::closingWithoutLeavingACellStoresNothing() {
  QFETCH(int, column);
  QFETCH(int, row);
  QFETCH(QString, typed);
  const auto before = SettingsImage;
  Open();
  TypeIntoCell(column, row, typed);
  ClickButton(MaxVes_Form->Button1);
  QVERIFY(!MaxVes_Form->isVisible());
  // The whole image is compared, including the mode count and the record behind the table.
  QCOMPARE(SettingsImage, before);
  QVERIFY(!SettingsDirty && !SettingsChanged);
}

void MaxVesTest::aFixedBoomTakesTheFirstReferenceReach() {
  // Set before the dialog opens, since the rows are filled on showing.
  SetImageByte(TelescopicBoomAddr, 0);
  Open();
  QVERIFY(MaxVes_Form->StaticText2->font().strikeOut());
  QCOMPARE(Cell(1, 0), QStringLiteral(" 17.26"));
  QCOMPARE(Cell(1, 2), QStringLiteral(" 17.26"));
  // The typed 99 is not kept: leaving the cell puts the reference reach back.
  TypeIntoCell(1, 1, QStringLiteral("99"));
  ClickCell(2, 1);
  QCOMPARE(Cell(1, 1), QStringLiteral(" 17.26"));
  // The rounded 17.26 is stored, not 17.256. It has no exact binary form, so it is checked for
  // nearness.
  QVERIFY(StoredNear(CapacityRecordAddr(1, CapacityRecord::BoomLength), 17.26L));
}

void MaxVesTest::modeNamesAreStoredWholeAfterEveryChange() {
  SetText(ModeNamesAddr, "", ModeNamesMaxLength);
  Open();
  MaxVes_Form->Memo1->setFocus();
  TypeText(MaxVes_Form->Memo1, QStringLiteral("Режим 1"));
  // Stored while the memo still has the focus; nothing has to be left or closed.
  QCOMPARE(Cp1251ToUtf8(GetText(ModeNamesAddr, ModeNamesMaxLength)), std::string("Режим 1"));
  // One Return is stored as two characters, CR LF.
  QTest::keyClick(MaxVes_Form->Memo1, Qt::Key_Return);
  QTest::keyClicks(MaxVes_Form->Memo1, QStringLiteral("L2"));
  QCOMPARE(Cp1251ToUtf8(GetText(ModeNamesAddr, ModeNamesMaxLength)), std::string("Режим 1\r\nL2"));
  QVERIFY(SettingsChanged && SettingsDirty);
  // The 11 characters already there and 260 more make 271, beyond what the field holds; the text
  // is cut to 254.
  QTest::keyClicks(MaxVes_Form->Memo1, QString(260, QLatin1Char('x')));
  const std::string stored = GetText(ModeNamesAddr, ModeNamesMaxLength);
  QCOMPARE(stored.size(), std::size_t(254));
  // In code page 1251 each of these characters takes one byte: 7 for the first line, 2 for the
  // line break, 2 for "L2". The cut must fall at the end, leaving these 11 whole.
  QCOMPARE(Cp1251ToUtf8(stored.substr(0, 11)), std::string("Режим 1\r\nL2"));
}

void MaxVesTest::aModeCountAbove100ShowsAnEmptyTable() {
  SetImageByte(ModeCountAddr, 255);
  Open();
  for (int row : {0, 2, 99}) QVERIFY(Cell(0, row).isEmpty());
  // Showing the empty table leaves the excessive count in the image as it is.
  QCOMPARE(int(ImageByte(ModeCountAddr)), 255);
  MaxVes_Form->close();
  QCOMPARE(int(ImageByte(ModeCountAddr)), 0);  // rewritten when the dialog closes
}

K7_UI_TEST_MAIN(MaxVesTest)
#include "MaxVesTest.moc"
