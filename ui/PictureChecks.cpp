#include "PictureChecks.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QWidget>

#include "Fonts.h"
#include "WindowFit.h"

namespace {

const char* const FitFile = "fit.txt";
const char* const FontsFile = "fonts.txt";

// The object's name, or its class and text.
QString ControlName(const QWidget* window, const QWidget* control) {
  QString own = control->objectName();
  if (own.isEmpty()) {
    own = QString::fromLatin1(control->metaObject()->className());
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(control)) text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) text = button->text();
    if (!text.isEmpty()) own += QStringLiteral(" «%1»").arg(text.simplified());
  }
  return control == window ? own : window->objectName() + QLatin1Char('.') + own;
}

void WriteLines(const QString& path, const QStringList& lines, QIODevice::OpenMode mode) {
  QFile file(path);
  if (!file.open(mode | QIODevice::WriteOnly)) return;
  for (const QString& line : lines) file.write((line + QLatin1Char('\n')).toUtf8());
}

}  // namespace

PictureChecks::PictureChecks(const QString& folder) : folder_(folder) {
  WriteLines(QDir(folder_).filePath(QString::fromLatin1(FitFile)), {}, QIODevice::Truncate);
  for (const auto& [role, font] : DesignFonts()) {
    fontsSeen_.insert(font.key());
    fontLines_ << FontReportLine(role, font);
  }
}

void PictureChecks::Check(const QWidget* window, const QString& picture) {
  QStringList lines;
  for (const QString& fault : WindowMisfits(window)) lines << picture + QStringLiteral(": ") + fault;
  if (lines.isEmpty()) lines << picture + QStringLiteral(": fits");
  AppendFit(lines);
  NoteFonts(window);
}

void PictureChecks::NoteFonts(const QWidget* window) {
  QList<const QWidget*> controls{window};
  for (const QWidget* child : window->findChildren<QWidget*>())
    if (child->isVisibleTo(window)) controls << child;
  for (const QWidget* control : controls) {
    const QString key = control->font().key();
    if (fontsSeen_.contains(key)) continue;
    fontsSeen_.insert(key);
    fontLines_ << FontReportLine(ControlName(window, control), control->font());
  }
}

void PictureChecks::AppendFit(const QStringList& lines) const {
  WriteLines(QDir(folder_).filePath(QString::fromLatin1(FitFile)), lines, QIODevice::Append);
}

void PictureChecks::WriteFonts() const {
  WriteLines(QDir(folder_).filePath(QString::fromLatin1(FontsFile)), fontLines_, QIODevice::Truncate);
}
