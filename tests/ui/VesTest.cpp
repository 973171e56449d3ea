// The weighing calibration driven as a technician does: the zero-load
// voltage taken from the live rope-force sensor into all nine cells of the
// zero-load table after the question, the normalisation and hook weight
// edits, and the live weight following the new zero.
#include <QPushButton>
#include <QTest>
#include <memory>

#include "AddressMap.h"
#include "CalibrationSupport.h"
#include "ConnectedProgram.h"
#include "ExtEdit.h"
#include "ExtText.h"
#include "ProgramFixture.h"
#include "SettingsImage.h"
#include "UiTestMain.h"
#include "Unit1.h"
#include "Ves_.h"
#include "WidgetActions.h"
#include "Windows.h"

namespace {

// Live displays and edits have patterns of their own: a voltage in the live display is compared
// through kVolts, the same voltage in the zero-load edit through kZeroVolts.
const char* const kVolts = "#####0.00 V";
const char* const kZeroVolts = "   ##0.00 V";
const char* const kTonnes = "#####0.00 T";
const std::string kUnloaded = "Вы уверены, что кран не нагружен ?";

// The argument is a byte offset inside the load tables, not the number of a cell.
int32_t ZeroCell(int32_t offset) { return LoadTablesAddr + offset; }

// A cell keeps its value in three bytes, so 0.37 need not come back exactly; the comparison is for
// nearness.
bool AllZeroCellsNear(Extended v) {
  for (int32_t offset : ZeroLoadCellOffsets)
    if (!StoredNear(ZeroCell(offset), v)) return false;
  return true;
}

}  // namespace

// One connected program serves the whole class, because connecting includes the start-up of the
// program. What a test changes in the settings image is undone in cleanup(), so each test or data
// row starts from the same settings.
class VesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();

  void zeroLoadVoltageGoesIntoAllNineCells();
  void aReadingThatShowsLikeCellZeroStoresNothing();
  void answeringNoKeepsTheZeroLoadVoltage();
  void normalisationAndHookWeightAreStored_data();
  void normalisationAndHookWeightAreStored();
  void liveWeightFollowsTheNewZeroAndClosingStopsTheDisplays();

 private:
  // Opens the dialog with the rope-force sensor at `volts` and waits for the reading.
  bool Open(double volts);

  ConnectedProgram f_;
};

void VesTest::initTestCase() { f_.Connect(ConnectedProgram::Live::StillCrane); }

void VesTest::cleanupTestCase() { f_.Disconnect(); }

// Runs before each data row as well. Old answers and questions are dropped, so the comparison of
// f_->ui.questions sees just the questions of the current test.
void VesTest::init() {
  f_->ui.answers.clear();
  f_->ui.questions.clear();
  SettingsDirty = false;
}

// The dialog is closed before the image is put back, so the next test opens it on the restored
// settings. This also runs after a failed check.
void VesTest::cleanup() {
  f_->ui.ExpectScriptUsed();
  Ves_Form->close();
  f_.RestoreImage();
}

// Sets the sensor first and then opens the dialog from the main window. The reading arrives by
// polling, so the wait compares the display's text with the voltage in the same format. After ten
// seconds it returns false, which callers have to check.
bool VesTest::Open(double volts) {
  SetSensorVolts(*f_, LoadChannel, volts);
  Form1->Button7->click();
  const QString shown = DisplayText(kVolts, volts);
  return QTest::qWaitFor([shown] { return Ves_Form->isVisible() && Ves_Form->ExtText2->text() == shown; }, 10000);
}

void VesTest::zeroLoadVoltageGoesIntoAllNineCells() {
  // A full copy by value, taken before the dialog can touch the image.
  const auto before = SettingsImage;
  QVERIFY(Open(0.37));
  // The answer has to be queued before the click, since the question is asked while the click is
  // being handled.
  f_->ui.answers.push_back(Answer::Yes);
  ClickButton(Ves_Form->Button2);

  QCOMPARE(f_->ui.questions, std::vector<std::string>{kUnloaded});
  QVERIFY(AllZeroCellsNear(0.37));
  QCOMPARE(Ves_Form->S_min_min->text(), EditText(kZeroVolts, 0.37));
  QVERIFY(SettingsDirty);
  // Nothing but the nine zero-load cells changed: not the normalisations between them.
  auto expected = before;
  // Takes the three bytes of each zero-load cell from the new image into the old copy. A change in
  // another byte, such as a normalisation lying between the cells, then shows up as a difference.
  for (int32_t offset : ZeroLoadCellOffsets)
    for (int b = 0; b < 3; ++b)
      expected[static_cast<std::size_t>(ZeroCell(offset) + b)] =
          SettingsImage[static_cast<std::size_t>(ZeroCell(offset) + b)];
  QVERIFY(SettingsImage == expected);
}

