#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

QString FileDialogFolder(const QString& programFolder) {
  const QFileInfo folder(programFolder);
  if (folder.isDir() && folder.isWritable()) return folder.absoluteFilePath();
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return documents.isEmpty() ? programFolder : documents;
}

QString FileDialogFolder() { return FileDialogFolder(QCoreApplication::applicationDirPath()); }
