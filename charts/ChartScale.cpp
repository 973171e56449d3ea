/*
 * Computes where the ticks of an axis lie and which pixel a value gets. NiceScale picks a range
 * and step, First and TickCount derive the ticks from them, and PlotMapping turns values into
 * pixels through Along.
 */
#include "ChartScale.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

// Rounds min up to a multiple of step: min 3 and step 2 give 4. The 1e-9 keeps a tick at min when
// the division lands a hair above a whole number.
double ChartScale::First() const {
  if (!(step > 0) || !std::isfinite(min)) return min;
  return std::ceil(min / step - 1e-9) * step;
}

int ChartScale::TickCount() const {
  if (!(step > 0) || !std::isfinite(min) || !std::isfinite(max) || max < min) return 1;
  const double steps = std::floor((max - First()) / step + 1e-9);
  if (steps < 0) return 0;
  return static_cast<int>(std::min<double>(steps, MaxTicks - 1)) + 1;
}

// Rounds the step up: span 12 in 5 parts gives raw 2.4 and power 1, so 5; a raw 7 passes 5 and
// gives 10.
double NiceStep(double span, int parts) {
  if (!(span > 0) || !std::isfinite(span) || parts < 1) return 1;
  const double raw = span / parts;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0}) {
    if (m * power >= raw * (1 - 1e-9)) return m * power;
  }
  return 10 * power;
}

ChartScale NiceScale(double min, double max, int parts) {
  if (!std::isfinite(min)) min = 0;
  if (!(max > min) || !std::isfinite(max)) max = min + 1;
  return {min, max, NiceStep(max - min, parts)};
}

ChartNumberText StepNumberText(double step) {
  const int decimals =
      step >= 1 || !(step > 0) ? 0 : std::min(3, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
  return [decimals](double value) { return QString::number(value, 'f', decimals); };
}

QString GroupedWholeNumber(double value) {
  return QLocale().toString(static_cast<qlonglong>(std::llround(std::clamp(value, -9e15, 9e15))));
}

namespace {

double Along(double value, const ChartScale& scale, double from, double length) {
  const double span = scale.max - scale.min;
  if (!(span > 0) || !std::isfinite(span)) return from;
  const double at = from + (value - scale.min) / span * length;
  // Far beyond the plot a value is held off, so that its pixel stays a number a painter can draw.
  return std::clamp(at, from - 1e6, from + length + 1e6);
}

}  // namespace

double PlotMapping::XPixel(double value) const { return Along(value, x, plot.left(), plot.width()); }

// The negative length makes larger values climb from the bottom edge, as pixel y grows downwards.
double PlotMapping::YPixel(double value) const { return Along(value, y, plot.bottom(), -plot.height()); }
