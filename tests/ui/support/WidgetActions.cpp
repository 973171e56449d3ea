#include "WidgetActions.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

void ClickButton(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

void TriggerMenuItem(QAction* item) { item->trigger(); }

void TypeInto(QLineEdit* edit, const QString& text, bool commit) {
  edit->setFocus();
  edit->selectAll();
  if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Delete);
  // One key press and release per character, carrying the character as its
  // text, so Cyrillic letters are typed as a keyboard would type them.
  for (QChar c : text) {
    QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  if (commit) QTest::keyClick(edit, Qt::Key_Return);
}

void PressMouse(QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) {
  QTest::mousePress(widget, button, modifiers, at);
  QTest::mouseRelease(widget, button, modifiers, at);
}

void DoubleClick(QWidget* widget, QPoint at) { QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at); }
