#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>

#if defined(Q_OS_WIN) && QT_VERSION < QT_VERSION_CHECK(6, 6, 0)
extern Q_CORE_EXPORT int qt_ntfs_permission_lookup;
#endif

namespace {

// Whether the user may write into `folder`. On Windows Qt looks at the
// folder's access rights only when asked to; otherwise a read-only
// attribute alone counts, and C:\Program Files would pass.
bool UserMayWrite(const QFileInfo& folder) {
#ifdef Q_OS_WIN
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
  const QNtfsPermissionCheckGuard checkRights;
  return folder.isWritable();
#else
  ++qt_ntfs_permission_lookup;
  const bool writable = folder.isWritable();
  --qt_ntfs_permission_lookup;
  return writable;
#endif
#else
  return folder.isWritable();
#endif
}

}  // namespace

QString FileDialogFolder(const QString& preferred, const QString& documents, const QString& home) {
  const QFileInfo folder(preferred);
  if (!preferred.isEmpty() && folder.isDir() && UserMayWrite(folder)) return folder.absoluteFilePath();
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return QFileInfo(documents).absoluteFilePath();
  return home;
}

QString FileDialogFolder(const QString& preferred) {
  return FileDialogFolder(preferred, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                          QDir::homePath());
}

QString FileDialogFolder() { return FileDialogFolder(QCoreApplication::applicationDirPath()); }
