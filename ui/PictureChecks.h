#pragma once
// What the picture mode writes beside the pictures, measured by the program
// itself in the fonts the system gave it:
//   fonts.txt  one line per font: the design's fonts (window, window bold,
//              grid, the Fixedsys stand-in), then every other font a saved
//              window uses, named by the first control that uses it (see
//              FontReportLine);
//   fit.txt    per saved window, "NAME.png: fits" or one line per text that
//              does not fit its control (WindowMisfits).
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

class PictureChecks {
 public:
  // Empties fit.txt in `folder`.
  explicit PictureChecks(const QString& folder);

  // Records the fit and the fonts of `window`, saved as `picture`.
  void Check(const QWidget* window, const QString& picture);
  // Writes fonts.txt.
  void WriteFonts() const;

 private:
  void NoteFonts(const QWidget* window);
  void AppendFit(const QStringList& lines) const;

  QString folder_;
  QStringList fontLines_;
  QSet<QString> fontsSeen_;
};
