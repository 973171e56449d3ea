#pragma once
// The load chart: the capacity curve of the current capacity mode, with a
// marker standing on the zero line at the present reach, as tall as the
// present load, red from 105 % of the rated capacity upward. While shown it
// follows the live values every 300 ms and redraws the curve when the mode
// changes.
#include <QColor>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "DialogWindow.h"
#include "Extended.h"

class QLabel;
class QPushButton;
class QTimer;
class TCurveChartView;

// A rectangle with a pen of width 2, filled with its brush colour.
class TShape : public QWidget {
  Q_OBJECT
 public:
  explicit TShape(QWidget* parent = nullptr);
  QColor BrushColor() const { return brush_; }
  void SetBrushColor(const QColor& color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor brush_;
};

// The marker's two colours.
inline const QColor LoadMarkerNormalColor{0, 255, 0};  // lime
inline const QColor LoadMarkerOverloadColor{255, 0, 0};

class TMaxVesView_Form : public TDialogWindow {
  Q_OBJECT
 public:
  TMaxVesView_Form();
  ~TMaxVesView_Form() override;

  // The capacity curve; the left (capacity) scale is set by hand, the
  // bottom (reach) scale follows the curve.
  TCurveChartView* Chart1;
  QLabel* Label1;        // "Грузоподъемность", above the capacity axis
  QLabel* Label2;        // "Вылет", below the reach axis's numbers at the right
  TShape* Shape1;        // the load marker
  QPushButton* Button1;  // "ЗАКРЫТЬ"
  QTimer* Timer1;        // 300 ms while shown

  // The mode whose curve is drawn, or -1 for none.
  int32_t ChartMode = -1;

  TShape* LoadMarker() const { return Shape1; }

  // Axes and the 100 points of mode `mode`'s curve.
  void BuildCapacityCurve(int32_t mode);
  // The live tick: a new mode redraws the curve; the marker follows the load.
  void Timer1Timer();
  void Button1Click();

  // Pixel positions in this window of a value on the left and the bottom axis.
  Extended LeftAxisPosition(Extended value) const;
  Extended BottomAxisPosition(Extended value) const;

  void FormShow() override;
  void FormClose() override;
};
