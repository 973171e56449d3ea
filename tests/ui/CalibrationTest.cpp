// The three sensor calibration dialogs (reach, boom angle, wind) driven as a
// technician does: opened from the main window, the live sensor voltage set
// on the simulated recorder, a point taken with "ЗАПИСАТЬ !" and the
// question answered, then the settings image, the flags and the colours
// checked; and the closing check on every way of closing.
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <memory>

#include "AddressMap.h"
#include "CalibrationSupport.h"
#include "ConnectedProgram.h"
#include "DialogWindow.h"
#include "ExtEdit.h"
#include "ExtText.h"
#include "Just_Azimut_.h"
#include "Just_Dlina_.h"
#include "Just_Ugol_.h"
#include "ProgramFixture.h"
#include "SettingsImage.h"
#include "UiTestMain.h"
#include "Unit1.h"
#include "WidgetActions.h"
#include "Windows.h"

namespace {

// The values index kQuestions, kChannels and kPointVoltsAddr, so a new dialog or another order has
// to be carried through all three arrays. The enum is unscoped so that a value passes as a plain
// int, the type of the tests' "dialog" column.
enum Dialog : int { Reach = 0, Angle = 1, Wind = 2 };

// Two decimals: Open compares rendered text, so two voltages that round to the same hundredth look
// alike to the tests.
const char* const kVolts = "#####0.00 V";
const char* const kSpeed = "#0.0 м/с";
const std::string kInconsistent = "Юстировка выполнена неправильно ! Повторите !";
const std::array<std::string, 3> kQuestions = {"Вы уверены в правильности длины стрелы ?",
                                               "Вы уверены в правильности угла стрелы ?",
                                               "Вы уверены в правильности азимута ?"};
const std::array<int, 3> kChannels = {LengthChannel, AngleChannel, WindChannel};
// Address of each dialog's first point voltage, in the order of Dialog; PointVoltsAddr derives the
// other two from it.
const std::array<int32_t, 3> kPointVoltsAddr = {LengthVoltsAddr, AngleVoltsAddr, WindPointsAddr};

// The common base type lets one test body drive all three dialogs. Wind falls under default, which
// also takes in a number outside the enum.
TThreePointCalibrationForm* DialogOf(int dialog) {
  switch (dialog) {
    case Reach: return Just_Dlina_Form;
    case Angle: return Just_Ugol_Form;
    default: return Just_Azimut_Form;
  }
}

// The main window's button that opens the dialog ("Угол стрелы" is hidden:
// clicked as its handler would be run).
QPushButton* OpeningButton(int dialog) {
  switch (dialog) {
    case Reach: return Form1->Button4;
    case Angle: return Form1->Button5;
    default: return Form1->Button6;
  }
}

// Points count from 1 and lie 3 addresses apart, so point 3 is found at the first address plus 6.
int32_t PointVoltsAddr(int dialog, int point) { return kPointVoltsAddr[dialog] + 3 * (point - 1); }

// Puts the three voltages into the settings directly, without the dialog's question; the tests
// call it before Open, so that the dialog opens on these points.
void StorePointVolts(int dialog, Extended x1, Extended x2, Extended x3) {
  SetValue(PointVoltsAddr(dialog, 1), x1);
  SetValue(PointVoltsAddr(dialog, 2), x2);
  SetValue(PointVoltsAddr(dialog, 3), x3);
}

QPushButton* TakeButton(TThreePointCalibrationForm* form, int point) {
  return point == 1 ? form->Button1 : point == 2 ? form->Button2 : form->Button3;
}

}  // namespace

// All tests share one connected program and its three dialogs. What a test changes in the image,
// the colours or the dialogs' visibility would reach the next one, so init and cleanup bring these
// back around each test function and each data row.
class CalibrationTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();

  void openingPlacesTheDialogAndShowsItsPoints();
  void takingAPointStoresTheShownVoltage_data();
  void takingAPointStoresTheShownVoltage();
  void closingNeedsTheMiddleVoltageBetweenTheOthers_data();
  void closingNeedsTheMiddleVoltageBetweenTheOthers();
  void liveBoomLengthFollowsANewPoint();
  void windSpeedsAreEditedInMetresPerSecondAndStoredFiveFold();
  void windDisplayFollowsTheShownPointsAndNeverGoesBelowZero_data();
  void windDisplayFollowsTheShownPointsAndNeverGoesBelowZero();

 private:
  // Sets the sensor to `volts` (as read with the default supply), opens the
  // dialog from the main window and waits until it shows `shownVolts`.
  TThreePointCalibrationForm* Open(int dialog, double volts, double shownVolts);
  // For the default supply, where the voltage set on the sensor is also the one the dialog shows.
  TThreePointCalibrationForm* Open(int dialog, double volts) { return Open(dialog, volts, volts); }

  ConnectedProgram f_;
  // Background of an edit whose point has not been taken: the value expected for "unchanged" and
  // the one cleanup puts back.
  QColor editColour_;
};

