// The load chart, opened with the calibration check's "Загрузка": the curve
// of the current mode and its axes, the redraw when the mode changes (also to
// a mode number beyond the table), the marker's colour and place against the
// chart's own plot area, and, last, the marker following the simulated
// crane as it lifts.
#include <QChart>
#include <QLineSeries>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QValueAxis>
#include <memory>

#include "AddressMap.h"
#include "CalibrationSupport.h"
#include "LiveValues.h"
#include "MaxVesView_.h"
#include "ProgramFixture.h"
#include "SettingsImage.h"
#include "Test_.h"
#include "UiTestMain.h"
#include "Unit1.h"
#include "WidgetActions.h"
#include "Windows.h"

namespace {

constexpr int kWait = 10000;

void StoreRecord(int record, std::array<Extended, 3> reach, std::array<Extended, 3> capacity) {
  for (std::size_t k = 0; k < 3; ++k) {
    SetValue(CapacityRecordAddr(record, CapacityRecord::Reach[k]), reach[k]);
    SetValue(CapacityRecordAddr(record, CapacityRecord::Capacity[k]), capacity[k]);
  }
}

void SetLive(int32_t mode, Extended weight, Extended reach, Extended percent) {
  LiveModeIndex = mode;
  LiveWeight = weight;
  LiveReach = reach;
  LiveLoadPercent = percent;
}

TMaxVesView_Form* Chart() { return MaxVesView_Form; }

bool ShowsMode(int32_t mode) { return Chart()->ChartMode == mode && Chart()->Series1->count() == 100; }

// Waits for two ticks, so that the marker shows the live values set before.
void WaitTwoTicks() { QTest::qWait(700); }

}  // namespace

class MaxVesViewTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();

  void curveSpansTheModesReaches();
  void curveIsRedrawnWhenTheModeChanges();
  void markerStandsOnTheZeroLineAtTheReach_data();
  void markerStandsOnTheZeroLineAtTheReach();
  void closingStopsTheChart();
  void markerFollowsTheCraneAsItLifts();

 private:
  void Open();

  std::unique_ptr<ProgramFixture> f_;
};

void MaxVesViewTest::initTestCase() {
  f_ = std::make_unique<ProgramFixture>();
  f_->Connect();  // the live timer stays off: the test sets the live values
}

void MaxVesViewTest::cleanupTestCase() { f_.reset(); }

void MaxVesViewTest::init() {
  SetImageByte(ModeCountAddr, 2);
  StoreRecord(0, {4, 12, 30}, {10, 6, 2});
  StoreRecord(1, {2, 10, 20}, {8, 5, 1});
  StoreRecord(2, {3, 9, 27}, {9, 4, 1.5L});
  SetLive(1, 0, 5, 0);
  f_->ui.messages.clear();
}

void MaxVesViewTest::cleanup() {
  f_->ui.ExpectScriptUsed();
  if (Chart()) Chart()->close();
}

void MaxVesViewTest::Open() {
  Test_Form->Button2->click();
  QVERIFY(Chart()->isVisible());
  QVERIFY(Chart()->Timer1->isActive());
}

void MaxVesViewTest::curveSpansTheModesReaches() {
  Open();
  QTRY_VERIFY_WITH_TIMEOUT(ShowsMode(1), kWait);
  const double step = (21.0 - 1.0) / 101;
  QCOMPARE(Chart()->Series1->at(0).x(), 1.0);
  QVERIFY(std::fabs(Chart()->Series1->at(99).x() - (1 + 99 * step)) < 1e-12);
  for (int k = 0; k < 100; ++k)
    if (Chart()->Series1->at(k).x() < 2) QCOMPARE(Chart()->Series1->at(k).y(), 8.0);
  QCOMPARE(Chart()->BottomAxis->min(), 1.0);
  QCOMPARE(Chart()->BottomAxis->max(), Chart()->Series1->at(99).x());
  // The capacity axis follows record 0 whatever the mode.
  QCOMPARE(Chart()->LeftAxis->min(), 0.0);
  QVERIFY(std::fabs(Chart()->LeftAxis->max() - 10.5) < 1e-12);
  QCOMPARE(Chart()->Series1->pen().color(), QColor(Qt::red));
  QCOMPARE(Chart()->Series1->pen().width(), 4);
}

