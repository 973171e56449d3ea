// The calibration check: the live rows against the simulated recorder's
// converter codes, the wind row's scale and its floor at 0, "Загрузка", and
// what closing does to the displays and the main window.
#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include "AddressMap.h"
#include "ExtText.h"
#include "MaxVesView_.h"
#include "ProgramFixture.h"
#include "SettingsImage.h"
#include "Test_.h"
#include "UiTestMain.h"
#include "Unit1.h"
#include "WidgetActions.h"
#include "Windows.h"

namespace {

constexpr int kTimeoutMs = 10000;
constexpr uint16_t kReferenceCode = 4000;  // with 5 V: 1.25 mV a code

// An image in which the load sensor's voltage is the weight in tonnes, the
// boom is fixed and every reach lies below the first reach point, so the
// rated capacity is that point's `capacity`.
void PlainCrane(Extended capacity) {
  SettingsImage.fill(0);
  SetValue(ReferenceVoltageAddr, 5);
  SetValue(LoadNormalisationAddr, 1);
  SetValue(WeightMultiplierAddr, 1);
  SetValue(CapacityRecordAddr(0, CapacityRecord::Reach[0]), 1000);
  SetValue(CapacityRecordAddr(0, CapacityRecord::Capacity[0]), capacity);
}

uint16_t CodeOfVolts(double volts) { return static_cast<uint16_t>(volts * kReferenceCode / 5 + 0.5); }

// What a display shows for a rendered number.
QString Shown(const char* rendered) { return QStringLiteral("  ") + QString::fromUtf8(rendered) + ' '; }

void OpenCheck() { ClickButton(Form1->Button12); }

}  // namespace

class CheckTest : public QObject {
  Q_OBJECT

 private slots:
  void liveRowsFollowTheRecorder();
  void windRowShowsMetresPerSecondNeverBelowZero_data();
  void windRowShowsMetresPerSecondNeverBelowZero();
  void loadButtonShowsOneLoadChartBesideTheDialog();
  void closingStopsTheRowsAndEnablesCalibration();
};

void CheckTest::liveRowsFollowTheRecorder() {
  ProgramFixture f({PortKind::Recorder}, StillCrane());
  f.Connect();
  PlainCrane(8);
  f.Sim().SetConverterCode(0, kReferenceCode);
  f.Sim().SetConverterCode(1, CodeOfVolts(6.3));  // 6.3 t
  f.StartLiveTimer();
  OpenCheck();
  QVERIFY(Test_Form->isVisible());
  QCOMPARE(Test_Form->windowTitle(), QStringLiteral("  Проверка юстировки"));

  QTRY_COMPARE_WITH_TIMEOUT(Test_Form->ExtText4->text(), Shown("6.30 T"), kTimeoutMs);
  QTRY_COMPARE_WITH_TIMEOUT(Test_Form->ExtText6->text(), Shown("79 %"), kTimeoutMs);  // 78.75 %
  QCOMPARE(Test_Form->ExtText5->text(), Shown("8.00 T"));
  QCOMPARE(Test_Form->ExtText3->text(), Shown("0.00 м"));

  // A heavier load shows at the next polls, without reopening.
  f.Sim().SetConverterCode(1, CodeOfVolts(8.4));
  QTRY_COMPARE_WITH_TIMEOUT(Test_Form->ExtText6->text(), Shown("105 %"), kTimeoutMs);
  QCOMPARE(Test_Form->ExtText4->QueryInterval(), 300);
}

void CheckTest::windRowShowsMetresPerSecondNeverBelowZero_data() {
  QTest::addColumn<QList<double>>("pointVolts");
  QTest::addColumn<double>("volts");    // the wind sensor's voltage now
  QTest::addColumn<int>("windSensor");  // settings byte 2941
  QTest::addColumn<QString>("shown");
  const QList<double> line = {0.5, 1.5, 2.5};  // 0, 10 and 20 m/s, stored as 0, 50, 100
  QTest::newRow("on the line") << line << 1.3 << 255 << Shown("8 м/с");
  QTest::newRow("no wind sensor fitted") << line << 2.0 << 0 << Shown("15 м/с");
  QTest::newRow("below the first point: negative") << line << 0.2 << 255 << Shown("0 м/с");
  QTest::newRow("three equal voltages") << QList<double>{1.5, 1.5, 1.5} << 1.5 << 255 << Shown("0 м/с");
}

