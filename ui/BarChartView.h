#pragma once
// A bar chart widget: paints its BarChart with the charts' shared drawing
// and keeps what it drew, so that the window's tests can read the texts.
#include <QWidget>

#include "BarChart.h"

class TBarChartView : public QWidget {
  Q_OBJECT
 public:
  explicit TBarChartView(QWidget* parent = nullptr);

  const BarChart& Chart() const { return chart_; }
  void SetChart(const BarChart& chart);
  void SetValue(int k, double value);
  void SetScale(const ChartScale& scale);

  ChartStyle Style;
  // Where the plot and the bars lie in this widget.
  BarChartPlace Place() const;
  // The texts of the last painting.
  const ChartTexts& DrawnTexts() const { return drawn_; }

 signals:
  void DoubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  BarChart chart_;
  ChartTexts drawn_;
};
