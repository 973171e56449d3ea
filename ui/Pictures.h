#pragma once
// The program's pictures, drawn rather than stored: the main window's
// background, the About window's picture, the program icon and the icons of
// its two file types (the Windows and Linux packages' icon files are drawn
// from these too).
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>

QPixmap BackgroundPicture(const QSize& size);
QPixmap AboutPicture(const QSize& size);
QIcon ProgramIcon();

// The sizes the icons are drawn at: Windows' small, large and extra-large
// icons and its jumbo one.
inline constexpr int IconSides[] = {16, 32, 48, 256};
// The program icon, `side` pixels square: the crane mark on blue.
QImage ProgramIconImage(int side);
// A file type's icon: a page with a folded corner, the crane mark on it and
// a band of `band` at its foot that tells the types apart.
QImage FileIconImage(int side, const QColor& band);
inline const QColor SettingsFileBand{0x30, 0x60, 0xA0};  // .krn
inline const QColor StorageFileBand{0x2E, 0x8B, 0x57};   // .nkp
