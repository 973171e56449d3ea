/*
 * Draws the capacity curve of the live mode and moves a load marker over it on a timer. Each tick
 * first redraws the curve if the mode has changed, then converts the live weight and reach to
 * window pixels through the chart's mapping and lets PlaceLoadMarker work out the rectangle.
 * ChartMode remembers which curve is drawn, and -1 stands for none. The timer runs only between
 * FormShow and closing.
 */
#include "MaxVesView_.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "CapacityCurve.h"
#include "CurveChartView.h"
#include "LiveValues.h"
#include "LoadMarker.h"
#include "Placement.h"
#include "Test_.h"

namespace {

constexpr int ChartWidth = 629;
constexpr int ChartHeight = 433;
// The chart's top and bottom margins, 8 % and 6 % of its height.
constexpr int TopMargin = ChartHeight * 8 / 100;
// Whole-number division: the margins come to 34 pixels at the top and 25 at the bottom.
constexpr int BottomMargin = ChartHeight * 6 / 100;
constexpr int SideMargin = 8;
// Five pixels on either side of the centre one, 11 in all, to match the left edge PlaceLoadMarker
// computes.
constexpr int MarkerWidth = 2 * LoadMarkerHalfWidth + 1;
constexpr int TickMs = 300;
constexpr int CurveWidth = 4;
// About this many steps on each axis.
constexpr int CapacitySteps = 8, ReachSteps = 10;

// An axis range that a chart can draw: a span of at least some width.
std::pair<double, double> DrawableRange(Extended low, Extended high) {
  double lo = static_cast<double>(low), hi = static_cast<double>(high);
  // Written as a negation so that a NaN upper bound is caught too. A highest capacity of 0 gives
  // the range 0 to 1.
  if (!(hi > lo)) hi = lo + 1;
  return {lo, hi};
}

}  // namespace

// ---- TShape -------------------------------------------------------------------------

TShape::TShape(QWidget* parent) : QWidget(parent), brush_(LoadMarkerNormalColor) {}

void TShape::SetBrushColor(const QColor& color) {
  // The timer sets the colour at each tick; returning early spares a repaint when it is unchanged.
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
  // The pen is 2 pixels wide and centred on the outline, so the inset of 1 keeps the stroke inside
  // the widget.
  painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

// ---- The window -----------------------------------------------------------------------

TMaxVesView_Form::TMaxVesView_Form() : TDialogWindow("MaxVesView_Form", "Загрузка крана", 629, 471) {
  Chart1 = new TCurveChartView(this);
  Chart1->setGeometry(0, 0, ChartWidth, ChartHeight);
  Chart1->Margins = QMargins(SideMargin, TopMargin, SideMargin, BottomMargin);
  BuildCapacityCurve(-1);

  Label1 = MakeLabel("Грузоподъемность", this, 6, 4);
  // In the bottom margin, below the reach numbers: clear of the plot's edge.
  Label2 = MakeLabel("Вылет", this, 0, 0);
  Label2->move(ChartWidth - Label2->width() - SideMargin,
               ChartHeight - BottomMargin + (BottomMargin - Label2->height()) / 2);
  Shape1 = new TShape(this);
  Shape1->setGeometry(LoadMarkerMinCentre - LoadMarkerHalfWidth, 0, MarkerWidth, LoadMarkerMinHeight);
  Shape1->raise();

  Button1 = MakeButton("ЗАКРЫТЬ", this, QRect(8, ChartHeight + 8, 96, 27));
  Timer1 = new QTimer(this);
  Timer1->setInterval(TickMs);
  connect(Timer1, &QTimer::timeout, this, &TMaxVesView_Form::Timer1Timer);
  connect(Button1, &QPushButton::clicked, this, &TMaxVesView_Form::Button1Click);
  ShowLoadChartLink = [this] {
    show();
    raise();
    activateWindow();
  };
}

// The link holds this window's pointer and must not outlive it.
TMaxVesView_Form::~TMaxVesView_Form() { ShowLoadChartLink = nullptr; }

void TMaxVesView_Form::BuildCapacityCurve(int32_t mode) {
  CurveChart chart;
  chart.pen = QPen(Qt::red, CurveWidth);
  // A negative mode skips the points and scales, leaving an empty chart on the default axes.
  if (mode >= 0) {
    const CapacityCurve curve = ::BuildCapacityCurve(mode);
    for (const CapacityCurvePoint& p : curve.points)
      chart.points.emplace_back(static_cast<double>(p.x), static_cast<double>(p.y));
    // The curve is drawn in ascending x.
    std::stable_sort(chart.points.begin(), chart.points.end(),
                     [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    const auto [capacityLow, capacityHigh] = DrawableRange(0, curve.capacityMax);
    chart.y = NiceScale(capacityLow, capacityHigh, CapacitySteps);
    const auto [reachLow, reachHigh] = DrawableRange(curve.reachMin, curve.reachMax);
    chart.x = NiceScale(reachLow, reachHigh, ReachSteps);
  }
  // Takes the step of the capacity scale, so it has to come after the scale is set.
  chart.axes.left = StepNumberText(chart.y.step);
  chart.axes.bottom = [](double reach) { return QString::number(reach, 'f', 1); };  // "#0.0"
  Chart1->SetChart(chart);
}

// The mapping counts from the chart's own corner, while the marker is a child of the window, so
// the chart's position is added.
Extended TMaxVesView_Form::LeftAxisPosition(Extended value) const {
  return Chart1->y() + Chart1->Mapping().YPixel(static_cast<double>(value));
}

Extended TMaxVesView_Form::BottomAxisPosition(Extended value) const {
  return Chart1->x() + Chart1->Mapping().XPixel(static_cast<double>(value));
}

void TMaxVesView_Form::Timer1Timer() {
  // Done before the positions are read, since a new curve brings new scales and the marker must be
  // placed on those.
  if (LiveModeIndex != ChartMode) {
    ChartMode = LiveModeIndex;
    BuildCapacityCurve(ChartMode);
  }
  LoadMarkerPixels pixels;
  pixels.loadPercent = LiveLoadPercent;
  pixels.zeroPosition = LeftAxisPosition(0);
  // Pixel rows count downward, so zero at 400 and the weight at 300 give a height of 100. A
  // negative weight gives a negative size, which PlaceLoadMarker raises to its minimum height.
  pixels.weightSize = pixels.zeroPosition - LeftAxisPosition(LiveWeight);
  pixels.reachPosition = BottomAxisPosition(LiveReach);
  const LoadMarkerPlace place = PlaceLoadMarker(pixels);
  Shape1->SetBrushColor(place.overload ? LoadMarkerOverloadColor : LoadMarkerNormalColor);
  Shape1->setGeometry(place.left, place.top, MarkerWidth, place.height);
}

void TMaxVesView_Form::Button1Click() {
  Timer1->stop();
  close();
}

void TMaxVesView_Form::FormShow() {
  CentreAboveTaskbar(this);
  // Forgetting the mode makes the first tick rebuild the curve for any live mode other than -1,
  // even the one drawn when the window was last open.
  ChartMode = -1;
  Timer1->start();
}

// However the window is closed, the chart stops following the live values.
void TMaxVesView_Form::FormClose() { Timer1->stop(); }
