#pragma once
// Where windows place themselves on the primary screen.
class QWidget;

// left := (screen width - width) div 2; top := (screen height - height - 30) div 2,
// with the window's outer size; used by the main window and the dialogs.
void CentreAboveTaskbar(QWidget* window);
// The exact centre of the desktop, for the auxiliary windows.
void CentreOnDesktop(QWidget* window);
