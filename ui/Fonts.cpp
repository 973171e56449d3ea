#include "Fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace {

// The windows' font: MS Sans Serif 8 points, 11 pixels high at 96 dpi.
constexpr int WindowFontPixels = 11;

#ifdef Q_OS_WIN
// Windows has the fonts themselves. MS Sans Serif is a bitmap font of a few
// sizes; Microsoft Sans Serif, its outline cut with the same widths, stands
// in where a size or a scaled screen has no bitmap. Fixedsys comes in one
// size, 9 points: 8 × 15 pixel cells.
constexpr int FixedsysPoints = 9;

void InstallSubstitutes() {
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {QStringLiteral("Microsoft Sans Serif")});
}

void SizeFixedsys(QFont& font) { font.setPointSize(FixedsysPoints); }
#else
// Fixedsys' character cell is 8 × 15 pixels; Liberation Mono of 13 pixels
// advances 8 pixels a character.
constexpr int FixedsysPixels = 13;

// Liberation Sans has Arial's widths, Liberation Mono Courier New's; MS
// Sans Serif's texts take about the room of Arial's.
void InstallSubstitutes() {
  const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")};
  const QStringList mono{QStringLiteral("Liberation Mono"), QStringLiteral("Cousine")};
  for (const char* name : {"MS Sans Serif", "Microsoft Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "Arial"})
    QFont::insertSubstitutions(QString::fromLatin1(name), sans);
  for (const char* name : {"Courier New", "Fixedsys"}) QFont::insertSubstitutions(QString::fromLatin1(name), mono);
}

void SizeFixedsys(QFont& font) { font.setPixelSize(FixedsysPixels); }
#endif

}  // namespace

// Not the desktop's font (Segoe UI 9 points on Windows, wider than MS Sans
// Serif): the layouts leave room for the font they were drawn with.
void UseDesignFonts() {
  InstallSubstitutes();
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(WindowFontPixels);
  QApplication::setFont(font);
}

QFont FixedsysFont() {
  QFont font(QStringLiteral("Fixedsys"));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  SizeFixedsys(font);
  if (!QFontInfo(font).fixedPitch()) font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  return font;
}
