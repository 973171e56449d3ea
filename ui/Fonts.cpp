#include "Fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

namespace {

// The windows' font: 8 points, 11 pixels high at 96 dpi; Qt scales pixel
// sizes with the screen.
constexpr int WindowFontPixels = 11;
constexpr int GridReportPixels = 11;
// Fixedsys' character cell is 8 × 15 pixels: Courier New's advance is
// 0.6 em, 8 pixels at 13 (rounded) or 14 pixels; the nearest to 13 wins.
constexpr int FixedsysAdvance = 8;
constexpr int FixedsysSizes[] = {13, 14, 12, 15, 11};

// In the order they are tried. On Windows: MS Sans Serif's outline cut
// (Microsoft Sans Serif, with Cyrillic on every Windows) before Arial, whose
// widths are close; Courier New, then the other monospaced faces Windows
// ships. Elsewhere: the faces with the same metrics as Arial and Courier New.
#ifdef Q_OS_WIN
const QStringList SansFamilies{QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                               QStringLiteral("Tahoma")};
const QStringList MonoFamilies{QStringLiteral("Courier New"), QStringLiteral("Lucida Console"),
                               QStringLiteral("Consolas")};
#else
const QStringList SansFamilies{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                               QStringLiteral("DejaVu Sans")};
const QStringList MonoFamilies{QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"),
                               QStringLiteral("DejaVu Sans Mono")};
#endif

QString ResolvedFamily(const QString& family) {
  QFont font(family);
  font.setPixelSize(WindowFontPixels);
  return QFontInfo(font).family();
}

bool HoldsCyrillic(const QString& family) {
  return QFontDatabase::writingSystems(family).contains(QFontDatabase::Cyrillic);
}

// Installed, and what it resolves to is an outline font with Cyrillic.
bool Usable(const QString& family) {
  if (!QFontDatabase::families().contains(family, Qt::CaseInsensitive)) return false;
  const QString resolved = ResolvedFamily(family);
  return QFontDatabase::isSmoothlyScalable(resolved) && HoldsCyrillic(resolved);
}

int FixedsysPixels(const QString& family) {
  for (int pixels : FixedsysSizes) {
    QFont font(family);
    font.setPixelSize(pixels);
    if (QFontMetrics(font).horizontalAdvance(QLatin1Char('0')) == FixedsysAdvance) return pixels;
  }
  return FixedsysSizes[0];
}

struct DesignFamilies {
  QString sans;
  QString mono;
  int fixedsysPixels;
};

// Chosen once, on first use (an application object must exist).
const DesignFamilies& Families() {
  static const DesignFamilies families = [] {
    DesignFamilies chosen;
    chosen.sans = FirstCyrillicFamily(SansFamilies, QFontDatabase::GeneralFont);
    chosen.mono = FirstCyrillicFamily(MonoFamilies, QFontDatabase::FixedFont);
    chosen.fixedsysPixels = FixedsysPixels(chosen.mono);
    return chosen;
  }();
  return families;
}

QString AskedSize(const QFont& font) {
  if (font.pixelSize() > 0) return QStringLiteral("%1px").arg(font.pixelSize());
  return QStringLiteral("%1pt").arg(font.pointSizeF());
}

QString YesNo(bool yes) { return yes ? QStringLiteral("yes") : QStringLiteral("no"); }

}  // namespace

// Not the desktop's font (Segoe UI 9 points on Windows, wider): the layouts
// leave room for the font they were drawn with.
void UseDesignFonts() { QApplication::setFont(WindowFont(WindowFontPixels)); }

QString FirstCyrillicFamily(const QStringList& families, QFontDatabase::SystemFont kind) {
  for (const QString& family : families)
    if (Usable(family)) return family;
  const QString system = QFontInfo(QFontDatabase::systemFont(kind)).family();
  if (QFontDatabase::isSmoothlyScalable(system) && HoldsCyrillic(system)) return system;
  return families.value(0);
}

QFont WindowFont(int pixels, bool bold) {
  QFont font(Families().sans);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

QFont GridFont(int pixels) {
  QFont font(Families().mono);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(pixels);
  return font;
}

QFont FixedsysFont() { return GridFont(Families().fixedsysPixels); }

QString FontReportLine(const QString& role, const QFont& font) {
  const QFontInfo info(font);
  QString line =
      QStringLiteral("%1: asked \"%2\" %3%4, resolved \"%5\" %6px%7")
          .arg(role, font.family(), AskedSize(font), font.bold() ? QStringLiteral(" bold") : QString(), info.family())
          .arg(info.pixelSize())
          .arg(info.bold() ? QStringLiteral(" bold") : QString());
  if (info.fixedPitch())
    line += QStringLiteral(", advance %1px").arg(QFontMetrics(font).horizontalAdvance(QLatin1Char('0')));
  return line + QStringLiteral(", scalable=%1, cyrillic=%2")
                    .arg(YesNo(QFontDatabase::isSmoothlyScalable(info.family())), YesNo(HoldsCyrillic(info.family())));
}

std::vector<std::pair<QString, QFont>> DesignFonts() {
  return {{QStringLiteral("window"), WindowFont(WindowFontPixels)},
          {QStringLiteral("window bold"), WindowFont(WindowFontPixels, true)},
          {QStringLiteral("grid"), GridFont(GridReportPixels)},
          {QStringLiteral("fixedsys"), FixedsysFont()}};
}
