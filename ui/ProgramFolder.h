#pragma once
// Where the file dialogs start: the program's own folder, or the user's
// documents folder when the program's folder cannot be written (a program
// installed under /usr/bin).
#include <QString>

QString FileDialogFolder(const QString& programFolder);
// FileDialogFolder of the running program's folder.
QString FileDialogFolder();
