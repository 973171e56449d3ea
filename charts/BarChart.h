#pragma once
// A bar chart: one bar per class, in its class's colour, standing on the
// zero line, with its value mark above it and its class label below, in
// 3-D depth when asked.
#include <QColor>
#include <QPolygonF>
#include <vector>

#include "ChartFrame.h"

struct BarChart {
  QString title;                // above the plot; none when empty
  std::vector<double> values;   // one per class
  std::vector<QString> labels;  // under the bars
  std::vector<QColor> colours;  // one per class
  ChartScale scale;             // the values' axis
  ChartAxes axes;               // the sides that carry the scale's numbers (bottom: none)
  ChartNumberText markText;     // the value marks; none when unset
  double barWidth = 1;          // share of a class's slot the bar takes
  double depthShare = 0;        // 3-D depth as a share of the plot's width
};

// Where a bar chart lies in `area`: its plot and its depth in pixels.
struct BarChartPlace {
  PlotMapping mapping;
  double depth = 0;

  // The front of bar k, and its top and right side faces in depth.
  QRectF Front(const BarChart& chart, int k) const;
  QPolygonF Top(const BarChart& chart, int k) const;
  QPolygonF Side(const BarChart& chart, int k) const;
};
BarChartPlace PlaceBarChart(const BarChart& chart, const QRectF& area, const ChartStyle& style, QPaintDevice* device);

// Draws the chart into `area` and returns the texts it drew.
ChartTexts DrawBarChart(QPainter& painter, const QRectF& area, const BarChart& chart, const ChartStyle& style);

// The faces in depth, shaded from the bar's colour.
QColor BarTopColour(const QColor& front);
QColor BarSideColour(const QColor& front);
