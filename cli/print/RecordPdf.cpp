#include "RecordPdf.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

namespace {

constexpr int Dpi = 300;
constexpr double MarginMm = 15;
constexpr double ChartHeightMm = 72;
constexpr int MaxTicks = 20;  // a damaged file's odd spans never draw more

QString Q(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// A step of 1, 2 or 5 times a power of ten that divides `span` into about
// `parts` parts.
double NiceStep(double span, int parts) {
  if (!(span > 0) || !std::isfinite(span)) return 1;
  const double raw = span / parts;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    if (m * power >= raw) return m * power;
  }
  return 10 * power;
}

QString Number(double value, double step) {
  const int decimals = step >= 1 ? 0 : std::min(3, static_cast<int>(std::ceil(-std::log10(step))));
  return QString::number(value, 'f', decimals);
}

class Layout {
 public:
  Layout(QPdfWriter& writer, const SettingsRecord& record) : writer_(writer), record_(record), painter_(&writer) {
    width_ = writer.width();
    bottom_ = writer.height() - Mm(10);  // the footer below
    base_ = Font(10);
  }

  bool Ok() const { return painter_.isActive(); }

  void Run() {
    Title();
    for (const RecordBlock& block : record_.blocks) {
      switch (block.kind) {
        case RecordBlock::Kind::Heading: Heading(block.text, 13, Mm(6)); break;
        case RecordBlock::Kind::Subheading: Heading(block.text, 10.5, Mm(3)); break;
        case RecordBlock::Kind::Line: Line(block.text); break;
        case RecordBlock::Kind::Table: Table(block.table); break;
        case RecordBlock::Kind::Chart: Chart(block.chart); break;
      }
    }
    Footer();
    painter_.end();
  }

 private:
  int Mm(double mm) const { return static_cast<int>(std::lround(mm * Dpi / 25.4)); }

  QFont Font(double points, bool bold = false) const {
    QFont font(QString::fromLatin1(RecordFontFamily));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
  }

  void NewPage() {
    Footer();
    writer_.newPage();
    ++page_;
    y_ = 0;
  }

  void Ensure(int height) {
    if (y_ > 0 && y_ + height > bottom_) NewPage();
  }

  void Footer() {
    painter_.save();
    painter_.setFont(Font(7.5));
    painter_.setPen(QColor(90, 90, 90));
    const QRect line(0, writer_.height() - Mm(7), width_, Mm(6));
    painter_.drawLine(0, line.top(), width_, line.top());
    painter_.drawText(line, Qt::AlignLeft | Qt::AlignBottom, Q(record_.footer));
    painter_.drawText(line, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Лист %1").arg(page_));
    painter_.restore();
  }

  int TextHeight(const QFont& font, const QString& text, int width) const {
    const QFontMetrics metrics(font, &writer_);
    return metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height();
  }

  void Title() {
    const QFont font = Font(16, true);
    painter_.setFont(font);
    const int h = TextHeight(font, Q(record_.title), width_);
    painter_.drawText(QRect(0, y_, width_, h), Qt::AlignHCenter | Qt::TextWordWrap, Q(record_.title));
    y_ += h + Mm(4);
  }

  void Heading(const std::string& text, double points, int space) {
    const QFont font = Font(points, true);
    const int h = TextHeight(font, Q(text), width_);
    Ensure(space + h + Mm(14));  // never a heading alone at the foot of a page
    y_ += y_ > 0 ? space : 0;
    painter_.setFont(font);
    painter_.drawText(QRect(0, y_, width_, h), Qt::TextWordWrap, Q(text));
    y_ += h + Mm(1.5);
  }

  void Line(const std::string& text) {
    const int h = TextHeight(base_, Q(text), width_);
    Ensure(h);
    painter_.setFont(base_);
    painter_.drawText(QRect(0, y_, width_, h), Qt::TextWordWrap, Q(text));
    y_ += h + Mm(1);
  }

  std::vector<int> Columns(const RecordTable& table) const {
    std::vector<int> weights = table.widths;
    weights.resize(table.header.size(), 1);
    int sum = 0;
    for (int w : weights) sum += std::max(1, w);
    std::vector<int> columns;
    for (int w : weights) columns.push_back(width_ * std::max(1, w) / sum);
    return columns;
  }

  int RowHeight(const std::vector<std::string>& cells, const std::vector<int>& columns, const QFont& font) const {
    int h = 0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const QString text = c < cells.size() ? Q(cells[c]) : QString();
      h = std::max(h, TextHeight(font, text, columns[c] - 2 * Pad()));
    }
    return h + 2 * Pad();
  }