// The colour is read before any test has taken a point. X1 of the reach dialog stands for the
// edits of all three dialogs.
void CalibrationTest::initTestCase() {
  f_.Connect(ConnectedProgram::Live::StillCrane);
  editColour_ = Just_Dlina_Form->X1->Color();
}

void CalibrationTest::cleanupTestCase() { f_.Disconnect(); }

// Empties the record of questions, messages and beeps, which the tests compare as a whole, and
// clears SettingsDirty so that a true value comes from the test's own steps.
void CalibrationTest::init() {
  f_->ui.answers.clear();
  f_->ui.questions.clear();
  f_->ui.messages.clear();
  f_->ui.beeps = 0;
  SettingsDirty = false;
}

void CalibrationTest::cleanup() {
  f_->ui.ExpectScriptUsed();
  for (int dialog : {Reach, Angle, Wind}) {
    TThreePointCalibrationForm* form = DialogOf(dialog);
    // hide() sends no close event, so the closing check is not run here. The rows that refuse to
    // close leave inconsistent points behind, and close() would bring up the message again.
    form->hide();
    // The dialogs live on between tests, and a point taken in one row would still be coloured in
    // the next.
    for (int point = 1; point <= 3; ++point) form->PointVolts(point)->SetColor(editColour_);
  }
  // The rows marked "as downloaded" rely on this: supply, point voltages and speeds set by one
  // test must not reach another.
  f_.RestoreImage();
}

// Sets the sensor first, then clicks the main window's button and waits up to 10 s until the
// dialog is visible and its live display reads the expected text. Callers check the result with
// QVERIFY, since a timeout gives nullptr.
TThreePointCalibrationForm* CalibrationTest::Open(int dialog, double volts, double shownVolts) {
  SetSensorVolts(*f_, kChannels[dialog], volts);
  OpeningButton(dialog)->click();
  TThreePointCalibrationForm* form = DialogOf(dialog);
  const QString shown = DisplayText(kVolts, shownVolts);
  const bool live =
      QTest::qWaitFor([form, shown] { return form->isVisible() && form->ExtText1->text() == shown; }, 10000);
  return live ? form : nullptr;
}

void CalibrationTest::openingPlacesTheDialogAndShowsItsPoints() {
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  for (int dialog : {Reach, Angle, Wind}) {
    TThreePointCalibrationForm* form = Open(dialog, 1.0);
    QVERIFY(form);
    // Centred by the rule on the outer size; before a window's first show its
    // frame is not known yet, so the main window may centre the client area.
    const QRect outer = form->frameGeometry();
    // 30 pixels come off the height before halving, which puts the dialog 15 above the true
    // middle: a window 400 high on a screen 1080 high belongs at y = 325.
    const QPoint expected((screen.width() - outer.width()) / 2, (screen.height() - outer.height() - 30) / 2);
    // The width of the left border and the height of the title bar, the most by which the place
    // may differ.
    const QPoint frame = form->geometry().topLeft() - outer.topLeft();
    const QPoint offset = outer.topLeft() - expected;
    // Centring by the client area puts the window a little too far right and down, never left or
    // up, so the offset may run from 0 to the frame's size. Without a frame both limits are 0 and
    // the place must match exactly.
    QVERIFY2(offset.x() >= 0 && offset.x() <= frame.x() && offset.y() >= 0 && offset.y() <= frame.y(),
             qPrintable(QStringLiteral("dialog %1 at %2,%3").arg(dialog).arg(outer.x()).arg(outer.y())));
    // Button4 is the closing button, so a stray Enter or Space after opening does not record a
    // point.
    QCOMPARE(form->focusWidget(), form->Button4);
  }
  // The Y points of the crane geometry, as the dialogs render them.
  QCOMPARE(Just_Dlina_Form->Y3->text(), DisplayText("#####0.00 m", GetValue(BoomLengthPointAddr[2])));
  QCOMPARE(Just_Ugol_Form->Y2->text(), DisplayText("##0.0°", GetValue(BoomAnglePointAddr[1])));
  // The image holds five times the speed in m/s, hence the division; a stored 50 reads 10.0.
  QCOMPARE(Just_Azimut_Form->y2->text(), EditText(kSpeed, GetValue(WindPointSpeedAddr[1]) / 5));
}

