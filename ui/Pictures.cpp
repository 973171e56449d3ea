#include "Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// A tower crane drawn in `area`: a lattice mast, the jib with its trolley and
// hook, the counter-jib with its weight and the cab.
void DrawCrane(QPainter& p, const QRectF& area, const QColor& steel) {
  const qreal w = area.width(), h = area.height();
  const qreal mastLeft = area.left() + w * 0.30, mastWidth = w * 0.06;
  const qreal top = area.top() + h * 0.18, bottom = area.bottom();
  const qreal jibY = top + h * 0.06;
  QPen pen(steel, std::max<qreal>(1.0, w / 220.0));
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);

  // Mast with its lattice.
  p.drawLine(QPointF(mastLeft, top), QPointF(mastLeft, bottom));
  p.drawLine(QPointF(mastLeft + mastWidth, top), QPointF(mastLeft + mastWidth, bottom));
  const int bays = 12;
  const qreal bay = (bottom - jibY) / bays;
  for (int i = 0; i < bays; ++i) {
    const qreal y = jibY + i * bay;
    p.drawLine(QPointF(mastLeft, y), QPointF(mastLeft + mastWidth, y + bay));
    p.drawLine(QPointF(mastLeft, y + bay), QPointF(mastLeft + mastWidth, y + bay));
  }

  // Jib and counter-jib, with the tower head and its ties.
  const qreal jibEnd = area.right(), counterEnd = area.left();
  const QPointF head(mastLeft + mastWidth / 2, area.top());
  p.drawLine(QPointF(counterEnd, jibY), QPointF(jibEnd, jibY));
  p.drawLine(QPointF(counterEnd, jibY + h * 0.03), QPointF(jibEnd, jibY + h * 0.03));
  for (qreal x = counterEnd; x < jibEnd; x += w * 0.04)
    p.drawLine(QPointF(x, jibY + h * 0.03), QPointF(x + w * 0.02, jibY));
  p.drawLine(QPointF(mastLeft, top), head);
  p.drawLine(QPointF(mastLeft + mastWidth, top), head);
  p.drawLine(head, QPointF(jibEnd - w * 0.15, jibY));
  p.drawLine(head, QPointF(counterEnd + w * 0.03, jibY));

  // Counterweight and cab.
  p.setBrush(steel);
  p.drawRect(QRectF(counterEnd + w * 0.02, jibY + h * 0.03, w * 0.08, h * 0.06));
  p.drawRect(QRectF(mastLeft + mastWidth, jibY + h * 0.03, w * 0.05, h * 0.04));

  // Trolley, rope and hook with a load.
  const qreal trolleyX = area.left() + w * 0.72;
  p.drawRect(QRectF(trolleyX - w * 0.015, jibY + h * 0.03, w * 0.03, h * 0.015));
  const qreal hookY = jibY + h * 0.45;
  p.drawLine(QPointF(trolleyX, jibY + h * 0.045), QPointF(trolleyX, hookY));
  p.setBrush(QColor(0xC0, 0x80, 0x30));
  p.drawRect(QRectF(trolleyX - w * 0.05, hookY, w * 0.10, h * 0.06));
}

void DrawSky(QPainter& p, const QRectF& area) {
  QLinearGradient sky(area.topLeft(), area.bottomLeft());
  sky.setColorAt(0.0, QColor(0x5A, 0x8F, 0xD0));
  sky.setColorAt(0.75, QColor(0xD8, 0xE8, 0xF8));
  sky.setColorAt(1.0, QColor(0xB8, 0xB0, 0x90));
  p.fillRect(area, sky);
}

}  // namespace

QPixmap BackgroundPicture(const QSize& size) {
  QPixmap picture(size);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF all(QPointF(0, 0), QSizeF(size));
  DrawSky(p, all);
  const QRectF ground(0, size.height() * 0.9, size.width(), size.height() * 0.1);
  p.fillRect(ground, QColor(0x7A, 0x6A, 0x50));
  const QRectF craneArea(size.width() * 0.42, size.height() * 0.06, size.width() * 0.55, size.height() * 0.84);
  DrawCrane(p, craneArea, QColor(0xE0, 0xA0, 0x10));
  return picture;
}

QPixmap AboutPicture(const QSize& size) {
  QPixmap picture(size);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF all(QPointF(0, 0), QSizeF(size));
  DrawSky(p, all);
  DrawCrane(p, QRectF(size.width() * 0.08, size.height() * 0.04, size.width() * 0.84, size.height() * 0.52),
            QColor(0xE0, 0xA0, 0x10));
  QFont font = p.font();
  font.setPixelSize(std::max(12, size.height() / 9));
  font.setBold(true);
  p.setFont(font);
  p.setPen(QColor(0x20, 0x30, 0x60));
  p.drawText(QRectF(0, size.height() * 0.50, size.width(), size.height() * 0.14), Qt::AlignCenter,
             QStringLiteral("КАМЕЯ-7"));
  return picture;
}

QImage ProgramIconImage(int side) {
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(QColor(0x30, 0x60, 0xA0));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  DrawCrane(p, QRectF(side * 0.08, side * 0.08, side * 0.84, side * 0.88), QColor(0xFF, 0xC0, 0x20));
  return image;
}

QImage FileIconImage(int side, const QColor& band) {
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal s = side, edge = std::max<qreal>(1.0, s / 32.0);
  const qreal left = s * 0.14, right = s * 0.86, top = s * 0.03, bottom = s * 0.97, fold = s * 0.22;
  QPainterPath page;
  page.moveTo(left, top);
  page.lineTo(right - fold, top);
  page.lineTo(right, top + fold);
  page.lineTo(right, bottom);
  page.lineTo(left, bottom);
  page.closeSubpath();
  p.setPen(QPen(QColor(0x50, 0x50, 0x50), edge));
  p.setBrush(QColor(0xFA, 0xFA, 0xF4));
  p.drawPath(page);
  p.setBrush(QColor(0xD8, 0xD8, 0xD0));
  p.drawPolygon(QPolygonF({QPointF(right - fold, top), QPointF(right - fold, top + fold), QPointF(right, top + fold)}));
  p.fillRect(QRectF(left + edge / 2, s * 0.74, right - left - edge, bottom - s * 0.74 - edge / 2), band);
  DrawCrane(p, QRectF(s * 0.20, s * 0.16, s * 0.60, s * 0.56), QColor(0xC0, 0x80, 0x10));
  return image;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int side : IconSides) icon.addPixmap(QPixmap::fromImage(ProgramIconImage(side)));
  return icon;
}
