// The load chart, opened with the calibration check's "Загрузка": the curve
// of the current mode and its axes, the redraw when the mode changes (also to
// a mode number beyond the table), the marker's colour and place against the
// chart's own plot area, the axis names clear of the plot's edge, and,
// last, the marker following the simulated crane as it lifts.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "AddressMap.h"
#include "CalibrationSupport.h"
#include "CurveChartView.h"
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

const CurveChart& Curve() { return Chart()->Chart1->Chart(); }
double X(int k) { return Curve().points[std::size_t(k)].x(); }

bool ShowsMode(int32_t mode) { return Chart()->ChartMode == mode && Curve().points.size() == 100; }

// The plot area in the window's pixels.
QRectF Plot() { return Chart()->Chart1->Mapping().plot.translated(Chart()->Chart1->pos()); }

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
  void axisNamesStayClearOfThePlot();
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
  QCOMPARE(X(0), 1.0);
  QVERIFY(std::fabs(X(99) - (1 + 99 * step)) < 1e-12);
  for (int k = 0; k < 100; ++k)
    if (X(k) < 2) QCOMPARE(Curve().points[std::size_t(k)].y(), 8.0);
  QCOMPARE(Curve().x.min, 1.0);
  QCOMPARE(Curve().x.max, X(99));
  // The capacity axis follows record 0 whatever the mode.
  QCOMPARE(Curve().y.min, 0.0);
  QVERIFY(std::fabs(Curve().y.max - 10.5) < 1e-12);
  QCOMPARE(Curve().pen.color(), QColor(Qt::red));
  QCOMPARE(Curve().pen.width(), 4);
  // The curve is drawn: red pixels where its middle point maps.
  const PlotMapping mapping = Chart()->Chart1->Mapping();
  const QPointF middle = Curve().points[50];
  const QImage drawn = Chart()->Chart1->grab().toImage();
  QCOMPARE(drawn.pixelColor(QPointF(mapping.XPixel(middle.x()), mapping.YPixel(middle.y())).toPoint()),
           QColor(Qt::red));
  // Reach numbers with one decimal along the bottom, capacities on the left.
  const QStringList reaches = TextsOf(Chart()->Chart1->DrawnTexts(), ChartText::Role::BottomNumber);
  QVERIFY2(reaches.contains(QStringLiteral("10.0")), qPrintable(reaches.join('|')));
  QVERIFY(TextsOf(Chart()->Chart1->DrawnTexts(), ChartText::Role::LeftNumber).contains(QStringLiteral("10")));
}

void MaxVesViewTest::curveIsRedrawnWhenTheModeChanges() {
  SetLive(0, 0, 5, 0);
  Open();
  QTRY_VERIFY_WITH_TIMEOUT(ShowsMode(0), kWait);
  QCOMPARE(X(0), 2.0);
  SetLive(1, 0, 5, 0);
  QTRY_VERIFY_WITH_TIMEOUT(ShowsMode(1), kWait);
  QCOMPARE(X(0), 1.0);
  // A mode above 99, possible only with a damaged ModeCount: the last record.
  SetImageByte(ModeCountAddr, 255);
  StoreRecord(99, {6, 12, 18}, {4, 3, 2});
  SetLive(150, 0, 5, 0);
  QTRY_VERIFY_WITH_TIMEOUT(ShowsMode(150), kWait);
  QCOMPARE(X(0), 3.0);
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
  const QRectF plot = Plot();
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
    const double x = plot.left() + (reach - 1) / (Curve().x.max - 1) * plot.width();
    QVERIFY2(std::abs(marker.left() + 5 - x) <= 1.5, qPrintable(QString::number(marker.left())));
  }
}

void MaxVesViewTest::axisNamesStayClearOfThePlot() {
  Open();
  QTRY_VERIFY_WITH_TIMEOUT(ShowsMode(1), kWait);
  Chart()->Chart1->grab();  // paints, recording the texts drawn
  const QRectF plot = Plot();
  const QRect reachName = Chart()->Label2->geometry();
  const QRect capacityName = Chart()->Label1->geometry();
  QVERIFY2(reachName.top() > plot.bottom(), "«Вылет» lies below the plot's lower edge");
  QVERIFY(reachName.right() >= plot.right() - reachName.width() && reachName.bottom() < Chart()->Chart1->height());
  QVERIFY2(capacityName.bottom() < plot.top(), "«Грузоподъемность» lies above the plot");
  for (const ChartText& text : Chart()->Chart1->DrawnTexts()) {
    const QRectF box = text.box.translated(Chart()->Chart1->pos());
    QVERIFY2(!box.intersects(reachName) && !box.intersects(capacityName), qPrintable(text.text));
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
