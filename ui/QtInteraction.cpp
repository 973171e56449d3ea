#include "QtInteraction.h"
#include "Translate.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

QWidget* DialogParent() { return QApplication::activeWindow(); }

std::optional<std::string> RunFileDialog(QFileDialog& dialog, const FileDialogDescription& dialogSetup) {
  dialog.setNameFilter(QtFileFilter(dialogSetup.filter));
  dialog.setDirectory(FromUtf8(dialogSetup.initialFolder));
  dialog.setDefaultSuffix(QtDefaultSuffix(dialogSetup.defaultExtension));
#ifndef Q_OS_WIN
  // Qt's own dialog follows the program's translation, so it speaks Russian
  // whatever the desktop's locale is.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
#endif
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first().toStdString();
}

}  // namespace

QtInteraction::QtInteraction(QString caption) : caption_(std::move(caption)) {}

void QtInteraction::ShowMessage(const std::string& text) {
  // A plain message box: the text and OK, no icon.
  QMessageBox box(QMessageBox::NoIcon, caption_, FromUtf8(text), QMessageBox::Ok, DialogParent());
  box.exec();
}

void QtInteraction::ShowError(const std::string& text) {
  QMessageBox::critical(DialogParent(), caption_, FromUtf8(text));
}

Answer QtInteraction::AskYesNo(const std::string& text) {
  auto button = QMessageBox::question(DialogParent(), caption_, FromUtf8(text), QMessageBox::Yes | QMessageBox::No,
                                      QMessageBox::Yes);
  return button == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

Answer QtInteraction::AskYesNoCancel(const std::string& text) {
  auto button = QMessageBox::question(DialogParent(), caption_, FromUtf8(text),
                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
  if (button == QMessageBox::Yes) return Answer::Yes;
  if (button == QMessageBox::No) return Answer::No;
  return Answer::Cancel;
}

std::optional<std::string> QtInteraction::OpenFileDialog(const FileDialogDescription& dialogSetup) {
  QFileDialog dialog(DialogParent(), QString::fromStdString(Translate("QtInteraction", "Open")));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);  // a missing file is the caller's to report
  return RunFileDialog(dialog, dialogSetup);
}

std::optional<std::string> QtInteraction::SaveFileDialog(const FileDialogDescription& dialogSetup) {
  QFileDialog dialog(DialogParent(), QString::fromStdString(Translate("QtInteraction", "Save as")));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // The commands ask "replace?" themselves.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  return RunFileDialog(dialog, dialogSetup);
}

void QtInteraction::Beep() { QApplication::beep(); }

LocalDateTime QtInteraction::Now() { return SystemLocalNow(); }

void QtInteraction::ProcessEvents() { QCoreApplication::processEvents(); }

QString QtFileFilter(const std::string& filter) {
  const QStringList parts = FromUtf8(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
  }
  if (filters.isEmpty() && !parts.isEmpty() && !parts.first().isEmpty()) filters << parts.first();
  return filters.join(QStringLiteral(";;"));
}

QString QtDefaultSuffix(const std::string& extension) {
  QString suffix = FromUtf8(extension);
  while (suffix.startsWith(QLatin1Char('*')) || suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
  return suffix;
}
