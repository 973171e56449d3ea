#include "MaxVesView_.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QValueAxis>
#include <algorithm>

#include "CapacityCurve.h"
#include "LiveValues.h"
#include "LoadMarker.h"
#include "Placement.h"
#include "Test_.h"

namespace {

constexpr int kChartWidth = 629;
constexpr int kChartHeight = 433;
// The chart's top and bottom margins, 8 % and 6 % of its height.
constexpr int kTopMargin = kChartHeight * 8 / 100;
constexpr int kBottomMargin = kChartHeight * 6 / 100;
constexpr int kMarkerWidth = 2 * LoadMarkerHalfWidth + 1;
constexpr int kTickMs = 300;

// An axis range that a chart can draw: a span of at least some width.
std::pair<double, double> DrawableRange(Extended low, Extended high) {
  double lo = static_cast<double>(low), hi = static_cast<double>(high);
  if (!(hi > lo)) hi = lo + 1;
  return {lo, hi};
}

}  // namespace

// ---- TShape -------------------------------------------------------------------------

TShape::TShape(QWidget* parent) : QWidget(parent), brush_(LoadMarkerNormalColor) {}

void TShape::SetBrushColor(const QColor& color) {
  if (brush_ == color) return;
  brush_ = color;
  update();
}

void TShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A pen of width 2 in the marker's colour, lime or red.
  QPen pen(brush_);
  pen.setWidth(2);
  painter.setPen(pen);
  painter.setBrush(brush_);
  painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

// ---- The window -----------------------------------------------------------------------

TMaxVesView_Form::TMaxVesView_Form() : TDialogWindow("MaxVesView_Form", "Загрузка крана", 629, 471) {
  Chart = new QChart;
  Chart->legend()->hide();
  Chart->setBackgroundRoundness(0);
  Chart->setMargins(QMargins(8, kTopMargin, 8, kBottomMargin));
  Chart->setPlotAreaBackgroundBrush(Qt::white);
  Chart->setPlotAreaBackgroundVisible(true);

  Series1 = new QLineSeries;
  QPen pen(Qt::red);
  pen.setWidth(4);
  Series1->setPen(pen);
  Series1->setPointsVisible(false);
  Series1->setPointLabelsVisible(false);
  Chart->addSeries(Series1);

  LeftAxis = new QValueAxis;
  BottomAxis = new QValueAxis;
  BottomAxis->setLabelFormat(QStringLiteral("%.1f"));
  Chart->addAxis(LeftAxis, Qt::AlignLeft);
  Chart->addAxis(BottomAxis, Qt::AlignBottom);
  Series1->attachAxis(LeftAxis);
  Series1->attachAxis(BottomAxis);

  Chart1 = new QChartView(Chart, this);
  Chart1->setFrameShape(QFrame::NoFrame);
  Chart1->setRenderHint(QPainter::Antialiasing);
  Chart1->setGeometry(0, 0, kChartWidth, kChartHeight);

  Label1 = MakeLabel("Грузоподъемность", this, 6, 4);
  Label2 = MakeLabel("Вылет", this, 0, 0);
  Label2->move(kChartWidth - Label2->width() - 8, kChartHeight - Label2->height() - 4);
  Shape1 = new TShape(this);
  Shape1->setGeometry(LoadMarkerMinCentre - LoadMarkerHalfWidth, 0, kMarkerWidth, LoadMarkerMinHeight);
  Shape1->raise();

  Button1 = MakeButton("ЗАКРЫТЬ", this, QRect(8, kChartHeight + 8, 96, 27));
  Timer1 = new QTimer(this);
  Timer1->setInterval(kTickMs);
  connect(Timer1, &QTimer::timeout, this, &TMaxVesView_Form::Timer1Timer);
  connect(Button1, &QPushButton::clicked, this, &TMaxVesView_Form::Button1Click);
  ShowLoadChartLink = [this] {
    show();
    raise();
    activateWindow();
  };
}

TMaxVesView_Form::~TMaxVesView_Form() { ShowLoadChartLink = nullptr; }

void TMaxVesView_Form::BuildCapacityCurve(int32_t mode) {
  const CapacityCurve curve = ::BuildCapacityCurve(mode);
  const auto [capacityLow, capacityHigh] = DrawableRange(0, curve.capacityMax);
  LeftAxis->setRange(capacityLow, capacityHigh);
  QList<QPointF> points;
  points.reserve(static_cast<qsizetype>(curve.points.size()));
  for (const CapacityCurvePoint& p : curve.points)
    points.append(QPointF(static_cast<double>(p.x), static_cast<double>(p.y)));
  // The series keeps its x values in ascending order.
  std::stable_sort(points.begin(), points.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
  Series1->replace(points);
  const auto [reachLow, reachHigh] = DrawableRange(curve.reachMin, curve.reachMax);
  BottomAxis->setRange(reachLow, reachHigh);
  // Lay the chart out now, so that the marker placed next maps on the new axes.
  if (Chart->layout()) Chart->layout()->activate();
}

Extended TMaxVesView_Form::LeftAxisPosition(Extended value) const {
  const QPointF inChart = Chart->mapToPosition(QPointF(BottomAxis->min(), static_cast<double>(value)), Series1);
  return Chart1->viewport()->mapTo(this, Chart1->mapFromScene(Chart->mapToScene(inChart))).y();
}

Extended TMaxVesView_Form::BottomAxisPosition(Extended value) const {
  const QPointF inChart = Chart->mapToPosition(QPointF(static_cast<double>(value), LeftAxis->min()), Series1);
  return Chart1->viewport()->mapTo(this, Chart1->mapFromScene(Chart->mapToScene(inChart))).x();
}

void TMaxVesView_Form::Timer1Timer() {
  if (LiveModeIndex != ChartMode) {
    ChartMode = LiveModeIndex;
    BuildCapacityCurve(ChartMode);
  }
  LoadMarkerPixels pixels;
  pixels.loadPercent = LiveLoadPercent;
  pixels.zeroPosition = LeftAxisPosition(0);
  pixels.weightSize = pixels.zeroPosition - LeftAxisPosition(LiveWeight);
  pixels.reachPosition = BottomAxisPosition(LiveReach);
  const LoadMarkerPlace place = PlaceLoadMarker(pixels);
  Shape1->SetBrushColor(place.overload ? LoadMarkerOverloadColor : LoadMarkerNormalColor);
  Shape1->setGeometry(place.left, place.top, kMarkerWidth, place.height);
}

void TMaxVesView_Form::Button1Click() {
  Timer1->stop();
  close();
}

void TMaxVesView_Form::FormShow() {
  CentreAboveTaskbar(this);
  ChartMode = -1;
  Timer1->start();
}

// However the window is closed, the chart stops following the live values.
void TMaxVesView_Form::FormClose() { Timer1->stop(); }
