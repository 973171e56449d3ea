// The charts' drawing on an image: scales over odd spans keep few ticks
// inside their range, and bars and curves of damaged values (a file's
// garbage: not a number, infinite, far beyond the scale) stay inside the
// chart, numbers and marks included.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>
#include <vector>

#include "BarChart.h"
#include "CurveChart.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Span {
  double min, max;
};

class ScaleOfSpan : public testing::TestWithParam<Span> {};

TEST_P(ScaleOfSpan, KeepsFewFiniteTicksWithinItsRange) {
  const ChartScale scale = NiceScale(GetParam().min, GetParam().max, 8);
  ASSERT_TRUE(std::isfinite(scale.min) && std::isfinite(scale.max));
  ASSERT_LT(scale.min, scale.max);
  const int ticks = scale.TickCount();
  EXPECT_GE(ticks, 1);
  EXPECT_LE(ticks, ChartScale::MaxTicks);
  for (int k = 0; k < ticks; ++k) {
    EXPECT_GE(scale.Tick(k), scale.min - scale.step * 1e-9) << k;
    EXPECT_LE(scale.Tick(k), scale.max + scale.step * 1e-9) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Spans, ScaleOfSpan,
                         testing::Values(Span{0, 10.5}, Span{0, 11}, Span{1, 20.8}, Span{0, 4294967295.0}, Span{5, 5},
                                         Span{3, -2}, Span{0, kNaN}, Span{kNaN, 1}, Span{0, kInf}, Span{-1e300, 1e300},
                                         Span{1e15, 1e15 + 1}));

ChartStyle Style() {
  ChartStyle style;
  style.font.setPixelSize(11);
  style.titleFont = style.font;
  return style;
}

QImage Blank() {
  QImage image(600, 330, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

void ExpectInside(const ChartTexts& texts, const QRectF& area) {
  for (const ChartText& text : texts)
    EXPECT_TRUE(area.adjusted(-1, -1, 1, 1).contains(text.box)) << text.text.toStdString();
}

TEST(ChartDrawing, BarsOfDamagedValuesStayInsideTheChart) {
  BarChart chart;
  chart.title = QStringLiteral("Гистограмма загрузки");
  chart.values = {0, 1, kNaN, kInf, -kInf, -5, 1e30, 4294967295.0};
  for (std::size_t k = 0; k < chart.values.size(); ++k) {
    chart.labels.push_back(QString::number(10 * (k + 1)) + '%');
    chart.colours.push_back(Qt::darkGreen);
  }
  chart.scale = NiceScale(0, 5e9, 5);
  chart.axes.left = chart.axes.right = chart.markText = GroupedWholeNumber;
  chart.depthShare = 0.05;
  QImage image = Blank();
  QPainter painter(&image);
  const QRectF area(0, 0, 600, 330);
  const ChartTexts texts = DrawBarChart(painter, area, chart, Style());
  ExpectInside(texts, area);
  EXPECT_EQ(TextsOf(texts, ChartText::Role::ValueMark).size(), chart.values.size());
  const BarChartPlace place = PlaceBarChart(chart, area, Style(), &image);
  const QRectF plot = place.mapping.plot.adjusted(-1, -1, 1, 1);
  for (int k = 0; k < int(chart.values.size()); ++k) {
    const QRectF bar = place.Front(chart, k);
    EXPECT_TRUE(plot.contains(bar.topLeft()) && plot.contains(bar.bottomRight())) << k;
  }
}

// Bars in depth, narrower than their slots: each centred in its slot, its
// top face shaded, its value mark over the middle of the depth; the right
// axis at the back wall, its numbers raised by the depth; a step of 2.
TEST(ChartDrawing, BarsInDepthLieWhereTheirFacesAndNumbersSay) {
  BarChart chart;
  chart.values = {3, 10, 6};
  chart.colours = {Qt::darkGreen, Qt::darkBlue, Qt::darkRed};
  chart.scale = NiceScale(0, 10, 8);
  chart.axes.left = chart.axes.right = chart.markText = StepNumberText(chart.scale.step);
  chart.barWidth = 0.76;
  chart.depthShare = 0.05;
  QImage image = Blank();
  QPainter painter(&image);
  const QRectF area(0, 0, 600, 330);
  const ChartTexts texts = DrawBarChart(painter, area, chart, Style());
  painter.end();
  const BarChartPlace place = PlaceBarChart(chart, area, Style(), &image);
  ASSERT_GT(place.depth, 10);
  EXPECT_EQ(TextsOf(texts, ChartText::Role::LeftNumber), QStringList({"0", "2", "4", "6", "8", "10"}));

  const double slot = place.mapping.plot.width() / 3;
  std::vector<double> marks;
  for (const ChartText& text : texts) {
    const double value = text.text.toDouble();
    const double level = place.mapping.YPixel(value);
    if (text.role == ChartText::Role::LeftNumber) {
      EXPECT_NEAR(text.box.center().y(), level, 0.5) << value;
    }
    if (text.role == ChartText::Role::RightNumber) {
      EXPECT_NEAR(text.box.center().y(), level - place.depth, 0.5) << value;
    }
    if (text.role == ChartText::Role::ValueMark) marks.push_back(text.box.center().x());
  }
  ASSERT_EQ(marks.size(), chart.values.size());
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const QRectF front = place.Front(chart, k);
    EXPECT_NEAR(front.width(), 0.76 * slot, 0.5);
    EXPECT_NEAR(front.center().x(), place.mapping.plot.left() + slot * (k + 0.5), 0.5);
    EXPECT_NEAR(marks[std::size_t(k)], front.center().x() + place.depth / 2, 0.5);
    const QColor colour = chart.colours[std::size_t(k)];
    const QPoint top = place.Top(chart, k).boundingRect().center().toPoint();
    EXPECT_EQ(image.pixel(top), BarTopColour(colour).rgb());
    EXPECT_NE(BarTopColour(colour).rgb(), colour.rgb());
  }
}

TEST(ChartDrawing, CurveOfDamagedValuesIsDrawnInsideItsPlot) {
  CurveChart chart;
  chart.points = {{1, 8}, {1.5, 8}, {2, kNaN}, {3, 1e30}, {4, -1e30}, {kInf, 2}, {6, 2}};
  chart.x = NiceScale(1, 6, 10);
  chart.y = NiceScale(0, 10.5, 8);
  chart.axes.left = StepNumberText(chart.y.step);
  chart.axes.bottom = [](double v) { return QString::number(v, 'f', 1); };
  chart.pen = QPen(Qt::red, 4);
  QImage image = Blank();
  QPainter painter(&image);
  const QRectF area(8, 34, 584, 270);
  const ChartTexts texts = DrawCurveChart(painter, area, chart, Style());
  painter.end();
  ExpectInside(texts, area);
  const PlotMapping mapping = PlaceCurveChart(chart, area, Style(), &image);
  // Nothing red outside the plot: the curve is clipped to it.
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (mapping.plot.adjusted(-1, -1, 1, 1).contains(QPointF(x, y))) continue;
      ASSERT_NE(image.pixelColor(x, y), QColor(Qt::red)) << x << "," << y;
    }
  }
  EXPECT_EQ(image.pixelColor(QPointF(mapping.XPixel(1.25), mapping.YPixel(8)).toPoint()), QColor(Qt::red));
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Drawn offscreen, also when the test list is read without the test's environment.
  static char platform[] = "-platform", offscreen[] = "offscreen";
  std::vector<char*> args(argv, argv + argc);
  args.push_back(platform);
  args.push_back(offscreen);
  int count = static_cast<int>(args.size());
  QGuiApplication app(count, args.data());
  return RUN_ALL_TESTS();
}