  int Pad() const { return Mm(1); }

  void Row(const std::vector<std::string>& cells, const std::vector<int>& columns, const QFont& font, int h,
           bool header) {
    int x = 0;
    painter_.setFont(font);
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const QRect cell(x, y_, columns[c], h);
      if (header) painter_.fillRect(cell, QColor(228, 228, 228));
      painter_.setPen(QPen(QColor(120, 120, 120), Mm(0.15)));
      painter_.drawRect(cell);
      painter_.setPen(Qt::black);
      const QString text = c < cells.size() ? Q(cells[c]) : QString();
      painter_.drawText(cell.adjusted(Pad(), Pad(), -Pad(), -Pad()), Qt::TextWordWrap | Qt::AlignVCenter, text);
      x += columns[c];
    }
    y_ += h;
  }

  void Table(const RecordTable& table) {
    const std::vector<int> columns = Columns(table);
    const QFont headerFont = Font(8.5, true);
    const QFont cellFont = Font(8.5);
    const int headerHeight = RowHeight(table.header, columns, headerFont);
    const int firstRow = table.rows.empty() ? 0 : RowHeight(table.rows.front(), columns, cellFont);
    Ensure(headerHeight + firstRow);
    Row(table.header, columns, headerFont, headerHeight, true);
    for (const auto& row : table.rows) {
      const int h = RowHeight(row, columns, cellFont);
      if (y_ + h > bottom_) {
        NewPage();
        Row(table.header, columns, headerFont, headerHeight, true);
      }
      Row(row, columns, cellFont, h, false);
    }
    y_ += Mm(2);
  }

  void Chart(const RecordChart& chart) {
    const QFont titleFont = Font(9.5, true);
    const QFont axisFont = Font(7.5);
    const int titleHeight = TextHeight(titleFont, Q(chart.title), width_);
    const int height = Mm(ChartHeightMm);
    Ensure(titleHeight + height + Mm(4));
    y_ += Mm(2);
    painter_.setFont(titleFont);
    painter_.setPen(Qt::black);
    painter_.drawText(QRect(0, y_, width_, titleHeight), Qt::AlignHCenter, Q(chart.title));
    y_ += titleHeight + Mm(1);
    // The plot area, with room for the axis labels left and below.
    const QRect area(Mm(16), y_ + Mm(5), width_ - Mm(20), height - Mm(16));
    painter_.setFont(axisFont);
    painter_.drawText(QRect(0, y_, width_ / 2, Mm(4)), Qt::AlignLeft, Q(chart.yLabel));
    painter_.drawText(QRect(0, area.bottom() + Mm(6), area.right(), Mm(4)), Qt::AlignRight, Q(chart.xLabel));
    const double yMax = chart.yMax > 0 && std::isfinite(chart.yMax) ? chart.yMax : 1;
    auto yPixel = [&](double v) { return area.bottom() - (v / yMax) * area.height(); };
    // Value axis: grid lines and numbers.
    const double yStep = NiceStep(yMax, 6);
    painter_.setPen(QPen(QColor(210, 210, 210), Mm(0.1)));
    for (int k = 0; k <= MaxTicks && k * yStep <= yMax * 1.0001; ++k) {
      const double v = k * yStep;
      painter_.setPen(QPen(QColor(210, 210, 210), Mm(0.1)));
      painter_.drawLine(QPointF(area.left(), yPixel(v)), QPointF(area.right(), yPixel(v)));
      painter_.setPen(Qt::black);
      painter_.drawText(QRectF(0, yPixel(v) - Mm(2), area.left() - Mm(1.5), Mm(4)), Qt::AlignRight | Qt::AlignVCenter,
                        Number(v, yStep));
    }
    if (chart.kind == RecordChart::Kind::Curve) {
      Curve(chart, area, yPixel);
    } else {
      Bars(chart, area, yPixel);
    }
    painter_.setPen(QPen(Qt::black, Mm(0.25)));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(area);
    y_ += height + Mm(2);
  }

