#pragma once
// Calls from the calibration dialogs into dialogs of other units (the crane
// geometry dialog, the sensors dialog). Each link is set by the unit that
// owns the dialog acted on, once that dialog exists, and cleared when it is
// destroyed; while a link is unset its call does nothing.
#include <functional>

class QWidget;

// The crane geometry dialog as a window (null when there is none).
extern std::function<QWidget*()> GeometryDialogLink;
// The sensors dialog's rod-pressure row after the compensation was found on:
// enable its caption "Давление в штоке:" and, if the sensors dialog is
// showing, Init its rod-pressure display ExtText5, then its two rod-pressure
// tolerance edits SpinExtEdit10 and SpinExtEdit11.
extern std::function<void()> SensorsRodPressureRowLink;

// The geometry dialog, or null.
QWidget* GeometryDialogWindow();
// Runs SensorsRodPressureRowLink when it is set.
void RefreshSensorsRodPressureRow();
