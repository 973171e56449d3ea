#pragma once
// The program's pictures, drawn rather than stored: the main window's
// background, the About window's picture and the program icon.
#include <QIcon>
#include <QPixmap>

QPixmap BackgroundPicture(const QSize& size);
QPixmap AboutPicture(const QSize& size);
QIcon ProgramIcon();
