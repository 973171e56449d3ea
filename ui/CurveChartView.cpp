#include "CurveChartView.h"

#include <QPainter>

TCurveChartView::TCurveChartView(QWidget* parent) : QWidget(parent) {
  Style.font = font();
  Style.titleFont = font();
}

void TCurveChartView::SetChart(const CurveChart& chart) {
  chart_ = chart;
  update();
}

QRectF TCurveChartView::Area() const { return QRectF(rect().marginsRemoved(Margins)); }

PlotMapping TCurveChartView::Mapping() const {
  return PlaceCurveChart(chart_, Area(), Style, const_cast<TCurveChartView*>(this));
}

void TCurveChartView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawn_ = DrawCurveChart(painter, Area(), chart_, Style);
}
