// The hydraulic cylinder dialog: the compensation switch followed at every
// show (rewriting a non-zero switch as 255 through the check box's click
// without marking the settings as changed), switching by a click, the ratio
// edit, and the sensors dialog's rod-pressure row refreshed while on.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "AddressMap.h"
#include "CalibrationSupport.h"
#include "ConnectedProgram.h"
#include "ExtEdit.h"
#include "Gidro_.h"
#include "ProgramFixture.h"
#include "Sensor_.h"
#include "SettingsImage.h"
#include "UiTestMain.h"
#include "Unit1.h"
#include "WidgetActions.h"
#include "Windows.h"

namespace {

// The expected edit texts are built with this format, and its trailing space belongs to it.
const char* const kRatio = "#####0.00 ";

}  // namespace

// One connected program and one dialog serve all the tests. Each sets the switch byte before
// opening, because the dialog reads it on showing, and then compares the image, the check box, the
// ratio edit and the sensors dialog's caption.
class GidroTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();

  void showingFollowsTheSwitchAndKeepsTheFlags_data();
  void showingFollowsTheSwitchAndKeepsTheFlags();
  void clickingSwitchesTheCompensation();
  void ratioIsStoredWithinItsBounds();

 private:
  void Open();

  // The sensors dialog's rod-pressure caption: the compensation found on
  // enables it, whether or not that dialog is showing.
  static bool RodRowEnabled() { return Sens_Form->Label6->isEnabled(); }
  // Called before a show or a click, so that a caption found enabled afterwards must have been
  // enabled by that step.
  static void DisableRodRow() { Sens_Form->Label6->setEnabled(false); }

  ConnectedProgram f_;
};

void GidroTest::initTestCase() {
  f_.Connect();
  // The start-up enables the hidden button for weighing by cylinder pressure.
  Form1->Button3->setEnabled(true);
}

void GidroTest::cleanupTestCase() { f_.Disconnect(); }

void GidroTest::init() {
  // The tests expect this ratio to survive switching the compensation off, so it is set to a known
  // value other than 0 and 1, the two bounds they meet.
  SetValue(RodPistonRatioAddr, 0.5);
  DisableRodRow();
}

void GidroTest::cleanup() {
  f_->ui.ExpectScriptUsed();
  // The box keeps its state from test to test because the dialog is shared, so it is unchecked
  // here. The image is restored last, which also undoes anything these two steps may write.
  Gidro_Form->close();
  Gidro_Form->CheckBox1->setChecked(false);  // as after start
  f_.RestoreImage();
}

void GidroTest::Open() {
  // This works only after initTestCase() has enabled the button, as click() on a disabled button
  // does nothing.
  Form1->Button3->click();
  QVERIFY(Gidro_Form->isVisible());
}

void GidroTest::showingFollowsTheSwitchAndKeepsTheFlags_data() {
  QTest::addColumn<int>("switchByte");
  QTest::addColumn<bool>("checkedBefore");
  QTest::addColumn<bool>("dirty");
  QTest::addColumn<bool>("changed");
  QTest::addColumn<int>("switchAfter");

  QTest::newRow("off") << 0 << false << false << false << 0;
  QTest::newRow("off, was on") << 0 << true << true << false << 0;
  // The byte is rewritten only when the box has to change. With the box unchecked, 1 leads to a
  // click that stores 255; with the box already checked no click is made and 1 stays, as in the
  // last row.
  QTest::newRow("1 on the first show becomes 255") << 1 << false << false << true << 255;
  QTest::newRow("255") << 255 << false << true << true << 255;
  QTest::newRow("1 with the box already checked stays 1") << 1 << true << false << false << 1;
}

void GidroTest::showingFollowsTheSwitchAndKeepsTheFlags() {
  QFETCH(int, switchByte);
  QFETCH(bool, checkedBefore);
  QFETCH(bool, dirty);
  QFETCH(bool, changed);
  QFETCH(int, switchAfter);

  // The order matters: the box first, then the byte, then the two flags, so that no preparing step
  // disturbs a value set for the case.
  Gidro_Form->CheckBox1->setChecked(checkedBefore);
  SetFlag(RodCompensationAddr, static_cast<uint8_t>(switchByte));
  SettingsDirty = dirty;
  SettingsChanged = changed;
  DisableRodRow();
  Open();

  // Any non-zero byte counts as on, so 1 and 255 must give the same look even though the byte left
  // behind may differ.
  const bool on = switchByte != 0;
  QCOMPARE(int(ImageByte(RodCompensationAddr)), switchAfter);
  QCOMPARE(SettingsDirty, dirty);
  QCOMPARE(SettingsChanged, changed);
  QCOMPARE(Gidro_Form->CheckBox1->isChecked(), on);
  QCOMPARE(Gidro_Form->SpinExtEdit19->isEnabled(), on);
  QCOMPARE(Gidro_Form->Label25->isEnabled(), on);
  // While the compensation is off the edit shows 0, but the stored ratio is still 0.5, as checked
  // below; the zero is for display only.
  QCOMPARE(Gidro_Form->SpinExtEdit19->text(), EditText(kRatio, on ? 0.5 : 0));
  QCOMPARE(RodRowEnabled(), on);
  QVERIFY(StoredNear(RodPistonRatioAddr, 0.5));
  QCOMPARE(Gidro_Form->focusWidget(), Gidro_Form->Button1);
}

void GidroTest::clickingSwitchesTheCompensation() {
  SetFlag(RodCompensationAddr, 0);
  // Cleared first, so that the check after the click shows the click raised it. A click by the
  // user marks the settings as changed, unlike the one made on showing.
  SettingsDirty = false;
  Open();
  QVERIFY(!Gidro_Form->SpinExtEdit19->isEnabled());

  Gidro_Form->CheckBox1->click();
  QCOMPARE(int(ImageByte(RodCompensationAddr)), 255);
  QVERIFY(SettingsDirty);
  QVERIFY(Gidro_Form->SpinExtEdit19->isEnabled());
  QCOMPARE(Gidro_Form->SpinExtEdit19->text(), EditText(kRatio, 0.5));
  QVERIFY(RodRowEnabled());

  // Disabled by hand once more, so the check after the second click shows only that switching off
  // does not enable the row.
  DisableRodRow();
  Gidro_Form->CheckBox1->click();
  QCOMPARE(int(ImageByte(RodCompensationAddr)), 0);
  QVERIFY(!Gidro_Form->SpinExtEdit19->isEnabled());
  QCOMPARE(Gidro_Form->SpinExtEdit19->text(), EditText(kRatio, 0));
  QVERIFY(!RodRowEnabled());
  // Switching off keeps the stored ratio.
  QVERIFY(StoredNear(RodPistonRatioAddr, 0.5));
}

void GidroTest::ratioIsStoredWithinItsBounds() {
  SetFlag(RodCompensationAddr, 255);
  Open();
  TypeInto(Gidro_Form->SpinExtEdit19, QStringLiteral("0.75"));
  QVERIFY(StoredNear(RodPistonRatioAddr, 0.75));
  // A value above the upper bound is not refused but brought down: 2 is stored as 1, and the edit
  // shows 1 as well.
  TypeInto(Gidro_Form->SpinExtEdit19, QStringLiteral("2"));
  QVERIFY(StoredNear(RodPistonRatioAddr, 1));
  QCOMPARE(Gidro_Form->SpinExtEdit19->text(), EditText(kRatio, 1));
}

K7_UI_TEST_MAIN(GidroTest)
#include "GidroTest.moc"
