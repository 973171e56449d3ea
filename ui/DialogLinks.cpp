#include "DialogLinks.h"

std::function<QWidget*()> GeometryDialogLink;
std::function<void()> SensorsRodPressureRowLink;

QWidget* GeometryDialogWindow() { return GeometryDialogLink ? GeometryDialogLink() : nullptr; }

void RefreshSensorsRodPressureRow() {
  if (SensorsRodPressureRowLink) SensorsRodPressureRowLink();
}
