// The sensors dialog driven from the main window's "Датчики" with the live
// timer running on the simulated recorder: the discrete channel indicators,
// the rows greyed out by the crane's configuration (and what that leaves
// stored), the load row and the weighing method, the averaging count sent to
// the recorder at once, the tolerance fields, and the rod-pressure row kept
// in step by the hydraulic cylinder dialog.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "AddressMap.h"
#include "CalibrationSupport.h"
#include "CommandCodes.h"
#include "ConnectedProgram.h"
#include "ExtEdit.h"
#include "ExtText.h"
#include "Gidro_.h"
#include "Pribor_Fun.h"
#include "ProgramFixture.h"
#include "Sensor_.h"
#include "SettingsImage.h"
#include "UiTestMain.h"
#include "Unit1.h"
#include "WidgetActions.h"
#include "Windows.h"

namespace {

// The voltage mask shared by displays and edit fields. Expected texts are built from it with the
// program's own formatting, so padding and decimal sign agree.
const char* const kVolts = "#####0.00 V";
constexpr int kWait = 10000;

// Joins the indicators with channel 1 leftmost, so one comparison covers all channels and a
// failure shows which one differs.
QString IndicatorTexts() {
  QString texts;
  for (int k = 1; k <= DiscreteChannelCount; ++k) texts += Sens_Form->Indicator(k)->text();
  return texts;
}

// A greyed row is disabled throughout, shows 0 V and has 0.000001 as its minimum's text; that text
// is a placeholder and not the stored tolerance. This is stricter than the opposite of RowActive:
// a row that is only partly disabled fails both.
bool RowGreyedOut(TExtText* display, QLabel* caption, TSpinExtEdit* minimum, TSpinExtEdit* maximum) {
  return !display->isEnabled() && display->text() == DisplayText(kVolts, 0) && !caption->isEnabled() &&
         !minimum->isEnabled() && !maximum->isEnabled() && minimum->text() == EditText(kVolts, 0.000001L);
}

// Checks only that the four widgets are enabled; the voltage shown has to be waited for
// separately.
bool RowActive(TExtText* display, QLabel* caption, TSpinExtEdit* minimum, TSpinExtEdit* maximum) {
  return display->isEnabled() && caption->isEnabled() && minimum->isEnabled() && maximum->isEnabled();
}

}  // namespace

// One connection serves the whole class, so the tests share the settings image, the simulator and
// the forms. Each test sets the bytes it depends on, and cleanup() puts the image back for the
// next.
class SensorTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();

  void indicatorsShowTheDiscreteChannels_data();
  void indicatorsShowTheDiscreteChannels();
  void lengthRowOfAFixedBoomKeepsItsTolerances();
  void rowGreysOutWhileShownWhenItsConditionGoes();
  void loadRowFollowsTheWeighingMethod_data();
  void loadRowFollowsTheWeighingMethod();
  void averagingShowsErasedAsFive_data();
  void averagingShowsErasedAsFive();
  void averagingGoesToTheRecorderAtOnceWithoutMarkingAChange();
  void eachToleranceEditStoresItsOwnField();
  void hydraulicDialogBringsBackTheRodRow();

 private:
  void Open();

  ConnectedProgram f_;
};

void SensorTest::initTestCase() { f_.Connect(ConnectedProgram::Live::StillCrane); }

void SensorTest::cleanupTestCase() { f_.Disconnect(); }

// The connected program outlives each test, so messages and questions left by the previous one are
// dropped here.
void SensorTest::init() {
  f_->ui.messages.clear();
  f_->ui.questions.clear();
}

// Runs after a failed test too. The dialogs are closed before the image is restored, because an
// open sensors dialog follows changes of the image.
void SensorTest::cleanup() {
  f_->ui.ExpectScriptUsed();
  Sens_Form->close();
  Gidro_Form->close();
  f_.RestoreImage();
}

// A failing QVERIFY returns from this helper only; the calling test is marked as failed but
// carries on.
void SensorTest::Open() {
  Form1->Button2->click();
  QVERIFY(Sens_Form->isVisible());
}