void CalibrationTest::takingAPointStoresTheShownVoltage_data() {
  QTest::addColumn<int>("dialog");
  QTest::addColumn<int>("point");
  QTest::addColumn<double>("volts");
  QTest::addColumn<double>("supplyVolts");   // 0: as downloaded (5 V)
  QTest::addColumn<double>("storedBefore");  // < 0: as downloaded
  QTest::addColumn<bool>("answerYes");
  QTest::addColumn<double>("storedAfter");
  QTest::addColumn<bool>("stores");
  QTest::addColumn<QColor>("colour");  // invalid: unchanged
  // A default QColor is invalid, which the test reads as "the edit keeps its colour".
  const QColor unchanged;

  QTest::newRow("reach, Yes") << int(Reach) << 2 << 1.5 << 0.0 << -1.0 << true << 1.5 << true << ChangedColor;
  QTest::newRow("angle, Yes") << int(Angle) << 1 << 0.75 << 0.0 << -1.0 << true << 0.75 << true << ChangedColor;
  // An accepted point turns TakenColor in the wind dialog, but ChangedColor in the other two.
  QTest::newRow("wind, Yes") << int(Wind) << 3 << 2.25 << 0.0 << -1.0 << true << 2.25 << true << TakenColor;
  QTest::newRow("reach, No keeps the point")
      << int(Reach) << 1 << 1.5 << 0.0 << 1.0 << false << 1.0 << false << unchanged;
  QTest::newRow("wind, No keeps the point")
      << int(Wind) << 2 << 1.2 << 0.0 << 1.5 << false << 1.5 << false << unchanged;
  // The question is still asked and answered with Yes, but the stored 4.0 equals the shown one, so
  // neither the image nor SettingsDirty nor the colour changes.
  QTest::newRow("reach, same shown voltage stores nothing")
      << int(Reach) << 3 << 4.0 << 0.0 << 4.0 << true << 4.0 << false << unchanged;
  // Unlike the reach dialog, the wind dialog colours the edit on Yes even when the voltage is the
  // same.
  QTest::newRow("wind, same shown voltage stores nothing but turns aqua")
      << int(Wind) << 1 << 0.5 << 0.0 << 0.5 << true << 0.5 << false << TakenColor;
  // The display shows the full 25 V; the limit acts on the stored value alone.
  QTest::newRow("reach, above 20 V stores 20")
      << int(Reach) << 3 << 25.0 << 0.0 << -1.0 << true << 20.0 << true << ChangedColor;
  QTest::newRow("wind, above 20 V stores 20")
      << int(Wind) << 3 << 30.0 << 0.0 << -1.0 << true << 20.0 << true << TakenColor;
  // One code is 0.05 V with a 200 V supply, so 60000 codes read 3000 V.
  QTest::newRow("angle, above 1000 V stores 1000")
      << int(Angle) << 3 << 3000.0 << 200.0 << -1.0 << true << 1000.0 << true << ChangedColor;
}

void CalibrationTest::takingAPointStoresTheShownVoltage() {
  QFETCH(int, dialog);
  QFETCH(int, point);
  QFETCH(double, volts);
  QFETCH(double, supplyVolts);
  QFETCH(double, storedBefore);
  QFETCH(bool, answerYes);
  QFETCH(double, storedAfter);
  QFETCH(bool, stores);
  QFETCH(QColor, colour);

  const int32_t addr = PointVoltsAddr(dialog, point);
  // Must come before Open, because the supply decides how many volts the dialog shows for a
  // converter code.
  if (supplyVolts > 0) SetValue(ReferenceVoltageAddr, supplyVolts);
  if (storedBefore >= 0) SetValue(addr, storedBefore);
  SettingsDirty = false;
  // Taken after the preparations, so a difference found later comes from the dialog.
  const auto before = SettingsImage;

  // With a supply of s volts, one code is s/4000 V.
  const double scale = supplyVolts > 0 ? supplyVolts / 5.0 : 1.0;
  // SetSensorVolts counts in volts of the default supply. With 200 V the scale is 40, so 3000 V is
  // set as 75 V, which is 60000 codes of 1.25 mV, and the dialog shows 3000 again.
  TThreePointCalibrationForm* form = Open(dialog, volts / scale, volts);
  QVERIFY(form);

  // Queued before the click, as the question comes up while the click is being handled.
  f_->ui.answers.push_back(answerYes ? Answer::Yes : Answer::No);
  ClickButton(TakeButton(form, point));

  // Exactly one question in each row, also where nothing is stored in the end.
  QCOMPARE(f_->ui.questions, std::vector<std::string>{kQuestions[dialog]});
  QVERIFY2(StoredNear(addr, storedAfter), qPrintable(QString::number(double(GetValue(addr)))));
  QCOMPARE(SettingsDirty, stores);
  // Comparing the whole image also catches a write to some other address.
  if (!stores) QVERIFY(SettingsImage == before);
  QCOMPARE(form->PointVolts(point)->Color(), colour.isValid() ? colour : editColour_);
  // The edit shows what is stored, not what was measured: 20.00 after a point taken at 25 V.
  QCOMPARE(form->PointVolts(point)->text(), EditText(kVolts, storedAfter));
}

