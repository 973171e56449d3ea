#pragma once
// Where the file dialogs start: the program's own folder (offline, the
// folder of the settings file worked on) when the user may write there;
// otherwise the documents folder when it exists, else the home folder. Never
// the folder the program happened to be started from.
#include <QString>

QString FileDialogFolder(const QString& preferred, const QString& documents, const QString& home);
// The same with the user's documents and home folders.
QString FileDialogFolder(const QString& preferred);
// FileDialogFolder of the running program's folder.
QString FileDialogFolder();
