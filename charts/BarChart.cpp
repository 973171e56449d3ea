#include "BarChart.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

std::size_t Classes(const BarChart& chart) { return chart.values.size(); }

double ClampedValue(const BarChart& chart, int k) {
  const double v = chart.values[std::size_t(k)];
  return std::isfinite(v) ? std::clamp(v, chart.scale.min, chart.scale.max) : chart.scale.min;
}

}  // namespace

QRectF BarChartPlace::Front(const BarChart& chart, int k) const {
  const QRectF& plot = mapping.plot;
  const double slot = plot.width() / double(std::max<std::size_t>(1, Classes(chart)));
  const double width = slot * std::clamp(chart.barWidth, 0.0, 1.0);
  const double left = plot.left() + slot * k + (slot - width) / 2;
  const double top = mapping.YPixel(ClampedValue(chart, k));
  const double bottom = mapping.YPixel(std::max(0.0, chart.scale.min));
  return QRectF(QPointF(left, std::min(top, bottom)), QPointF(left + width, std::max(top, bottom)));
}

QPolygonF BarChartPlace::Top(const BarChart& chart, int k) const {
  const QRectF f = Front(chart, k);
  const QPointF d(depth, -depth);
  return QPolygonF({f.topLeft(), f.topRight(), f.topRight() + d, f.topLeft() + d});
}

QPolygonF BarChartPlace::Side(const BarChart& chart, int k) const {
  const QRectF f = Front(chart, k);
  const QPointF d(depth, -depth);
  return QPolygonF({f.topRight(), f.topRight() + d, f.bottomRight() + d, f.bottomRight()});
}

BarChartPlace PlaceBarChart(const BarChart& chart, const QRectF& area, const ChartStyle& style, QPaintDevice* device) {
  BarChartPlace place;
  ChartAxes axes = chart.axes;
  axes.bottom = nullptr;  // the classes are labelled instead
  // The depth follows the plot's width, which the depth narrows: solved once, near enough.
  const double first = area.width() * std::max(0.0, chart.depthShare);
  const bool title = !chart.title.isEmpty();
  const QRectF rough = PlotInside(area, {}, chart.scale, axes, style, device, true, title, first);
  place.depth = std::round(rough.width() * std::max(0.0, chart.depthShare));
  const QRectF plot = PlotInside(area, {}, chart.scale, axes, style, device, true, title, place.depth);
  place.mapping = {plot, {}, chart.scale};
  return place;
}

QColor BarTopColour(const QColor& front) { return front.lighter(130); }
QColor BarSideColour(const QColor& front) { return front.darker(140); }

ChartTexts DrawBarChart(QPainter& painter, const QRectF& area, const BarChart& chart, const ChartStyle& style) {
  ChartTexts drawn;
  const BarChartPlace place = PlaceBarChart(chart, area, style, painter.device());
  painter.save();
  if (!chart.title.isEmpty()) {
    painter.setFont(style.titleFont);
    painter.setPen(style.ink);
    const double h = ChartTextSize(style.titleFont, painter.device(), chart.title).height();
    DrawChartText(painter, QRectF(area.left(), area.top(), area.width(), h), Qt::AlignHCenter | Qt::AlignTop,
                  ChartText::Role::Title, chart.title, drawn);
  }
  ChartAxes axes = chart.axes;
  axes.bottom = nullptr;  // the classes are labelled instead
  DrawFrame(painter, place.mapping, place.depth, axes, style, drawn);

  painter.setRenderHint(QPainter::Antialiasing, false);
  const int n = int(Classes(chart));
  for (int k = 0; k < n; ++k) {
    const QColor colour = k < int(chart.colours.size()) ? chart.colours[std::size_t(k)] : QColor(Qt::gray);
    const QRectF front = place.Front(chart, k);
    const QPen edge(colour.darker(200), style.line);
    painter.setPen(edge);
    if (place.depth > 0) {
      painter.setBrush(BarSideColour(colour));
      painter.drawPolygon(place.Side(chart, k));
      painter.setBrush(BarTopColour(colour));
      painter.drawPolygon(place.Top(chart, k));
    }
    painter.fillRect(front, colour);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(front);
  }
  painter.setPen(style.ink);
  painter.setFont(style.font);
  const double lineHeight = ChartTextSize(style.font, painter.device(), QStringLiteral("0")).height();
  const double slot = place.mapping.plot.width() / double(std::max(1, n));
  for (int k = 0; k < n; ++k) {
    const QRectF front = place.Front(chart, k);
    const double centre = front.center().x();
    if (k < int(chart.labels.size())) {
      const QRectF box(centre - slot / 2, place.mapping.plot.bottom() + style.tick + style.gap, slot, lineHeight);
      DrawChartText(painter, box, Qt::AlignHCenter | Qt::AlignTop, ChartText::Role::ClassLabel,
                    chart.labels[std::size_t(k)], drawn);
    }
    if (chart.markText) {
      // Above the bar's top face, over the middle of its depth.
      const double bottom = front.top() - place.depth - style.gap;
      const QString text = chart.markText(chart.values[std::size_t(k)]);
      const double width = ChartTextSize(style.font, painter.device(), text).width() + 2 * style.gap;
      const QRectF box(centre + place.depth / 2 - width / 2, bottom - lineHeight, width, lineHeight);
      // On a pale label of its own, readable over a neighbour's bar.
      painter.fillRect(box, style.markBack);
      painter.setPen(QPen(style.grid, style.line));
      painter.drawRect(box);
      painter.setPen(style.ink);
      DrawChartText(painter, box, Qt::AlignCenter, ChartText::Role::ValueMark, text, drawn);
    }
  }
  painter.restore();
  return drawn;
}
