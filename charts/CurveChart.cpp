/*
 * Draws a curve in layers: the frame with its numbers, the clipped curve, then the plot's outline
 * again. PlaceCurveChart supplies the mapping, so a caller who passes the same area, style and
 * device gets the same pixel positions.
 */
#include "CurveChart.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

PlotMapping PlaceCurveChart(const CurveChart& chart, const QRectF& area, const ChartStyle& style,
                            QPaintDevice* device) {
  return {PlotInside(area, chart.x, chart.y, chart.axes, style, device, false, false, 0), chart.x, chart.y};
}

ChartTexts DrawCurveChart(QPainter& painter, const QRectF& area, const CurveChart& chart, const ChartStyle& style) {
  ChartTexts drawn;
  const PlotMapping mapping = PlaceCurveChart(chart, area, style, painter.device());
  DrawFrame(painter, mapping, 0, chart.axes, style, drawn);
  QPainterPath path;
  bool started = false;
  for (const QPointF& p : chart.points) {
    // A point that is not finite is left out without a gap: its neighbours are joined by a
    // straight line.
    if (!std::isfinite(p.x()) || !std::isfinite(p.y())) continue;
    const QPointF at(mapping.XPixel(p.x()), mapping.YPixel(p.y()));
    if (started) {
      path.lineTo(at);
    } else {
      path.moveTo(at);
      started = true;
    }
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  // The clip must end with the restore below, or it would also cut the outer half of the outline.
  painter.setClipRect(mapping.plot);
  QPen pen = chart.pen;
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
  painter.restore();
  // The frame's edge over the curve's clipped ends.
  painter.save();
  painter.setPen(QPen(style.ink, style.line));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(mapping.plot);
  painter.restore();
  return drawn;
}
