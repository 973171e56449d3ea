#include "RecordPages.h"

#include <QFontDatabase>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "BarChart.h"
#include "CurveChart.h"
#include "Translate.h"

namespace {

constexpr double ChartHeightMm = 72;
QString Q(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

class Layout {
 public:
  Layout(QPagedPaintDevice& device, const SettingsRecord& record)
      : device_(device), record_(record), painter_(&device), dpi_(device.logicalDpiY()) {
    width_ = device.width();
    bottom_ = device.height() - Mm(10);  // the footer below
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
        case RecordBlock::Kind::PageBreak:
          if (y_ > 0) NewPage();
          break;
      }
    }
    Footer();
    painter_.end();
  }

 private:
  int Mm(double mm) const { return static_cast<int>(std::lround(mm * dpi_ / 25.4)); }

  QFont Font(double points, bool bold = false) const {
    QFont font(QString::fromLatin1(RecordFontFamily));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
  }

  void NewPage() {
    Footer();
    device_.newPage();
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
    const QRect line(0, device_.height() - Mm(7), width_, Mm(6));
    painter_.drawLine(0, line.top(), width_, line.top());
    painter_.drawText(line, Qt::AlignLeft | Qt::AlignBottom, Q(record_.footer));
    painter_.drawText(line, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Лист %1").arg(page_));
    painter_.restore();
  }

  int TextHeight(const QFont& font, const QString& text, int width) const {
    const QFontMetrics metrics(font, &device_);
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
           bool header, bool alarm = false) {
    int x = 0;
    painter_.setFont(font);
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const QRect cell(x, y_, columns[c], h);
      if (header) painter_.fillRect(cell, QColor(228, 228, 228));
      painter_.setPen(QPen(QColor(120, 120, 120), Mm(0.15)));
      painter_.drawRect(cell);
      painter_.setPen(alarm ? QColor(Qt::red) : QColor(Qt::black));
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
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
      const auto& row = table.rows[r];
      const int h = RowHeight(row, columns, cellFont);
      if (y_ + h > bottom_) {
        NewPage();
        Row(table.header, columns, headerFont, headerHeight, true);
      }
      Row(row, columns, cellFont, h, false, r < table.alarmRows.size() && table.alarmRows[r]);
    }
    y_ += Mm(2);
  }

  void Chart(const RecordChart& chart) {
    const QFont titleFont = Font(9.5, true);
    const int titleHeight = TextHeight(titleFont, Q(chart.title), width_);
    const int height = Mm(ChartHeightMm);
    Ensure(titleHeight + height + Mm(4));
    y_ += Mm(2);
    painter_.setFont(titleFont);
    painter_.setPen(Qt::black);
    painter_.drawText(QRect(0, y_, width_, titleHeight), Qt::AlignHCenter, Q(chart.title));
    y_ += titleHeight + Mm(1);
    // The axes' names above the chart at the left and below it at the right.
    const ChartStyle style = PrintStyle();
    const int nameHeight = Mm(4);
    painter_.setFont(style.font);
    painter_.drawText(QRect(0, y_, width_ / 2, nameHeight), Qt::AlignLeft, Q(chart.yLabel));
    const QRectF area(0, y_ + nameHeight, width_, height - 2 * nameHeight);
    painter_.drawText(QRectF(0, area.bottom(), width_, nameHeight), Qt::AlignRight | Qt::AlignTop, Q(chart.xLabel));
    const double yMax = chart.yMax > 0 && std::isfinite(chart.yMax) ? std::min(chart.yMax, yMaxGuard) : 1;
    if (chart.kind == RecordChart::Kind::Curve) {
      Curve(chart, area, style, yMax);
    } else {
      Bars(chart, area, style, yMax);
    }
    y_ += height + Mm(2);
  }

  ChartStyle PrintStyle() const {
    ChartStyle style;
    style.font = Font(7.5);
    style.titleFont = Font(9.5, true);
    style.line = Mm(0.2);
    style.gap = Mm(1);
    style.tick = Mm(1);
    return style;
  }

  void Curve(const RecordChart& chart, const QRectF& area, const ChartStyle& style, double yMax) {
    CurveChart curve;
    for (std::size_t i = 0; i < chart.x.size() && i < chart.y.size(); ++i)
      curve.points.emplace_back(chart.x[i], std::clamp(chart.y[i], -yMaxGuard, yMaxGuard));
    double xMin = 0, xMax = 1;
    if (!chart.x.empty()) {
      const auto [minIt, maxIt] = std::minmax_element(chart.x.begin(), chart.x.end());
      xMin = *minIt;
      xMax = *maxIt;
    }
    curve.x = NiceScale(xMin, xMax, 8);
    curve.y = NiceScale(0, yMax, 6);
    curve.axes.left = StepNumberText(curve.y.step);
    curve.axes.bottom = StepNumberText(curve.x.step);
    curve.pen = QPen(QColor(210, 0, 0), Mm(0.6));
    DrawCurveChart(painter_, area, curve, style);
  }

  void Bars(const RecordChart& chart, const QRectF& area, const ChartStyle& style, double yMax) {
    BarChart bars;
    bars.values = chart.y;
    for (std::size_t i = 0; i < chart.y.size(); ++i) {
      bars.labels.push_back(i < chart.labels.size() ? Q(chart.labels[i]) : QString());
      const bool warn = i < chart.highlighted.size() && chart.highlighted[i];
      bars.colours.push_back(warn ? QColor(205, 30, 30) : QColor(40, 160, 60));
    }
    bars.scale = NiceScale(0, yMax, 6);
    bars.axes.left = GroupedWholeNumber;
    bars.markText = GroupedWholeNumber;
    bars.barWidth = 0.76;
    DrawBarChart(painter_, area, bars, style);
  }

  static constexpr double yMaxGuard = 1e12;

  QPagedPaintDevice& device_;
  const SettingsRecord& record_;
  QPainter painter_;
  int dpi_ = 0;
  QFont base_;
  int width_ = 0;
  int bottom_ = 0;
  int y_ = 0;
  int page_ = 1;
};

}  // namespace

bool RecordFontInstalled(std::string& error) {
  if (QFontDatabase::families().contains(QString::fromLatin1(RecordFontFamily))) return true;
  error = FillIn(Translate("RecordPdf", "the font \"%1\" is not installed (Debian: fonts-liberation2)"),
                 {RecordFontFamily});
  return false;
}

QPageLayout RecordPageLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                     QMarginsF(RecordMarginMm, RecordMarginMm, RecordMarginMm, RecordMarginMm),
                     QPageLayout::Millimeter);
}

bool DrawRecordPages(const SettingsRecord& record, QPagedPaintDevice& device, std::string& error) {
  if (!RecordFontInstalled(error)) return false;
  Layout layout(device, record);
  if (!layout.Ok()) {
    error = Translate("RecordPdf", "the pages cannot be drawn");
    return false;
  }
  layout.Run();
  return true;
}