void CalibrationTest::closingNeedsTheMiddleVoltageBetweenTheOthers_data() {
  QTest::addColumn<int>("dialog");
  QTest::addColumn<double>("x1");
  QTest::addColumn<double>("x2");
  QTest::addColumn<double>("x3");
  QTest::addColumn<QString>("way");
  QTest::addColumn<bool>("closes");

  // The "way" strings select the branch in the test; a misspelt one would end in the last branch,
  // the one for "all".
  QTest::newRow("rising, ЗАКРЫТЬ") << int(Reach) << 1.0 << 2.0 << 3.0 << "button" << true;
  QTest::newRow("falling, title bar") << int(Angle) << 3.0 << 2.0 << 1.0 << "title bar" << true;
  QTest::newRow("falling, Esc") << int(Wind) << 3.0 << 2.0 << 1.0 << "Esc" << true;
  QTest::newRow("rising, settings dialogs closed") << int(Reach) << 1.0 << 2.0 << 3.0 << "all" << true;
  // Equality is refused too: the middle voltage must lie strictly between the others, whether they
  // rise or fall.
  QTest::newRow("X2 equal to X1, ЗАКРЫТЬ") << int(Reach) << 1.0 << 1.0 << 3.0 << "button" << false;
  QTest::newRow("X2 equal to X3, title bar") << int(Wind) << 1.0 << 3.0 << 3.0 << "title bar" << false;
  QTest::newRow("X2 above both, Esc") << int(Angle) << 1.0 << 4.0 << 3.0 << "Esc" << false;
  QTest::newRow("X2 below both, settings dialogs closed") << int(Reach) << 3.0 << 0.5 << 1.0 << "all" << false;
  QTest::newRow("X2 above both, falling, ЗАКРЫТЬ") << int(Wind) << 3.0 << 3.5 << 1.0 << "button" << false;
}

void CalibrationTest::closingNeedsTheMiddleVoltageBetweenTheOthers() {
  QFETCH(int, dialog);
  QFETCH(double, x1);
  QFETCH(double, x2);
  QFETCH(double, x3);
  QFETCH(QString, way);
  QFETCH(bool, closes);

  StorePointVolts(dialog, x1, x2, x3);
  // A live voltage other than 0, so that the 0 expected after closing cannot be a leftover.
  TThreePointCalibrationForm* form = Open(dialog, 1.25);
  QVERIFY(form);

  // Announced before the attempt, since the message appears during it.
  if (!closes) f_->ui.expectedMessages = {kInconsistent};
  if (way == QLatin1String("button")) ClickButton(form->Button4);
  else if (way == QLatin1String("title bar")) form->close();
  else if (way == QLatin1String("Esc")) QTest::keyClick(form, Qt::Key_Escape);
  else CloseSettingsDialogs();

  // A refused close leaves the dialog open, whichever way was used.
  QCOMPARE(form->isVisible(), !closes);
  if (closes) {
    QVERIFY(f_->ui.messages.empty());
    QCOMPARE(f_->ui.beeps, 0);
    // The live display stops and shows 0.
    QVERIFY(!form->ExtText1->isEnabled());
    QCOMPARE(form->ExtText1->text(), DisplayText(kVolts, 0));
  } else {
    // One attempt gives one message and one beep, not a repeated warning.
    QCOMPARE(f_->ui.messages, std::vector<std::string>{kInconsistent});
    QCOMPARE(f_->ui.beeps, 1);
    QVERIFY(form->ExtText1->isEnabled());
    // The points stay as they were.
    QVERIFY(StoredNear(PointVoltsAddr(dialog, 2), x2));
  }
}

