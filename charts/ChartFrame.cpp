#include "ChartFrame.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QStringList>
#include <algorithm>

QStringList TextsOf(const ChartTexts& texts, ChartText::Role role) {
  QStringList result;
  for (const ChartText& t : texts)
    if (t.role == role) result << t.text;
  return result;
}

QSizeF ChartTextSize(const QFont& font, QPaintDevice* device, const QString& text) {
  const QFontMetricsF metrics(font, device);
  return {metrics.horizontalAdvance(text), metrics.height()};
}

namespace {

double WidestNumber(const ChartScale& scale, const ChartNumberText& text, const QFont& font, QPaintDevice* device) {
  double widest = 0;
  if (!text) return widest;
  for (int k = 0; k < scale.TickCount(); ++k)
    widest = std::max(widest, ChartTextSize(font, device, text(scale.Tick(k))).width());
  return widest;
}

}  // namespace

QRectF PlotInside(const QRectF& area, const ChartScale& x, const ChartScale& y, const ChartAxes& axes,
                  const ChartStyle& style, QPaintDevice* device, bool classLabels, bool title, double depth) {
  const double lineHeight = ChartTextSize(style.font, device, QStringLiteral("0")).height();
  const double reach = style.tick + style.gap;  // from an axis to its numbers
  double left = axes.left ? WidestNumber(y, axes.left, style.font, device) + reach : style.gap;
  double right = depth + (axes.right ? WidestNumber(y, axes.right, style.font, device) + reach : style.gap);
  // The numbers of the bottom axis are centred on their ticks: half the widest overhangs each end.
  const double bottomOverhang = WidestNumber(x, axes.bottom, style.font, device) / 2;
  left = std::max(left, bottomOverhang);
  right = std::max(right, bottomOverhang);
  double top = depth + lineHeight / 2;  // the top number is centred on its line
  if (title) top += ChartTextSize(style.titleFont, device, QStringLiteral("0")).height() + style.gap;
  const double bottom = (axes.bottom || classLabels) ? reach + lineHeight : lineHeight / 2;
  return area.marginsRemoved(QMarginsF(left, top, right, bottom));
}

void DrawChartText(QPainter& painter, const QRectF& box, int flags, ChartText::Role role, const QString& text,
                   ChartTexts& drawn) {
  painter.drawText(box, flags, text);
  drawn.push_back({role, text, painter.boundingRect(box, flags, text)});
}

void DrawFrame(QPainter& painter, const PlotMapping& mapping, double depth, const ChartAxes& axes,
               const ChartStyle& style, ChartTexts& drawn) {
  const QRectF& front = mapping.plot;
  const QRectF back = front.translated(depth, -depth);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(back, style.wall);
  const QPen axisPen(style.ink, style.line);
  const QPen gridPen(style.grid, style.line);
  const int yTicks = mapping.y.TickCount();
  painter.setPen(gridPen);
  for (int k = 0; k < yTicks; ++k) {
    const double at = mapping.YPixel(mapping.y.Tick(k)) - depth;
    painter.drawLine(QPointF(back.left(), at), QPointF(back.right(), at));
  }
  painter.setPen(axisPen);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(back);
  if (depth > 0) {
    // The left wall and the floor, seen from the front.
    painter.setBrush(style.sideWall);
    painter.drawPolygon(QPolygonF({front.topLeft(), back.topLeft(), back.bottomLeft(), front.bottomLeft()}));
    painter.drawPolygon(QPolygonF({front.bottomLeft(), back.bottomLeft(), back.bottomRight(), front.bottomRight()}));
    painter.setBrush(Qt::NoBrush);
  }
  painter.setFont(style.font);
  const double lineHeight = ChartTextSize(style.font, painter.device(), QStringLiteral("0")).height();
  const double room = 1e4;  // wide enough for any number; the text is aligned within
  for (int k = 0; k < yTicks; ++k) {
    const double value = mapping.y.Tick(k);
    // The left axis stands at the front, where no bar hides its numbers;
    // the right one at the back wall's edge, level with the grid lines.
    const double at = mapping.YPixel(value);
    if (axes.left) {
      painter.drawLine(QPointF(front.left() - style.tick, at), QPointF(front.left(), at));
      const QRectF box(front.left() - style.tick - style.gap - room, at - lineHeight / 2, room, lineHeight);
      DrawChartText(painter, box, Qt::AlignRight | Qt::AlignVCenter, ChartText::Role::LeftNumber, axes.left(value),
                    drawn);
    }
    if (axes.right) {
      painter.drawLine(QPointF(back.right(), at - depth), QPointF(back.right() + style.tick, at - depth));
      const QRectF box(back.right() + style.tick + style.gap, at - depth - lineHeight / 2, room, lineHeight);
      DrawChartText(painter, box, Qt::AlignLeft | Qt::AlignVCenter, ChartText::Role::RightNumber, axes.right(value),
                    drawn);
    }
  }
  if (axes.left) painter.drawLine(front.topLeft(), front.bottomLeft());
  if (axes.bottom) {
    for (int k = 0; k < mapping.x.TickCount(); ++k) {
      const double value = mapping.x.Tick(k);
      const double at = mapping.XPixel(value);
      painter.setPen(gridPen);
      painter.drawLine(QPointF(at, back.top()), QPointF(at, back.bottom()));
      painter.setPen(axisPen);
      painter.drawLine(QPointF(at, front.bottom()), QPointF(at, front.bottom() + style.tick));
      const QRectF box(at - room / 2, front.bottom() + style.tick + style.gap, room, lineHeight);
      DrawChartText(painter, box, Qt::AlignHCenter | Qt::AlignTop, ChartText::Role::BottomNumber, axes.bottom(value),
                    drawn);
    }
    painter.drawRect(back);
  }
  painter.restore();
}