// Channel k is bit k of the status byte; a set bit shows "o", a clear one "1". 0x82 has bits 1 and
// 7, hence "o11111o", and 254 has all bits but 0.
void SensorTest::indicatorsShowTheDiscreteChannels_data() {
  QTest::addColumn<int>("flags");
  QTest::addColumn<QString>("shown");  // channels 1 .. 7
  QTest::newRow("all clear") << 0 << "1111111";
  QTest::newRow("all set") << 254 << "ooooooo";
  QTest::newRow("bit 0 is no channel") << 1 << "1111111";
  QTest::newRow("channels 1 and 7") << 0x82 << "o11111o";
}

void SensorTest::indicatorsShowTheDiscreteChannels() {
  QFETCH(int, flags);
  QFETCH(QString, shown);
  f_->Sim().SetStatusByte(static_cast<uint8_t>(flags));
  Open();
  QTRY_COMPARE_WITH_TIMEOUT(IndicatorTexts(), shown, kWait);
  // Ends the fixed status byte, so later tests get the simulator's own again.
  f_->Sim().ReleaseStatusByte();
}

// A fixed boom has no length to measure, so its row is greyed out. The test makes sure that the
// placeholder texts in the greyed fields do not overwrite the stored tolerances 1.5 and 4.5.
void SensorTest::lengthRowOfAFixedBoomKeepsItsTolerances() {
  SetImageByte(TelescopicBoomAddr, 0);
  SetValue(LengthToleranceMinAddr, 1.5L);
  SetValue(LengthToleranceMaxAddr, 4.5L);
  // With 2 V on the sensor, a display that went on polling would show 2.00 V and no longer pass as
  // greyed out.
  SetSensorVolts(*f_, LengthChannel, 2.0);
  // SetValue above marks a change, so the flags are reset after it and the snapshot is taken last.
  // Whatever differs at the end comes from the dialog.
  SettingsDirty = SettingsChanged = false;
  const auto before = SettingsImage;
  Open();
  QVERIFY(RowGreyedOut(Sens_Form->ExtText2, Sens_Form->Label3, Sens_Form->SpinExtEdit4, Sens_Form->SpinExtEdit5));
  // Still greyed after some polling: a greyed display does not poll.
  QTest::qWait(600);
  QVERIFY(RowGreyedOut(Sens_Form->ExtText2, Sens_Form->Label3, Sens_Form->SpinExtEdit4, Sens_Form->SpinExtEdit5));
  ClickButton(Sens_Form->Button1);
  QVERIFY(!Sens_Form->isVisible());
  QCOMPARE(SettingsImage, before);
  QVERIFY(!SettingsDirty && !SettingsChanged);
}

void SensorTest::rowGreysOutWhileShownWhenItsConditionGoes() {
  SetImageByte(WindSensorAddr, FlagOn);
  SetSensorVolts(*f_, WindChannel, 1.75);
  Open();
  // The row must first be seen working with a real voltage, so that the greying that follows is
  // the effect of the changed byte.
  QTRY_COMPARE_WITH_TIMEOUT(Sens_Form->ExtText4->text(), DisplayText(kVolts, 1.75L), kWait);
  QVERIFY(RowActive(Sens_Form->ExtText4, Sens_Form->Label5, Sens_Form->SpinExtEdit8, Sens_Form->SpinExtEdit9));
  SetImageByte(WindSensorAddr, 0);  // as a settings load would
  QTRY_VERIFY_WITH_TIMEOUT(
      RowGreyedOut(Sens_Form->ExtText4, Sens_Form->Label5, Sens_Form->SpinExtEdit8, Sens_Form->SpinExtEdit9), kWait);
}

