#pragma once
// The builders of the plain controls the windows' forms are made of: labels,
// buttons and frames, each placed in its parent's client coordinates. A
// control inside a bold frame keeps the normal weight unless it asks for
// bold itself.
#include <QRect>

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

QLabel* MakeLabel(const char* caption, QWidget* parent, int left, int top, bool bold = false);
// A label of fixed size whose text wraps inside it, aligned as asked.
QLabel* MakeWrappedLabel(const char* caption, QWidget* parent, const QRect& geometry, Qt::Alignment alignment,
                         bool bold = false);
QPushButton* MakeButton(const char* caption, QWidget* parent, const QRect& geometry);
// A frame whose caption may be bold while its contents keep the normal weight.
QGroupBox* MakeGroupBox(const char* caption, QWidget* parent, const QRect& geometry, bool bold = false);