void CheckTest::windRowShowsMetresPerSecondNeverBelowZero() {
  QFETCH(QList<double>, pointVolts);
  QFETCH(double, volts);
  QFETCH(int, windSensor);
  QFETCH(QString, shown);
  ProgramFixture f({PortKind::Recorder}, StillCrane());
  f.Connect();
  PlainCrane(8);
  SetFlag(WindSensorAddr, static_cast<uint8_t>(windSensor));
  for (int n = 0; n < 3; ++n) {
    SetValue(WindPointVoltsAddr[std::size_t(n)], pointVolts[n]);
    SetValue(WindPointSpeedAddr[std::size_t(n)], 50 * n);
  }
  f.Sim().SetConverterCode(0, kReferenceCode);
  f.Sim().SetConverterCode(4, CodeOfVolts(volts));
  f.StartLiveTimer();
  OpenCheck();

  QTRY_COMPARE_WITH_TIMEOUT(Test_Form->ExtText1->text(), shown, kTimeoutMs);
}

void CheckTest::loadButtonShowsOneLoadChartBesideTheDialog() {
  ProgramFixture f({PortKind::Recorder}, StillCrane());
  f.Connect();
  f.StartLiveTimer();
  OpenCheck();

  ClickButton(Test_Form->Button2);
  QCOMPARE(Test_Form->pos(), QPoint(30, 20));
  QVERIFY(MaxVesView_Form->isVisible());
  QTRY_VERIFY_WITH_TIMEOUT(MaxVesView_Form->ChartMode != -1, kTimeoutMs);  // the chart follows the live values

  // A second press moves the dialog again and only brings the same chart forward.
  Test_Form->move(200, 200);
  const QPoint chartPlace(300, 100);
  MaxVesView_Form->move(chartPlace);
  const int mode = MaxVesView_Form->ChartMode;
  ClickButton(Test_Form->Button2);
  QCOMPARE(Test_Form->pos(), QPoint(30, 20));
  QCOMPARE(MaxVesView_Form->pos(), chartPlace);  // not shown anew, so not centred again
  QCOMPARE(MaxVesView_Form->ChartMode, mode);
  int charts = 0;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && qobject_cast<TMaxVesView_Form*>(window)) ++charts;
  QCOMPARE(charts, 1);

  // The chart stays when the check closes.
  ClickButton(Test_Form->Button1);
  QVERIFY(MaxVesView_Form->isVisible());
}

void CheckTest::closingStopsTheRowsAndEnablesCalibration() {
  ProgramFixture f({PortKind::Recorder}, StillCrane());
  f.Connect();
  PlainCrane(8);
  f.Sim().SetConverterCode(0, kReferenceCode);
  f.Sim().SetConverterCode(1, CodeOfVolts(2));
  f.StartLiveTimer();
  OpenCheck();
  QTRY_COMPARE_WITH_TIMEOUT(Test_Form->ExtText4->text(), Shown("2.00 T"), kTimeoutMs);
  Form1->GroupBox3->setEnabled(false);  // as the recording check leaves it
  const std::vector<uint8_t> image(SettingsImage.begin(), SettingsImage.end());

  ClickButton(Test_Form->Button1);

  QVERIFY(!Test_Form->isVisible());
  QVERIFY(Form1->GroupBox3->isEnabled());
  for (TExtText* display :
       {Test_Form->ExtText1, Test_Form->ExtText3, Test_Form->ExtText4, Test_Form->ExtText5, Test_Form->ExtText6}) {
    QVERIFY(!display->isEnabled());
    QCOMPARE(display->Value(), Extended(0));
  }
  QCOMPARE(Test_Form->ExtText4->text(), Shown("0.00 T"));
  QVERIFY(std::equal(image.begin(), image.end(), SettingsImage.begin()));  // the check changes no settings

  // Esc closes the same way.
  OpenCheck();
  QTRY_COMPARE_WITH_TIMEOUT(Test_Form->ExtText4->text(), Shown("2.00 T"), kTimeoutMs);
  Form1->GroupBox3->setEnabled(false);
  QTest::keyClick(Test_Form, Qt::Key_Escape);
  QVERIFY(!Test_Form->isVisible());
  QVERIFY(Form1->GroupBox3->isEnabled());
  QVERIFY(!Test_Form->ExtText4->isEnabled());
}

K7_UI_TEST_MAIN(CheckTest)
#include "CheckTest.moc"
