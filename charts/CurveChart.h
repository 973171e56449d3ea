#pragma once
// A line chart: a curve through points, on a white back wall with a grid,
// numbers on the left and the bottom axis, the curve clipped to the plot.
#include <QPen>
#include <QPointF>
#include <vector>

#include "ChartFrame.h"

struct CurveChart {
  std::vector<QPointF> points;  // in ascending x
  ChartScale x, y;
  ChartAxes axes;  // left and bottom
  QPen pen;
};

// The plot of a curve chart inside `area`, and its value mapping.
PlotMapping PlaceCurveChart(const CurveChart& chart, const QRectF& area, const ChartStyle& style, QPaintDevice* device);

// Draws the chart into `area` and returns the texts it drew.
ChartTexts DrawCurveChart(QPainter& painter, const QRectF& area, const CurveChart& chart, const ChartStyle& style);
