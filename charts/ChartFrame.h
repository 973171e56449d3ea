#pragma once
// What every chart draws around its series: the walls of the plot area, the
// grid and the axes with their numbers, and the record of each text drawn
// (what it says and where), which the windows' tests read.
#include <QColor>
#include <QFont>
#include <QMarginsF>
#include <QRectF>
#include <QString>
#include <vector>

#include "ChartScale.h"

class QPainter;
class QPaintDevice;

struct ChartStyle {
  QFont font;       // axis numbers, class labels, value marks
  QFont titleFont;  // the title above the plot
  double line = 1;  // the pen of the axes and the walls
  double gap = 3;   // between an axis and its numbers, a bar and its mark
  double tick = 4;  // the length of an axis tick
  QColor wall = Qt::white;
  QColor grid = QColor(200, 200, 200);
  QColor ink = Qt::black;
  QColor sideWall = QColor(232, 232, 232);  // the left wall and the floor in depth
  QColor markBack = QColor(255, 255, 225);  // behind a value mark
};

struct ChartText {
  enum class Role { Title, LeftNumber, RightNumber, BottomNumber, ClassLabel, ValueMark };
  Role role;
  QString text;
  QRectF box;
};
using ChartTexts = std::vector<ChartText>;

// The texts of one role, in the order drawn.
QStringList TextsOf(const ChartTexts& texts, ChartText::Role role);

// Which sides of the plot carry numbers, and how the numbers read.
struct ChartAxes {
  ChartNumberText left, right, bottom;  // a side without a function has no numbers
};

// The plot area inside `area` that leaves room for the numbers of `axes`
// (the widest of `mapping`'s ticks), a line of class labels below when
// `classLabels`, a title line when `title`, and a 3-D depth of `depth`
// pixels up and to the right.
QRectF PlotInside(const QRectF& area, const ChartScale& x, const ChartScale& y, const ChartAxes& axes,
                  const ChartStyle& style, QPaintDevice* device, bool classLabels, bool title, double depth);

// The back wall (the plot moved by the depth up and right) in the wall's
// colour with its grid lines at the y ticks, the floor and the left wall's
// edges when there is depth, the left and the bottom axis at the front, the
// right axis at the back wall's edge, with their numbers.
void DrawFrame(QPainter& painter, const PlotMapping& mapping, double depth, const ChartAxes& axes,
               const ChartStyle& style, ChartTexts& drawn);

// A text centred in `box`, recorded with its role.
void DrawChartText(QPainter& painter, const QRectF& box, int flags, ChartText::Role role, const QString& text,
                   ChartTexts& drawn);

// The pixel size of a text in a font on a device.
QSizeF ChartTextSize(const QFont& font, QPaintDevice* device, const QString& text);
