// The crane geometry dialog opened with the main window's "Грузоподъемность":
// each reach written twice, the capacities, the hidden sensitivity matrix
// recomputed from the cylinder triangle (and what an impossible triangle or
// an arithmetic fault leaves), the open calibration dialogs refreshed, the
// wind sensor switch keeping the main window, the sensors dialog and the
// wind calibration in step, and the flags left as they were by showing.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "AddressMap.h"
#include "CalibrationSupport.h"
#include "ConnectedProgram.h"
#include "ExtEdit.h"
#include "ExtText.h"
#include "Geometry_.h"
#include "Just_Azimut_.h"
#include "Just_Dlina_.h"
#include "ProgramFixture.h"
#include "Sensitivity.h"
#include "Sensor_.h"
#include "SettingsImage.h"
#include "UiTestMain.h"
#include "Unit1.h"
#include "WidgetActions.h"
#include "Windows.h"

namespace {

// These texts are compared whole or by their start with what the program shows, so a change of
// wording there has to be repeated here.
const std::string kImpossibleTriangle = "Такой треугольник невозможен !";
const std::string kFaultStart = "Матрица чувствительности не пересчитана: ";

// Points 0, 1 and 2 follow the order of BoomLengthPointAddr, so one index picks both the edit and
// the stored value; a number other than 0 or 1 gives Dl_max.
TSpinExtEdit* ReachEdit(int point) {
  return point == 0 ? Geometry_Form->Dl_min : point == 1 ? Geometry_Form->Dl_mid : Geometry_Form->Dl_max;
}

// A cylinder triangle 3-4-5 closing at 30 degrees, angle points 20/30/40,
// reaches 10/20/30 m, reach term 2 m.
void StoreRightTriangleCrane() {
  // These values go straight into the settings image, without messages or refreshes, so call this
  // before the dialog is opened. A test that needs one awkward value overwrites it afterwards, as
  // the fault test does with the third angle.
  SetValue(CylinderSideAAddr, 3);
  SetValue(CylinderSideBAddr, 4);
  SetValue(CylinderSideCAddr, 5);
  SetValue(CylinderAlphaAddr, 30);
  SetValue(ReachCorrectionMinAddr, 2);
  for (int k = 0; k < 3; ++k) {
    SetValue(BoomLengthPointAddr[static_cast<std::size_t>(k)], 10 + 10 * k);
    SetValue(BoomAnglePointAddr[static_cast<std::size_t>(k)], 20 + 10 * k);
  }
}

// Takes a copy of the values in the nine hidden edits, so that two snapshots compared before and
// after typing show whether the matrix was rewritten.
std::array<Extended, 9> Cells() {
  std::array<Extended, 9> cells{};
  for (std::size_t i = 0; i < 9; ++i) cells[i] = Geometry_Form->SensitivityCell(i)->Value();
  return cells;
}

// Points the reach calibration dialog can close with.
void StoreConsistentPoints() {
  // Both scales get the rising values 1, 2 and 3, so no two points of a scale coincide when a
  // calibration dialog checks them on closing.
  for (int k = 0; k < 3; ++k) {
    SetValue(LengthPointVoltsAddr[static_cast<std::size_t>(k)], 1 + k);
    SetValue(WindPointVoltsAddr[static_cast<std::size_t>(k)], 1 + k);
  }
}

}  // namespace

// The tests share one connected program and its global dialogs. A test changes the image, opens
// the dialog through the main window and types or shows again; cleanup() then closes what is still
// open and puts the image back, so the next test starts from the state kept in initTestCase().
class GeometryTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();

  void reachIsWrittenTwiceEvenWithAnImpossibleTriangle_data();
  void reachIsWrittenTwiceEvenWithAnImpossibleTriangle();
  void capacityWritesOnlyItsField();
  void reachRecomputesTheHiddenMatrix();
  void arithmeticFaultKeepsTheReachAndSkipsTheRest();
  void openReachCalibrationFollowsAReach();
  void showingLeavesTheSettingsFlags_data();
  void showingLeavesTheSettingsFlags();
  void windSwitchKeepsTheProgramInStep();

 private:
  void Open();

  ConnectedProgram f_;
};

