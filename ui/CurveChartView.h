#pragma once
// A line chart widget: paints its CurveChart with the charts' shared
// drawing inside its margins and maps values to its own pixels.
#include <QMargins>
#include <QWidget>

#include "CurveChart.h"

class TCurveChartView : public QWidget {
  Q_OBJECT
 public:
  explicit TCurveChartView(QWidget* parent = nullptr);

  const CurveChart& Chart() const { return chart_; }
  void SetChart(const CurveChart& chart);

  ChartStyle Style;
  QMargins Margins;  // around the plot and its numbers
  // The plot area and the value mapping, in this widget's pixels.
  PlotMapping Mapping() const;
  const ChartTexts& DrawnTexts() const { return drawn_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRectF Area() const;

  CurveChart chart_;
  ChartTexts drawn_;
};
