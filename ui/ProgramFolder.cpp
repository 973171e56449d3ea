#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString FileDialogFolder(const QString& preferred, const QString& documents, const QString& home) {
  const QFileInfo folder(preferred);
  if (!preferred.isEmpty() && folder.isDir() && folder.isWritable()) return folder.absoluteFilePath();
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return QFileInfo(documents).absoluteFilePath();
  return home;
}

QString FileDialogFolder(const QString& preferred) {
  return FileDialogFolder(preferred, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                          QDir::homePath());
}

QString FileDialogFolder() { return FileDialogFolder(QCoreApplication::applicationDirPath()); }