// The rod row needs both a nonzero method byte and the compensation switched on. Method 1 counts
// as the cylinder just as 255 does.
void SensorTest::loadRowFollowsTheWeighingMethod_data() {
  QTest::addColumn<int>("method");        // byte 2943
  QTest::addColumn<int>("compensation");  // byte 2940
  QTest::addColumn<QString>("caption");
  QTest::addColumn<bool>("rodRowActive");
  QTest::newRow("rope force, compensation on") << 0 << 255 << "Усилие в канате:" << false;
  QTest::newRow("cylinder, compensation on") << 255 << 255 << "Давление в гидроцилиндре:" << true;
  QTest::newRow("cylinder, compensation off") << 1 << 0 << "Давление в гидроцилиндре:" << false;
}

void SensorTest::loadRowFollowsTheWeighingMethod() {
  QFETCH(int, method);
  QFETCH(int, compensation);
  QFETCH(QString, caption);
  QFETCH(bool, rodRowActive);
  // Both methods, one after the other, so that each showing checks the other button.
  for (int previous : {method ? 0 : 255, method}) {
    SetImageByte(WeighingMethodAddr, static_cast<uint8_t>(previous));
    SetImageByte(RodCompensationAddr, static_cast<uint8_t>(compensation));
    SettingsDirty = SettingsChanged = false;
    Open();
    Sens_Form->close();
  }
  Open();
  SetSensorVolts(*f_, LoadChannel, 0.8);
  QCOMPARE(Sens_Form->Label1->text(), caption);
  // RadioButton1 stands for the cylinder method, and the main window's button for the hydraulic
  // dialog is enabled only with it.
  QCOMPARE(Sens_Form->RadioButton1->isChecked(), method != 0);
  QCOMPARE(Form1->Button3->isEnabled(), method != 0);
  QCOMPARE(RowGreyedOut(Sens_Form->ExtText5, Sens_Form->Label6, Sens_Form->SpinExtEdit10, Sens_Form->SpinExtEdit11),
           !rodRowActive);
  if (rodRowActive)
    QVERIFY(RowActive(Sens_Form->ExtText5, Sens_Form->Label6, Sens_Form->SpinExtEdit10, Sens_Form->SpinExtEdit11));
  // The load row shows the sensor's own voltage, whatever the method.
  QTRY_COMPARE_WITH_TIMEOUT(Sens_Form->ExtText1->text(), DisplayText(kVolts, 0.8L), kWait);
  // Checking the method's button at showing writes nothing.
  QCOMPARE(int(ImageByte(WeighingMethodAddr)), method);
  QVERIFY(!SettingsDirty && !SettingsChanged);
}

// Values up to 100 are shown as stored, 0 included; 101 and the erased 255 are shown as 5.
void SensorTest::averagingShowsErasedAsFive_data() {
  QTest::addColumn<int>("stored");
  QTest::addColumn<QString>("shown");
  QTest::newRow("erased") << 255 << " 5";
  QTest::newRow("above 100") << 101 << " 5";
  QTest::newRow("100") << 100 << " 100";
  QTest::newRow("zero") << 0 << " 0";
}

void SensorTest::averagingShowsErasedAsFive() {
  QFETCH(int, stored);
  QFETCH(QString, shown);
  SetImageByte(AveragingAddr, static_cast<uint8_t>(stored));
  Open();
  QCOMPARE(Sens_Form->SpinExtEdit12->text(), shown);
  // The 5 is for display only: the image keeps the stored byte.
  QCOMPARE(int(ImageByte(AveragingAddr)), stored);
}

void SensorTest::averagingGoesToTheRecorderAtOnceWithoutMarkingAChange() {
  SetImageByte(AveragingAddr, 4);
  SettingsDirty = SettingsChanged = false;
  Open();
  f_->Sim().ClearReceived();
  // The fraction is cut off, not rounded: 7.9 is stored as 7.
  TypeInto(Sens_Form->SpinExtEdit12, QStringLiteral("7.9"));
  QCOMPARE(int(ImageByte(AveragingAddr)), 7);
  QCOMPARE(int(f_->RecorderSettings()[AveragingAddr]), 7);
  // Exactly one write to this address, so the typing does not send intermediate values. The record
  // of received commands was cleared after opening for this count.
  QCOMPARE(f_->ReceivedCount(*ByteWriteCode(msSettings), AveragingAddr), 1);
  // The recorder already has the new value, so nothing is pending and no later question about
  // unsaved settings is due.
  QVERIFY(!SettingsDirty && !SettingsChanged);
}

