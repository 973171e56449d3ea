#include "BarChartView.h"

#include <QMouseEvent>
#include <QPainter>

TBarChartView::TBarChartView(QWidget* parent) : QWidget(parent) {
  Style.font = font();
  Style.titleFont = font();
}

void TBarChartView::SetChart(const BarChart& chart) {
  chart_ = chart;
  update();
}

void TBarChartView::SetValue(int k, double value) {
  if (k < 0 || std::size_t(k) >= chart_.values.size() || chart_.values[std::size_t(k)] == value) return;
  chart_.values[std::size_t(k)] = value;
  update();
}

void TBarChartView::SetScale(const ChartScale& scale) {
  chart_.scale = scale;
  update();
}

BarChartPlace TBarChartView::Place() const {
  return PlaceBarChart(chart_, QRectF(rect()), Style, const_cast<TBarChartView*>(this));
}

void TBarChartView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  drawn_ = DrawBarChart(painter, QRectF(rect()), chart_, Style);
}

void TBarChartView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit DoubleClicked();
}
