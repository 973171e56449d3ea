/*
 * Scales a widget's font to a height; 25 gives 16 points.
 */
#include "ControlFont.h"

#include <QFont>
#include <QWidget>
#include <algorithm>

void SetFontSizeFromHeight(QWidget& widget, int height) {
  QFont font = widget.font();
  font.setPointSize(std::max(1, height * 2 / 3));
  widget.setFont(font);
}
