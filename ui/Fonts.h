#pragma once
// The fonts the windows were drawn for, in faces that hold Cyrillic: the
// windows' own sans-serif font (MS Sans Serif's outline cut, Microsoft Sans
// Serif, on Windows; Liberation Sans, of Arial's widths, elsewhere), Courier
// New in the grids and in place of Fixedsys in the search log. Never a
// raster font: the system draws no Cyrillic from those, and Qt would take
// each Russian letter from another font at another size.
//
// Each family is the first of a fixed list that the system resolves to a
// smoothly scalable family with the Cyrillic writing system; the check runs
// once, in UseDesignFonts.
#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// Chooses the families and makes the window font of 11 pixels (8 points at
// 96 dpi) the application's font. Once, after the application object exists.
void UseDesignFonts();

// The window font's family at `pixels`, bold where the layout says.
QFont WindowFont(int pixels, bool bold = false);
// The grids' fixed-pitch font (Courier New) at `pixels`.
QFont GridFont(int pixels);
// The search log's font: the grids' family at the size whose characters
// advance 8 pixels, as Fixedsys' cells do.
QFont FixedsysFont();

// The first of `families` that is installed and resolves to a smoothly
// scalable family with the Cyrillic writing system; else the system's own
// font of `kind` when it is such a family; else the first of the list.
QString FirstCyrillicFamily(const QStringList& families, QFontDatabase::SystemFont kind);

// What the system made of a font: the family and size asked for, the family
// and pixel size resolved, whether that family is smoothly scalable and has
// the Cyrillic writing system. One line, `role` first, for fonts.txt.
QString FontReportLine(const QString& role, const QFont& font);
// The fonts every window is built from, by role: the window font plain and
// bold, the grids' font, the Fixedsys stand-in.
std::vector<std::pair<QString, QFont>> DesignFonts();
