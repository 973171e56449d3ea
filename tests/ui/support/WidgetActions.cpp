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
  if (text.isEmpty())
    QTest::keyClick(edit, Qt::Key_Delete);
  else
    QTest::keyClicks(edit, text);
  if (commit) QTest::keyClick(edit, Qt::Key_Return);
}

void PressMouse(QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) {
  QTest::mousePress(widget, button, modifiers, at);
  QTest::mouseRelease(widget, button, modifiers, at);
}

void DoubleClick(QWidget* widget, QPoint at) { QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at); }