// Cell 0 already holds 0.37, the same as the reading in the two decimals shown, so the button
// changes nothing even though the other cell holds 1.0.
void VesTest::aReadingThatShowsLikeCellZeroStoresNothing() {
  // Cells that differ: the dialog shows cell 0 only.
  SetValue(ZeroCell(0), 0.37);
  SetValue(ZeroCell(3), 1.0);
  // The set-up above must not count, so that the flag later tells about the button alone.
  SettingsDirty = false;
  QVERIFY(Open(0.37));
  QCOMPARE(Ves_Form->S_min_min->text(), EditText(kZeroVolts, 0.37));

  // Answered with Yes, so that the missing change cannot be put down to a refusal.
  f_->ui.answers.push_back(Answer::Yes);
  ClickButton(Ves_Form->Button2);
  QVERIFY(!SettingsDirty);
  QVERIFY(StoredNear(ZeroCell(3), 1.0));

  // The first change makes all nine equal.
  TypeInto(Ves_Form->S_min_min, QStringLiteral("0.4"));
  QVERIFY(AllZeroCellsNear(0.4));
}

// The reading of 1.2 V differs from the stored zero, so the question is asked; No then has to
// leave each byte of the image as it was.
void VesTest::answeringNoKeepsTheZeroLoadVoltage() {
  const auto before = SettingsImage;
  QVERIFY(Open(1.2));
  f_->ui.answers.push_back(Answer::No);
  ClickButton(Ves_Form->Button2);
  QCOMPARE(f_->ui.questions, std::vector<std::string>{kUnloaded});
  QVERIFY(SettingsImage == before);
  QVERIFY(!SettingsDirty);
  // The edit goes on showing the value stored in cell 0, not the voltage that was turned down.
  QCOMPARE(Ves_Form->S_min_min->text(), EditText(kZeroVolts, GetValue(ZeroCell(0))));
}

void VesTest::normalisationAndHookWeightAreStored_data() {
  // Chooses the edit and the address together: true is SpinExtEdit1 with HookWeightAddr, false is
  // Ves_Norm with WeightMultiplierAddr.
  QTest::addColumn<bool>("hook");  // false: the normalisation
  QTest::addColumn<QString>("typed");
  QTest::addColumn<double>("stored");
  QTest::addColumn<QString>("shown");

  // The pattern of this edit drops the zero before the point, so 0.5 shows as .50, while the hook
  // weight keeps it.
  QTest::newRow("normalisation below 1") << false << "0.5" << 0.5 << " .50";
  QTest::newRow("normalisation 1") << false << "1" << 1.0 << " 1.00";
  // A value above the limit is not rejected but brought down to it: 250 is stored and shown as
  // 100.
  QTest::newRow("normalisation above 100") << false << "250" << 100.0 << " 100.00";
  QTest::newRow("hook weight") << true << "0.45" << 0.45 << "   0.45 T";
  QTest::newRow("hook weight above 100 t") << true << "120" << 100.0 << "   100.00 T";
}

void VesTest::normalisationAndHookWeightAreStored() {
  QFETCH(bool, hook);
  QFETCH(QString, typed);
  QFETCH(double, stored);
  QFETCH(QString, shown);

  QVERIFY(Open(1.0));
  TSpinExtEdit* edit = hook ? Ves_Form->SpinExtEdit1 : Ves_Form->Ves_Norm;
  TypeInto(edit, typed);
  QVERIFY(StoredNear(hook ? HookWeightAddr : WeightMultiplierAddr, stored));
  QCOMPARE(edit->text(), shown);
}

void VesTest::liveWeightFollowsTheNewZeroAndClosingStopsTheDisplays() {
  // Rope force: (1.5 V - 0.5 V) x 4 t/V x 1 = 4 t.
  SetFlag(WeighingMethodAddr, 0);
  for (int32_t offset : ZeroLoadCellOffsets) SetValue(ZeroCell(offset), 0.5);
  // Method 0 weighs by rope force. The normalisation gives 4 t for each volt above the zero and
  // the multiplier of 1 leaves that unchanged.
  SetValue(LoadNormalisationAddr, 4);
  SetValue(WeightMultiplierAddr, 1);
  QVERIFY(Open(1.5));
  QTRY_COMPARE_WITH_TIMEOUT(Ves_Form->Y->text(), DisplayText(kTonnes, 4.0), 10000);

  f_->ui.answers.push_back(Answer::Yes);
  ClickButton(Ves_Form->Button2);
  // The present 1.5 V has become the zero, so the same sensor now gives (1.5 - 1.5) x 4 x 1 = 0 t
  // without a change of load.
  QTRY_COMPARE_WITH_TIMEOUT(Ves_Form->Y->text(), DisplayText(kTonnes, 0.0), 10000);

  ClickButton(Ves_Form->Button1);
  QVERIFY(!Ves_Form->isVisible());
  // After closing, the displays must be switched off and hold 0, so that no old reading greets the
  // user at the next opening.
  for (TExtText* display : {Ves_Form->ExtText2, Ves_Form->Y}) {
    QVERIFY(!display->isEnabled());
    QCOMPARE(display->Value(), Extended(0));
  }
}

K7_UI_TEST_MAIN(VesTest)
#include "VesTest.moc"