void GeometryTest::initTestCase() {
  f_.Connect(ConnectedProgram::Live::StillCrane);
  // The points have to be stored before KeepImage(), because the kept image is what cleanup()
  // brings back after each test. Stored later, they would be lost after the first test.
  StoreConsistentPoints();
  f_.KeepImage();
}

void GeometryTest::cleanupTestCase() { f_.Disconnect(); }

void GeometryTest::init() {
  // The message list outlives a test, and several tests check that it is empty or holds exactly
  // one entry, so leftovers from the test before would fail them.
  f_->ui.messages.clear();
  f_->ui.questions.clear();
}

void GeometryTest::cleanup() {
  f_->ui.ExpectScriptUsed();
  // Only the dialogs a test opened: closing a calibration dialog checks the
  // points it shows, which a dialog never shown does not hold.
  for (QWidget* dialog : std::initializer_list<QWidget*>{Geometry_Form, Sens_Form, Just_Dlina_Form, Just_Azimut_Form})
    if (dialog->isVisible()) dialog->close();
  // The image is restored after the dialogs have closed: their closing checks still see the points
  // of the test, and whatever closing may write is undone as well.
  f_.RestoreImage();
}

void GeometryTest::Open() {
  // Opening goes through the main window's button, so the dialog's own show handling runs. A
  // failed check below returns from Open() alone: the calling test is marked as failed but still
  // runs on.
  Form1->Button1->click();
  QVERIFY(Geometry_Form->isVisible());
}

void GeometryTest::reachIsWrittenTwiceEvenWithAnImpossibleTriangle_data() {
  QTest::addColumn<int>("point");
  QTest::newRow("Dl_min") << 0;
  QTest::newRow("Dl_mid") << 1;
  QTest::newRow("Dl_max") << 2;
}

void GeometryTest::reachIsWrittenTwiceEvenWithAnImpossibleTriangle() {
  QFETCH(int, point);
  // Sides of zero length cannot form a triangle. They are set before the snapshot is taken, so the
  // comparison below sees only what opening and typing change.
  for (int32_t side : {CylinderSideAAddr, CylinderSideBAddr, CylinderSideCAddr}) SetValue(side, 0);
  const auto before = SettingsImage;
  Open();
  const auto cellsBefore = Cells();
  // The message has to be announced before the typing, since it comes up while TypeInto() is still
  // at work.
  f_->ui.expectedMessages = {kImpossibleTriangle};
  TypeInto(ReachEdit(point), QStringLiteral("12.5"));
  QCOMPARE(f_->ui.messages, std::vector<std::string>{kImpossibleTriangle});
  // A reach lives both in the reference points and in capacity record 0. For the typed point both
  // places must read exactly 12.5, which binary fractions hold without rounding; for the other two
  // points the three stored bytes must be unchanged.
  for (int k = 0; k < 3; ++k) {
    const int32_t reference = BoomLengthPointAddr[static_cast<std::size_t>(k)];
    const int32_t recordReach = CapacityRecordAddr(0, CapacityRecord::Reach[static_cast<std::size_t>(k)]);
    for (int32_t addr : {reference, recordReach}) {
      if (k == point) QCOMPARE(GetValue(addr), 12.5L);
      else QVERIFY(std::equal(before.begin() + addr, before.begin() + addr + 3, SettingsImage.begin() + addr));
    }
  }
  // The end bound is exclusive, so this covers bytes 707 to 715: nine bytes, or three values of
  // three bytes, the last of them at 713.
  QVERIFY(std::equal(before.begin() + 707, before.begin() + 716, SettingsImage.begin() + 707));  // capacities
  // The old matrix stays as it was: an impossible triangle neither clears the cells nor fills them
  // with partial results.
  QCOMPARE(Cells(), cellsBefore);
}

