#pragma once
// The font of the value controls follows their height, as it did in the
// forms they were drawn in: the point size is two thirds of the height in
// pixels (at least 1). Every SetBounds applies it.
class QWidget;

constexpr int ValueControlDefaultHeight = 25;

void SetFontSizeFromHeight(QWidget& widget, int height);
