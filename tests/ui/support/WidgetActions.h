#pragma once
// What a user does in a window, for tests: clicking buttons and menu items,
// typing into edits (plain and numeric), pressing on free parts of a widget.
#include <QPoint>
#include <QString>
#include <Qt>

class QAction;
class QLineEdit;
class QPushButton;
class QWidget;

// A left click in the middle of the button (it must be visible and enabled
// to react, as for a user).
void ClickButton(QPushButton* button);
// The menu item's command, as a click on it would run it.
void TriggerMenuItem(QAction* item);
// Replaces the edit's text by typing `text`; with `commit` presses Enter (a
// numeric edit takes the number then). The edit's window must be shown.
void TypeInto(QLineEdit* edit, const QString& text, bool commit = true);
// A mouse press with the given button and modifiers at `at` (widget coordinates).
void PressMouse(QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at);
// A double click with the left button at `at`.
void DoubleClick(QWidget* widget, QPoint at);