void GeometryTest::capacityWritesOnlyItsField() {
  const auto before = SettingsImage;
  Open();
  TypeInto(Geometry_Form->SpinExtEdit3, QStringLiteral("1.75"));
  QVERIFY(StoredNear(713, 1.75L));
  // The value takes the three bytes 713 to 715. Every other byte of the image is compared, and the
  // failure text gives the offset of the first one that differs.
  for (int32_t addr = 0; addr < SettingsImageSize; ++addr)
    if (addr < 713 || addr > 715) QVERIFY2(SettingsImage[addr] == before[addr], qPrintable(QString::number(addr)));
  QVERIFY(f_->ui.messages.empty());
}

void GeometryTest::reachRecomputesTheHiddenMatrix() {
  StoreRightTriangleCrane();
  Open();
  // Copied after opening and before typing, so the last check of this test catches a write caused
  // by the typed reach.
  const auto storedMatrix = std::vector<uint8_t>(SettingsImage.begin() + LoadTablesAddr,
                                                 SettingsImage.begin() + LoadTablesAddr + LoadTablesSize);
  TypeInto(Geometry_Form->Dl_min, QStringLiteral("10.5"));
  QVERIFY(f_->ui.messages.empty());
  // The expected matrix comes from the program's own RecomputeSensitivity(), fed with literal
  // numbers. The test therefore checks which inputs the dialog gathers, with the typed 10.5 in
  // place of the stored 10, and not the formula itself.
  SensitivityInputs in;
  in.triangle = {3, 4, 5, 30};
  in.vyletNorm = 2;
  in.reaches = {10.5L, 20, 30};
  in.angles = {20, 30, 40};
  const auto expected = RecomputeSensitivity(in);
  QVERIFY(expected.has_value());
  for (std::size_t i = 0; i < 9; ++i) {
    QVERIFY2(std::fabs(Geometry_Form->SensitivityCell(i)->Value() - (*expected)[i]) < 1e-12L,
             qPrintable(QString::number(i)));
  }
  QVERIFY(std::fabs(Geometry_Form->S_min_max->Value() - 1) < 1e-15L);
  // The matrix lives in the hidden edits only.
  QVERIFY(std::equal(storedMatrix.begin(), storedMatrix.end(), SettingsImage.begin() + LoadTablesAddr));
}

void GeometryTest::arithmeticFaultKeepsTheReachAndSkipsTheRest() {
  StoreRightTriangleCrane();
  // The right angle sits at the third point while the second reach is typed. The matrix is
  // computed from all three points, so this one is enough to stop it.
  SetValue(BoomAnglePointAddr[2], 90);
  SetImageByte(TelescopicBoomAddr, FlagOn);
  Form1->Button4->click();
  QVERIFY(Just_Dlina_Form->isVisible());
  // Y2 shows the middle reach, as openReachCalibrationFollowsAReach() relies on. The text is kept
  // to show that the refresh of this dialog is among the skipped actions.
  const QString shownPoint = Just_Dlina_Form->Y2->text();
  Open();
  const auto cellsBefore = Cells();
  f_->ui.expectedMessages = {kFaultStart + "угол стрелы 90°. Вылет записан, остальные действия пропущены."};
  TypeInto(Geometry_Form->Dl_mid, QStringLiteral("22.5"));
  QCOMPARE(f_->ui.messages.size(), 1u);
  // The length is taken from the QString because left() counts characters; the UTF-8 std::string
  // counts two bytes for each Cyrillic letter and would cut too late.
  QCOMPARE(QString::fromStdString(f_->ui.messages[0]).left(int(QString::fromStdString(kFaultStart).size())),
           QString::fromStdString(kFaultStart));
  QVERIFY(QString::fromStdString(f_->ui.messages[0]).contains(QStringLiteral("угол стрелы 90°")));
  // Both copies of the reach are already written when the fault strikes, and they are not rolled
  // back.
  QCOMPARE(GetValue(BoomLengthPointAddr[1]), 22.5L);
  QCOMPARE(GetValue(CapacityRecordAddr(0, CapacityRecord::Reach[1])), 22.5L);
  QCOMPARE(Cells(), cellsBefore);
  QCOMPARE(Just_Dlina_Form->Y2->text(), shownPoint);
}

