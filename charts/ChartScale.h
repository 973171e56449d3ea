#pragma once
// A value axis of a chart: its range and the step between its ticks, and
// the mapping of values to pixels of the plot area they are drawn in.
#include <QRectF>
#include <QString>
#include <functional>

struct ChartScale {
  double min = 0, max = 1;
  double step = 1;  // between two ticks, which lie on whole multiples of it

  // The ticks from min up to max (at most MaxTicks of them).
  int TickCount() const;
  double Tick(int k) const { return First() + k * step; }
  double First() const;
  static constexpr int MaxTicks = 40;  // a damaged file's odd spans never draw more
};

// A step of 1, 2 or 5 times a power of ten that divides `span` into about
// `parts` parts.
double NiceStep(double span, int parts);

// A scale over min ... max with nice ticks.
ChartScale NiceScale(double min, double max, int parts);

// How a tick's value is written.
using ChartNumberText = std::function<QString(double)>;

// Numbers with as many decimals as the step needs (at most three).
ChartNumberText StepNumberText(double step);

// Whole numbers grouped as the system groups thousands ("#,##0").
QString GroupedWholeNumber(double value);

// The plot area in pixels and the two scales it shows: where a value lands.
struct PlotMapping {
  QRectF plot;
  ChartScale x, y;

  double XPixel(double value) const;
  double YPixel(double value) const;
  // The pixel size of a span of `value` on the y scale.
  double YSize(double value) const { return YPixel(0) - YPixel(value); }
};
