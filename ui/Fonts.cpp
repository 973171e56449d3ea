#include "Fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace {

// The windows' font: MS Sans Serif 8 points, 11 pixels high at 96 dpi.
constexpr int kWindowFontPixels = 11;
// Fixedsys' character cell is 8 × 15 pixels; Liberation Mono of 13 pixels
// advances 8 pixels a character.
constexpr int kFixedsysPixels = 13;

}  // namespace

void UseDesignFonts() {
#ifndef Q_OS_WIN
  // Liberation Sans has Arial's widths, Liberation Mono Courier New's; MS
  // Sans Serif's texts take about the room of Arial's.
  const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")};
  const QStringList mono{QStringLiteral("Liberation Mono"), QStringLiteral("Cousine")};
  for (const char* name : {"MS Sans Serif", "Microsoft Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "Arial"})
    QFont::insertSubstitutions(QString::fromLatin1(name), sans);
  for (const char* name : {"Courier New", "Fixedsys"}) QFont::insertSubstitutions(QString::fromLatin1(name), mono);
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(kWindowFontPixels);
  QApplication::setFont(font);
#endif
}

QFont FixedsysFont() {
  QFont font(QStringLiteral("Fixedsys"));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
#ifndef Q_OS_WIN
  font.setPixelSize(kFixedsysPixels);
#endif
  if (!QFontInfo(font).fixedPitch()) font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  return font;
}