void GeometryTest::openReachCalibrationFollowsAReach() {
  StoreRightTriangleCrane();
  SetImageByte(TelescopicBoomAddr, FlagOn);
  Form1->Button4->click();
  QVERIFY(Just_Dlina_Form->isVisible());
  Open();
  // With the stored reaches 10, 20 and 30 this puts the middle point beyond the last one. No
  // message is expected for that, and the open calibration dialog must show the new value at once.
  TypeInto(Geometry_Form->Dl_mid, QStringLiteral("33.5"));
  QCOMPARE(Just_Dlina_Form->Y2->text(), DisplayText("#####0.00 m", 33.5L));
  QVERIFY(f_->ui.messages.empty());
}

void GeometryTest::showingLeavesTheSettingsFlags_data() {
  QTest::addColumn<bool>("dirty");
  // Each flag is also raised alone, so a show that clears one of them, or carries one over into
  // the other, is caught.
  QTest::addColumn<bool>("changed");
  QTest::newRow("neither") << false << false;
  QTest::newRow("dirty") << true << false;
  QTest::newRow("changed") << false << true;
}

void GeometryTest::showingLeavesTheSettingsFlags() {
  QFETCH(bool, dirty);
  QFETCH(bool, changed);
  // The first show with the byte at 0 leaves the switch off. The second then finds 1, has to turn
  // the switch on, and so runs the handler that writes 255.
  SetImageByte(WindSensorAddr, 0);
  Open();
  Geometry_Form->close();
  SetImageByte(WindSensorAddr, 1);  // as a settings file may hold it
  // The flags are set last before the second show, so that only this show could alter them. The
  // byte does change from 1 to 255, yet neither flag may move.
  SettingsDirty = dirty;
  SettingsChanged = changed;
  Open();
  QCOMPARE(int(ImageByte(WindSensorAddr)), 255);  // rewritten by the switch
  QCOMPARE(SettingsDirty, dirty);
  QCOMPARE(SettingsChanged, changed);
}

void GeometryTest::windSwitchKeepsTheProgramInStep() {
  // No wind sensor: the sensors dialog greys its wind row out.
  SetImageByte(WindSensorAddr, 0);
  Open();
  Geometry_Form->close();
  QVERIFY(!Form1->Button6->isEnabled());
  Form1->Button2->click();
  QVERIFY(!Sens_Form->ExtText4->isEnabled());

  // A settings load marks it fitted: the next showing brings the others along.
  SetImageByte(WindSensorAddr, FlagOn);
  Open();
  QVERIFY(Form1->Button6->isEnabled());
  // The sensors dialog was opened above and not closed, so its row has to be updated in place by
  // the geometry dialog, not by a show of its own.
  QVERIFY(Sens_Form->Label5->isEnabled());
  QVERIFY(Sens_Form->ExtText4->isEnabled());
  QVERIFY(Sens_Form->SpinExtEdit8->isEnabled() && Sens_Form->SpinExtEdit9->isEnabled());
  Geometry_Form->close();

  // Unchanged byte: showing again runs no switch handler.
  Form1->Button6->setEnabled(false);
  // The button was disabled by hand as a marker: the handler would enable it again for a fitted
  // sensor, so its staying disabled proves that the handler did not run.
  Open();
  QVERIFY(!Form1->Button6->isEnabled());
  Geometry_Form->close();
  Form1->Button6->setEnabled(true);

  // Marked absent: the wind calibration closes.
  Form1->Button6->click();
  // The button had to be enabled again first, since click() on a disabled button does nothing. The
  // calibration dialog must be showing here, or its closing below would prove nothing.
  QVERIFY(Just_Azimut_Form->isVisible());
  SetImageByte(WindSensorAddr, 0);
  Open();
  QVERIFY(!Form1->Button6->isEnabled());
  QVERIFY(!Just_Azimut_Form->isVisible());
  QCOMPARE(int(ImageByte(WindSensorAddr)), 0);
}

K7_UI_TEST_MAIN(GeometryTest)
#include "GeometryTest.moc"