  template <class YPixel>
  void Curve(const RecordChart& chart, const QRect& area, YPixel yPixel) {
    if (chart.x.empty()) return;
    const auto [minIt, maxIt] = std::minmax_element(chart.x.begin(), chart.x.end());
    double xMin = *minIt, xMax = *maxIt;
    if (!(xMax > xMin) || !std::isfinite(xMin) || !std::isfinite(xMax)) xMax = xMin + 1;
    const double xStep = NiceStep(xMax - xMin, 8);
    const double first = std::ceil(xMin / xStep) * xStep;
    auto xPixel = [&](double v) { return area.left() + (v - xMin) / (xMax - xMin) * area.width(); };
    for (int k = 0; k <= MaxTicks && first + k * xStep <= xMax + xStep * 1e-4; ++k) {
      const double v = first + k * xStep;
      painter_.setPen(QPen(QColor(210, 210, 210), Mm(0.1)));
      painter_.drawLine(QPointF(xPixel(v), area.top()), QPointF(xPixel(v), area.bottom()));
      painter_.setPen(Qt::black);
      painter_.drawText(QRectF(xPixel(v) - Mm(8), area.bottom() + Mm(1), Mm(16), Mm(4)), Qt::AlignHCenter,
                        Number(v, xStep));
    }
    QPainterPath path;
    for (std::size_t i = 0; i < chart.x.size() && i < chart.y.size(); ++i) {
      const double y = std::clamp(chart.y[i], -yMaxGuard, yMaxGuard);
      const QPointF point(xPixel(chart.x[i]),
                          std::clamp(yPixel(y), double(area.top()) - Mm(20), double(area.bottom()) + Mm(20)));
      if (i == 0) {
        path.moveTo(point);
      } else {
        path.lineTo(point);
      }
    }
    painter_.save();
    painter_.setClipRect(area);
    painter_.setPen(QPen(QColor(210, 0, 0), Mm(0.6), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPath(path);
    painter_.restore();
  }

  template <class YPixel>
  void Bars(const RecordChart& chart, const QRect& area, YPixel yPixel) {
    const std::size_t n = chart.y.size();
    if (n == 0) return;
    const double slot = static_cast<double>(area.width()) / static_cast<double>(n);
    for (std::size_t i = 0; i < n; ++i) {
      const double left = area.left() + slot * static_cast<double>(i);
      const QRectF bar(left + slot * 0.12, yPixel(chart.y[i]), slot * 0.76, area.bottom() - yPixel(chart.y[i]));
      const bool warn = i < chart.highlighted.size() && chart.highlighted[i];
      painter_.fillRect(bar, warn ? QColor(205, 30, 30) : QColor(40, 160, 60));
      painter_.setPen(Qt::black);
      painter_.drawText(QRectF(left, bar.top() - Mm(4), slot, Mm(4)), Qt::AlignHCenter | Qt::AlignBottom,
                        QString::number(chart.y[i], 'f', 0));
      if (i < chart.labels.size()) {
        painter_.drawText(QRectF(left, area.bottom() + Mm(1), slot, Mm(4)), Qt::AlignHCenter, Q(chart.labels[i]));
      }
    }
  }

  static constexpr double yMaxGuard = 1e12;

  QPdfWriter& writer_;
  const SettingsRecord& record_;
  QPainter painter_;
  QFont base_;
  int width_ = 0;
  int bottom_ = 0;
  int y_ = 0;
  int page_ = 1;
};

}  // namespace

bool WriteRecordPdf(const SettingsRecord& record, QByteArray& pdf, std::string& error) {
  const QString family = QString::fromLatin1(RecordFontFamily);
  if (!QFontDatabase::families().contains(family)) {
    error = std::string("the font \"") + RecordFontFamily + "\" is not installed (Debian: fonts-liberation2)";
    return false;
  }
  pdf.clear();
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setResolution(Dpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm), QPageLayout::Millimeter));
    writer.setTitle(Q(record.title));
    writer.setCreator(QStringLiteral("kameya7-cli"));
    Layout layout(writer, record);
    if (!layout.Ok()) {
      error = "the pages cannot be drawn";
      return false;
    }
    layout.Run();
  }
  if (pdf.isEmpty()) {
    error = "the pages cannot be drawn";
    return false;
  }
  return true;
}