// Shows that a newly taken point enters the live calculation at once, with the dialog still open
// and the sensor unchanged.
void CalibrationTest::liveBoomLengthFollowsANewPoint() {
  // Boom lengths 20, 30, 40 m at 1, 2, 3 V: a straight line, 35 m at 2.5 V.
  for (int n = 0; n < 3; ++n) SetValue(BoomLengthPointAddr[static_cast<std::size_t>(n)], 20 + 10 * n);
  StorePointVolts(Reach, 1.0, 2.0, 3.0);
  const char* metres = "#####0.00 m";
  TThreePointCalibrationForm* form = Open(Reach, 2.5);
  QVERIFY(form);
  QTRY_COMPARE_WITH_TIMEOUT(form->Y->text(), DisplayText(metres, 35.0), 10000);

  // The boom now at its longest: 2.5 V becomes the point of 40 m.
  f_->ui.answers.push_back(Answer::Yes);
  // Button3 takes point 3, so the voltages become 1, 2 and 2.5 V while the lengths stay 20, 30 and
  // 40 m; the same 2.5 V now reads 40 m instead of 35.
  ClickButton(form->Button3);
  QVERIFY(StoredNear(PointVoltsAddr(Reach, 3), 2.5));
  QTRY_COMPARE_WITH_TIMEOUT(form->Y->text(), DisplayText(metres, 40.0), 10000);
}

void CalibrationTest::windSpeedsAreEditedInMetresPerSecondAndStoredFiveFold() {
  SetValue(WindPointSpeedAddr[0], 50);
  SettingsDirty = false;
  // The speed edits y1 to y3 are reached through the concrete class. A null from Open stays null
  // through the cast, so the check below still works.
  auto* form = static_cast<TJust_Azimut_Form*>(Open(Wind, 1.0));
  QVERIFY(form);
  QCOMPARE(form->y1->text(), EditText(kSpeed, 10.0));

  TypeInto(form->y2, QStringLiteral("7.5"));
  // 7.5 m/s times 5.
  QVERIFY(StoredNear(WindPointSpeedAddr[1], 37.5));
  QVERIFY(SettingsDirty);
  QCOMPARE(form->y2->text(), EditText(kSpeed, 7.5));
  // Editing a speed leaves the colour alone; in these tests only a taken voltage changes it.
  QCOMPARE(form->y2->Color(), editColour_);

  // The speed edits stop at 10 m/s.
  TypeInto(form->y3, QStringLiteral("12"));
  // 12 is cut to 10 m/s, stored as 10 * 5 = 50.
  QVERIFY(StoredNear(WindPointSpeedAddr[2], 50));
}

void CalibrationTest::windDisplayFollowsTheShownPointsAndNeverGoesBelowZero_data() {
  QTest::addColumn<QList<double>>("speeds");  // m/s at 1, 2 and 3 V
  QTest::addColumn<double>("volts");
  QTest::addColumn<double>("shown");

  // 2 m/s per volt, with 0 m/s at 0 V.
  const QList<double> doubling = {2, 4, 6};
  QTest::newRow("0.5 V on a line through the origin") << doubling << 0.5 << 1.0;
  QTest::newRow("0 V on a line through the origin") << doubling << 0.0 << 0.0;
  QTest::newRow("2.5 V between the points") << doubling << 2.5 << 5.0;
  // The line is 2 * volts - 1, which gives -0.5 m/s at 0.25 V.
  QTest::newRow("a negative speed shows 0") << QList<double>{1, 3, 5} << 0.25 << 0.0;
}

void CalibrationTest::windDisplayFollowsTheShownPointsAndNeverGoesBelowZero() {
  QFETCH(QList<double>, speeds);
  QFETCH(double, volts);
  QFETCH(double, shown);

  StorePointVolts(Wind, 1.0, 2.0, 3.0);
  // The rows give m/s, the image takes five times as much: 2, 4, 6 become 10, 20, 30.
  for (int n = 0; n < 3; ++n) SetValue(WindPointSpeedAddr[static_cast<std::size_t>(n)], 5 * speeds[n]);
  TThreePointCalibrationForm* form = Open(Wind, volts);
  QVERIFY(form);
  // Polled, because the computed speed may follow the voltage that Open waited for with a delay.
  QTRY_COMPARE_WITH_TIMEOUT(form->Y->text(), DisplayText(kSpeed, shown), 10000);
}

K7_UI_TEST_MAIN(CalibrationTest)
#include "CalibrationTest.moc"