void MaxVesViewTest::curveIsRedrawnWhenTheModeChanges() {
  SetLive(0, 0, 5, 0);
  Open();
  QTRY_VERIFY_WITH_TIMEOUT(ShowsMode(0), kWait);
  QCOMPARE(Chart()->Series1->at(0).x(), 2.0);
  SetLive(1, 0, 5, 0);
  QTRY_VERIFY_WITH_TIMEOUT(ShowsMode(1), kWait);
  QCOMPARE(Chart()->Series1->at(0).x(), 1.0);
  // A mode above 99, possible only with a damaged ModeCount: the last record.
  SetImageByte(ModeCountAddr, 255);
  StoreRecord(99, {6, 12, 18}, {4, 3, 2});
  SetLive(150, 0, 5, 0);
  QTRY_VERIFY_WITH_TIMEOUT(ShowsMode(150), kWait);
  QCOMPARE(Chart()->Series1->at(0).x(), 3.0);
  QVERIFY(f_->ui.messages.empty());
}

void MaxVesViewTest::markerStandsOnTheZeroLineAtTheReach_data() {
  QTest::addColumn<double>("weight");  // share of the capacity axis
  QTest::addColumn<double>("reach");   // m; the axis runs from 1 to about 20.6
  QTest::addColumn<double>("percent");
  QTest::addColumn<bool>("red");
  QTest::newRow("half the axis at 10 m") << 0.5 << 10.0 << 60.0 << false;
  QTest::newRow("exactly 105 %") << 0.5 << 10.0 << 105.0 << true;
  QTest::newRow("just below 105 %") << 0.5 << 10.0 << 104.99 << false;
  QTest::newRow("no load") << 0.0 << 10.0 << 0.0 << false;
  QTest::newRow("left of the axis") << 0.25 << -100.0 << 50.0 << false;
}

void MaxVesViewTest::markerStandsOnTheZeroLineAtTheReach() {
  QFETCH(double, weight);
  QFETCH(double, reach);
  QFETCH(double, percent);
  QFETCH(bool, red);
  Open();
  QTRY_VERIFY_WITH_TIMEOUT(ShowsMode(1), kWait);
  SetLive(1, weight * 10.5, reach, percent);
  WaitTwoTicks();
  const QRectF plot = Chart()->Chart->plotArea();  // chart coordinates are the window's
  const QRect marker = Chart()->Shape1->geometry();
  QCOMPARE(Chart()->Shape1->BrushColor(), red ? LoadMarkerOverloadColor : LoadMarkerNormalColor);
  // Its pen (width 2) is of its colour too: even a 4-pixel marker shows lime or red, edge and all.
  const QImage drawn = Chart()->Shape1->grab().toImage();
  for (const QPoint at : {QPoint(1, 1), QPoint(drawn.width() / 2, drawn.height() - 2), QPoint(drawn.width() - 2, 1)})
    QCOMPARE(drawn.pixelColor(at), red ? LoadMarkerOverloadColor : LoadMarkerNormalColor);
  QVERIFY2(std::abs(marker.bottom() + 1 - plot.bottom()) <= 1.5, "stands on the zero line");
  const double height = std::max(4.0, weight * plot.height());
  QVERIFY2(std::abs(marker.height() - height) <= 1.5, qPrintable(QString::number(marker.height())));
  if (reach < 0) {
    QCOMPARE(marker.left(), 15);
  } else {
    const double x = plot.left() + (reach - 1) / (Chart()->BottomAxis->max() - 1) * plot.width();
    QVERIFY2(std::abs(marker.left() + 5 - x) <= 1.5, qPrintable(QString::number(marker.left())));
  }
}

void MaxVesViewTest::closingStopsTheChart() {
  Open();
  ClickButton(Chart()->Button1);
  QVERIFY(!Chart()->isVisible());
  QVERIFY(!Chart()->Timer1->isActive());
  Open();
  Chart()->close();  // the title bar's close
  QVERIFY(!Chart()->Timer1->isActive());
  // Showing again draws the curve anew.
  Open();
  QCOMPARE(Chart()->ChartMode, -1);
  QTRY_VERIFY_WITH_TIMEOUT(ShowsMode(1), kWait);
}

void MaxVesViewTest::markerFollowsTheCraneAsItLifts() {
  // A fresh recorder whose crane works: it hoists a load within seconds of
  // starting and then luffs out with it.
  f_.reset();
  f_ = std::make_unique<ProgramFixture>();
  f_->Connect();
  f_->StartLiveTimer();
  Open();
  QTRY_VERIFY_WITH_TIMEOUT(Chart()->ChartMode >= 0, kWait);
  QTRY_VERIFY_WITH_TIMEOUT(Chart()->Shape1->height() > 10, 30000);  // the load is up
  const int left = Chart()->Shape1->x();
  QTRY_VERIFY_WITH_TIMEOUT(std::abs(Chart()->Shape1->x() - left) > 5, 30000);  // it moves out
}

K7_UI_TEST_MAIN(MaxVesViewTest)
#include "MaxVesViewTest.moc"