void SensorTest::eachToleranceEditStoresItsOwnField() {
  // Switches on the options that the length, rod and wind rows depend on; a greyed row has
  // disabled fields that take no typing.
  for (int32_t addr : {TelescopicBoomAddr, RodCompensationAddr, WindSensorAddr, WeighingMethodAddr})
    SetImageByte(addr, FlagOn);
  Open();
  const std::pair<TSpinExtEdit*, int32_t> fields[] = {
      {Sens_Form->SpinExtEdit3, ReferenceVoltageAddr},   {Sens_Form->SpinExtEdit1, LoadToleranceMinAddr},
      {Sens_Form->SpinExtEdit2, LoadToleranceMaxAddr},   {Sens_Form->SpinExtEdit4, LengthToleranceMinAddr},
      {Sens_Form->SpinExtEdit5, LengthToleranceMaxAddr}, {Sens_Form->SpinExtEdit6, AngleToleranceMinAddr},
      {Sens_Form->SpinExtEdit7, AngleToleranceMaxAddr},  {Sens_Form->SpinExtEdit8, WindToleranceMinAddr},
      {Sens_Form->SpinExtEdit9, WindToleranceMaxAddr},   {Sens_Form->SpinExtEdit10, RodToleranceMinAddr},
      {Sens_Form->SpinExtEdit11, RodToleranceMaxAddr}};
  int n = 0;
  for (const auto& [edit, addr] : fields) {
    // Each field gets its own value, from 1.25 in steps of 0.5 up to 6.25 for the eleventh, so an
    // edit wired to another field's address is found out.
    const Extended value = 1.25L + 0.5L * n++;
    TypeInto(edit, QString::number(static_cast<double>(value)));
    QVERIFY2(StoredNear(addr, value), qPrintable(QString::number(addr)));
  }
  // Bounds hold: a tolerance above 20 V is stored as 20 V.
  TypeInto(Sens_Form->SpinExtEdit11, QStringLiteral("25"));
  QVERIFY(StoredNear(RodToleranceMaxAddr, 20));
}

// The sensors dialog stays open while the hydraulic dialog changes the compensation byte, and its
// rod row has to follow.
void SensorTest::hydraulicDialogBringsBackTheRodRow() {
  SetImageByte(WeighingMethodAddr, FlagOn);
  SetImageByte(RodCompensationAddr, 0);
  // This tolerance is hidden while the row is greyed out and must reappear from the image once the
  // row is active again.
  SetValue(RodToleranceMinAddr, 0.75L);
  SetSensorVolts(*f_, RodChannel, 1.5);
  Open();
  QVERIFY(RowGreyedOut(Sens_Form->ExtText5, Sens_Form->Label6, Sens_Form->SpinExtEdit10, Sens_Form->SpinExtEdit11));
  // The compensation is switched on in the hydraulic cylinder dialog.
  Form1->Button3->click();
  QVERIFY(Gidro_Form->isVisible());
  QTest::mouseClick(Gidro_Form->CheckBox1, Qt::LeftButton);
  QCOMPARE(int(ImageByte(RodCompensationAddr)), 255);
  // Checked without waiting: the row comes back with the click itself. Only the voltage below
  // depends on the next poll.
  QVERIFY(RowActive(Sens_Form->ExtText5, Sens_Form->Label6, Sens_Form->SpinExtEdit10, Sens_Form->SpinExtEdit11));
  QCOMPARE(Sens_Form->SpinExtEdit10->text(), EditText(kVolts, 0.75L));
  QTRY_COMPARE_WITH_TIMEOUT(Sens_Form->ExtText5->text(), DisplayText(kVolts, 1.5L), kWait);
}

K7_UI_TEST_MAIN(SensorTest)
#include "SensorTest.moc"
