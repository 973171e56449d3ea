#pragma once
// Whether a window shows every text whole: each label, edit, button, frame
// title, grid cell and memo line within its control, measured in the fonts
// the texts are drawn in; no control cut by its parent's edge and no two
// sibling controls on top of each other, but for those the design stacks (a
// background picture, the marker over the load chart). The window tests and
// the picture mode (fit.txt) ask it of every window.
#include <QStringList>

class QWidget;

// One line per fault, naming the control and the pixels needed and given;
// empty when everything fits. The current page of a tabbed window only.
QStringList WindowMisfits(const QWidget* window);
