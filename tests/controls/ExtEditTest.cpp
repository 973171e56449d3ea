// The numeric edits on real widgets, offscreen: typing, commits, the change
// event rule, the spin button, Init/Pass and the per-window InitAll/PassAll.
#include <QDialog>
#include <QGroupBox>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "Errors.h"
#include "ExtEdit.h"
#include "SpinButton.h"

namespace {

// Drives the numeric edits with synthetic keys and clicks, then compares the stored number, the
// rendered text and the change events raised. A typical test configures an edit inside a parent
// window, attaches a ChangeLog and shows the window, in that order, so that setup leaves no
// entries in the log. Each log entry keeps the sender with the old and new number, which lets a
// test check the order of events as well as their count. Tests that depend on focus go through
// ShowActive. Two tests are table driven, with their rows in the slot of the same name ending in
// _data.
struct Change {
  TValueControl* sender;
  double oldValue;
  double newValue;
};

// Records every onChangeValue an edit raises.
struct ChangeLog {
  std::vector<Change> changes;
  // The handler holds a pointer to this log, so the log must stay alive and in place for as long
  // as the edit can raise events.
  TChangeEvent Handler() {
    return [this](TValueControl& s, Extended o, Extended n) {
      changes.push_back({&s, static_cast<double>(o), static_cast<double>(n)});
    };
  }
};

// An edit set up as a form would: pattern, bounds, then the number.
void Configure(TExtEdit& edit, const QString& pattern, Extended min, Extended max, Extended value) {
  // The order matters because SetValue clamps to the bounds in force at that moment. A new edit
  // has bounds -1 and 1, so assigning 5 before the upper bound becomes 20 would store 1.
  edit.SetValueFormat(pattern);
  edit.SetValueMin(min);
  edit.SetValueMax(max);
  edit.SetValue(value);
}

void TypeOver(TExtEdit& edit, const QString& text) {
  // With everything selected, the first typed character replaces the old text, unit suffix
  // included. The key events go straight to the edit, so it needs no focus here.
  edit.selectAll();
  QTest::keyClicks(&edit, text);
}

void ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  // Qt gives a widget the keyboard focus only in the active window, so setFocus() and the
  // focus-out commit depend on this wait.
  QVERIFY(QTest::qWaitForWindowActive(&window));
}

// A quarter and three quarters of the height keep the point well away from the dividing middle. On
// the default 11 x 22 button these are y = 5 and y = 16.
QPoint UpHalf(const TSpinButton& b) { return QPoint(b.width() / 2, b.height() / 4); }
QPoint DownHalf(const TSpinButton& b) { return QPoint(b.width() / 2, b.height() * 3 / 4); }

}  // namespace

class ExtEditTest : public QObject {
  Q_OBJECT
 private slots:
  void newEditsHaveTheirCreationDefaults();
  void lowerBoundAboveZeroStartsTheEdit();
  void nanIsAFloatingPointError();
  void typedTextIsCommittedOnEnter_data();
  void typedTextIsCommittedOnEnter();
  void enterIsSwallowed();
  void leavingTheEditCommits();
  void pointStaysUnderACommaLocale();
  void changeEventFollowsTheAssignmentRule_data();
  void changeEventFollowsTheAssignmentRule();
  void spinClickCommitsTypedTextThenSteps();
  void spinClickLeavesTheFocusInTheEdit();
  void holdingTheSpinButtonRepeats();
  void initLoadsWithoutClampingOrEvent();
  void passDisablesAndShowsTheClampedZero();
  void initAllAndPassAllTakeTheExactClassOfOneWindow();
};

void ExtEditTest::newEditsHaveTheirCreationDefaults() {
  TExtEdit edit;
  // The text starts with a blank, and the unused # places of the pattern produce nothing.
  QCOMPARE(edit.text(), QStringLiteral(" 0.00"));
  QCOMPARE(edit.Value(), Extended{0});
  QCOMPARE(edit.ValueMin(), Extended{-1});
  QCOMPARE(edit.ValueMax(), Extended{1});
  QCOMPARE(edit.ValueFormat(), QStringLiteral("#####0.00"));
  QCOMPARE(edit.QueryCod(), 0);
  QCOMPARE(edit.ValueAdr(), 0);
  QCOMPARE(edit.height(), 25);
  QCOMPARE(edit.font().pointSize(), 16);
  QVERIFY(edit.isEnabled());

  TSpinExtEdit spin;
  QCOMPARE(spin.text(), QStringLiteral(" 0.00"));
  // The L suffix matters: where long double is wider than double, a plain 0.1 widened to it is a
  // different number.
  QCOMPARE(spin.ValueStep(), 0.1L);
  QCOMPARE(spin.height(), 25);
  QCOMPARE(spin.font().pointSize(), 16);
  // The button keeps 3 pixels free at the right and is 3 lower than the edit: 14 = 11 + 3 and 22 =
  // 25 - 3. The resized edit below follows the same rule, with 37 = 40 - 3. In both cases the
  // width is half the button's height, rounded down.
  QCOMPARE(spin.SpinButton()->geometry(), QRect(spin.width() - 14, 0, 11, 22));
  QCOMPARE(spin.SpinButton()->focusPolicy(), Qt::NoFocus);

  // Resizing has to carry the font and the button along, so all three are checked after one call.
  spin.SetBounds(5, 6, 200, 40);
  QCOMPARE(spin.geometry(), QRect(5, 6, 200, 40));
  QCOMPARE(spin.font().pointSize(), 26);
  QCOMPARE(spin.SpinButton()->geometry(), QRect(200 - 18 - 3, 0, 18, 37));
}

void ExtEditTest::lowerBoundAboveZeroStartsTheEdit() {
  TSpinExtEdit edit;
  edit.SetValueFormat("#####0.00 V");
  edit.SetValueMin(0.000001L);
  edit.SetValueMax(20);
  // No number was assigned: raising the lower bound alone moved the initial 0 up to it. The text
  // still reads 0.00, because two decimals can't show 0.000001.
  QCOMPARE(edit.Value(), 0.000001L);
  QCOMPARE(edit.text(), QStringLiteral(" 0.00 V"));
}

void ExtEditTest::nanIsAFloatingPointError() {
  TExtEdit edit;
  edit.SetValue(0.5L);
  // NaN compares false with both bounds, so a range comparison alone would not stop it. The error
  // has to come before the number is stored, which the unchanged 0.5 proves.
  QVERIFY_THROWS_EXCEPTION(FloatError, edit.SetValue(std::numeric_limits<Extended>::quiet_NaN()));
  QCOMPARE(edit.Value(), 0.5L);
}

void ExtEditTest::typedTextIsCommittedOnEnter_data() {
  QTest::addColumn<QString>("pattern");
  QTest::addColumn<double>("min");
  QTest::addColumn<double>("max");
  QTest::addColumn<double>("initial");
  QTest::addColumn<QString>("typed");  // empty: the shown text is left as it is
  QTest::addColumn<double>("value");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<int>("events");

  QTest::newRow("typed comma becomes a point")
      << "#####0.00" << -100.0 << 100.0 << 0.0 << "12,5" << 12.5 << " 12.50" << 1;
  // The e is accepted but the minus is not, so the edit holds 1e3 and commits 1000. The wide
  // bounds keep clamping out of this row.
  QTest::newRow("minus after the first character is skipped")
      << "#####0.00" << -1e6 << 1e6 << 0.0 << "1e-3" << 1000.0 << " 1000.00" << 1;
  QTest::newRow("1e-3 reads 1000, then is clamped")
      << "#####0.00" << -1.0 << 1.0 << 0.0 << "1e-3" << 1.0 << " 1.00" << 1;
  // No number can be read from abc, so the commit restores the old number and its text. Nothing
  // changed, hence no event.
  QTest::newRow("letters keep the old number") << "#####0.00" << -1.0 << 1.0 << 0.5 << "abc" << 0.5 << " 0.50" << 0;
  QTest::newRow("above the upper bound") << "#####0.00 V" << 0.000001 << 20.0 << 5.0 << "25" << 20.0 << " 20.00 V" << 1;
  // The bound is what gets stored, though it shows as 0.00. The event is raised because the text
  // went from 5.00 to 0.00.
  QTest::newRow("zero goes to the lower bound")
      << "#####0.00 V" << 0.000001 << 20.0 << 5.0 << "0" << 0.000001 << " 0.00 V" << 1;
  // Enter reads the shown 1.23 back, so the stored 1.234 loses its last digit. The text is the
  // same before and after, so no event follows although the number changed.
  QTest::newRow("unchanged text rounds to the shown number")
      << "#####0.00 V" << 0.000001 << 20.0 << 1.234 << "" << 1.23 << " 1.23 V" << 0;
  // The blank in the pattern lands between sign and digits. Had this text been read back, the
  // number would be -1.57; it stays at the full -1.567.
  QTest::newRow("negative number behind a blank is kept")
      << " #0.00°" << -10.0 << 10.0 << -1.567 << "" << -1.567 << " - 1.57°" << 0;
}

void ExtEditTest::typedTextIsCommittedOnEnter() {
  QFETCH(QString, pattern);
  QFETCH(double, min);
  QFETCH(double, max);
  QFETCH(double, initial);
  QFETCH(QString, typed);
  QFETCH(double, value);
  QFETCH(QString, shown);
  QFETCH(int, events);

  QWidget dialog;
  auto* edit = new TExtEdit(&dialog);
  // The parent is still hidden and no handler is attached, so this setup can't add to the count of
  // events.
  Configure(*edit, pattern, min, max, initial);
  ChangeLog log;
  edit->onChangeValue = log.Handler();
  // An edit in a hidden window raises no change event, so the rows expecting one need this.
  dialog.show();

  if (!typed.isEmpty()) {
    TypeOver(*edit, typed);
    // The comma is replaced while typing, not at the commit, so it must be gone before Enter is
    // pressed.
    QVERIFY(!edit->text().contains(QLatin1Char(',')));
    QVERIFY(edit->isModified());
  }
  QTest::keyClick(edit, Qt::Key_Return);

  QCOMPARE(static_cast<double>(edit->Value()), value);
  QCOMPARE(edit->text(), shown);
  QVERIFY(!edit->isModified());
  QCOMPARE(static_cast<int>(log.changes.size()), events);
  if (events == 1) {
    // The event carries the number after clamping, not the one typed: for 25 typed over 5 it
    // reports 5 and 20.
    QCOMPARE(log.changes[0].oldValue, initial);
    QCOMPARE(log.changes[0].newValue, value);
    QCOMPARE(log.changes[0].sender, static_cast<TValueControl*>(edit));
  }
}

void ExtEditTest::enterIsSwallowed() {
  QDialog dialog;
  auto* edit = new TExtEdit(&dialog);
  auto* plain = new QLineEdit(&dialog);
  plain->move(0, 40);
  auto* button = new QPushButton("OK", &dialog);
  button->move(0, 80);
  // In a QDialog, a Return that the focused widget lets through clicks the default button. That
  // makes the click count a detector for keys leaving the edit.
  button->setDefault(true);
  QSignalSpy clicks(button, &QPushButton::clicked);
  ShowActive(dialog);

  edit->setFocus();
  TypeOver(*edit, "0.5");
  QTest::keyClick(edit, Qt::Key_Return);
  QCOMPARE(edit->Value(), 0.5L);
  QCOMPARE(clicks.count(), 0);
  QVERIFY(dialog.isVisible());

  // The same key in a plain edit does reach the default button.
  plain->setFocus();
  // This is the control: without it, zero clicks above could also mean that the button was out of
  // reach.
  QTest::keyClick(plain, Qt::Key_Return);
  QCOMPARE(clicks.count(), 1);
}

void ExtEditTest::leavingTheEditCommits() {
  QWidget dialog;
  auto* edit = new TExtEdit(&dialog);
  auto* other = new QLineEdit(&dialog);
  other->move(0, 40);
  ChangeLog log;
  edit->onChangeValue = log.Handler();
  ShowActive(dialog);

  edit->setFocus();
  // Without the focus there would be no focus-out event, and the test would fail for the wrong
  // reason.
  QVERIFY(edit->hasFocus());
  TypeOver(*edit, "0.75");
  // The focus-out is delivered inside this call, so the commit is complete when the next line
  // runs.
  other->setFocus();
  QCOMPARE(edit->Value(), 0.75L);
  QCOMPARE(edit->text(), QStringLiteral(" 0.75"));
  QCOMPARE(static_cast<int>(log.changes.size()), 1);
}

void ExtEditTest::pointStaysUnderACommaLocale() {
  // A default-constructed QLocale copies the current default, which is what has to be put back
  // later.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  QWidget dialog;
  auto* edit = new TExtEdit(&dialog);
  Configure(*edit, "#####0.00 V", 0.000001L, 20, 2.5L);
  QCOMPARE(edit->text(), QStringLiteral(" 2.50 V"));
  dialog.show();
  TypeOver(*edit, "3,25");
  QTest::keyClick(edit, Qt::Key_Enter);
  // Restored ahead of the final comparisons, since a failing QCOMPARE returns at once and would
  // leave the Russian default to the tests that follow.
  QLocale::setDefault(before);
  QCOMPARE(edit->Value(), 3.25L);
  QCOMPARE(edit->text(), QStringLiteral(" 3.25 V"));
}

void ExtEditTest::changeEventFollowsTheAssignmentRule_data() {
  QTest::addColumn<QString>("where");  // shown, hidden dialog, disabled, disabled box
  QTest::addColumn<double>("initial");
  QTest::addColumn<double>("assigned");
  QTest::addColumn<double>("value");
  QTest::addColumn<int>("events");

  QTest::newRow("assignment by code") << "shown" << 0.25 << 0.5 << 0.5 << 1;
  // With the default bounds, 5 is stored as 1, and the handler must see 1 as well.
  QTest::newRow("handler gets the clamped number") << "shown" << 0.25 << 5.0 << 1.0 << 1;
  QTest::newRow("tiny number becomes zero") << "shown" << 0.25 << 1e-11 << 0.0 << 1;
  // Both numbers render as 0.00. The new one is stored, but the event depends on a change of the
  // shown text.
  QTest::newRow("change below the shown decimals") << "shown" << 0.001 << 0.004 << 0.004 << 0;
  QTest::newRow("hidden dialog") << "hidden dialog" << 0.25 << 0.5 << 0.5 << 0;
  QTest::newRow("disabled edit") << "disabled" << 0.25 << 0.5 << 0.5 << 0;
  // Only the edit's own Enabled flag counts, as in the forms' design.
  QTest::newRow("edit in a disabled group box") << "disabled box" << 0.25 << 0.5 << 0.5 << 1;
}

void ExtEditTest::changeEventFollowsTheAssignmentRule() {
  QFETCH(QString, where);
  QFETCH(double, initial);
  QFETCH(double, assigned);
  QFETCH(double, value);
  QFETCH(int, events);

  QWidget dialog;
  auto* box = new QGroupBox(&dialog);
  auto* edit = new TExtEdit(box);
  edit->SetValue(initial);
  ChangeLog log;
  edit->onChangeValue = log.Handler();
  if (where != "hidden dialog") dialog.show();
  if (where == "disabled") edit->setEnabled(false);
  // Qt passes the disabled state down, so edit->isEnabled() is false here just as for a disabled
  // edit. The two rows differ only in the edit's own setting, and the event must still come.
  if (where == "disabled box") box->setEnabled(false);

  edit->SetValue(assigned);
  QCOMPARE(static_cast<double>(edit->Value()), value);
  QCOMPARE(static_cast<int>(log.changes.size()), events);
  if (events == 1) {
    QCOMPARE(log.changes[0].oldValue, initial);
    QCOMPARE(log.changes[0].newValue, value);
  }
}

void ExtEditTest::spinClickCommitsTypedTextThenSteps() {
  QWidget dialog;
  auto* edit = new TSpinExtEdit(&dialog);
  Configure(*edit, "#####0.00", -100, 100, 1);
  edit->SetValueStep(0.5L);
  ChangeLog log;
  edit->onChangeValue = log.Handler();
  dialog.show();

  TypeOver(*edit, "3");
  QTest::mouseClick(edit->SpinButton(), Qt::LeftButton, {}, UpHalf(*edit->SpinButton()));
  QCOMPARE(edit->Value(), 3.5L);
  QCOMPARE(edit->text(), QStringLiteral(" 3.50"));
  // The click first commits the typed 3 and then steps from it, giving 1 to 3 and 3 to 3.5.
  // Stepping from the old number would have given 1.5.
  QCOMPARE(static_cast<int>(log.changes.size()), 2);
  QCOMPARE(log.changes[0].oldValue, 1.0);
  QCOMPARE(log.changes[0].newValue, 3.0);
  QCOMPARE(log.changes[1].oldValue, 3.0);
  QCOMPARE(log.changes[1].newValue, 3.5);

  QTest::mouseClick(edit->SpinButton(), Qt::LeftButton, {}, DownHalf(*edit->SpinButton()));
  QCOMPARE(edit->Value(), 3.0L);
  // Nothing was typed this time, so the commit before the step raises nothing and the step adds
  // the only event.
  QCOMPARE(static_cast<int>(log.changes.size()), 3);

  // Arrow keys move the cursor, they never step.
  QTest::keyClick(edit, Qt::Key_Up);
  QTest::keyClick(edit, Qt::Key_Down);
  QCOMPARE(edit->Value(), 3.0L);
}

void ExtEditTest::spinClickLeavesTheFocusInTheEdit() {
  QWidget dialog;
  auto* edit = new TSpinExtEdit(&dialog);
  auto* other = new TExtEdit(&dialog);
  other->move(0, 40);
  ShowActive(dialog);

  other->setFocus();
  TypeOver(*other, "0.5");
  // The button itself refuses the focus, so the click has to hand it to the edit. That takes it
  // from the other edit, whose typed text is then committed.
  QTest::mouseClick(edit->SpinButton(), Qt::LeftButton, {}, UpHalf(*edit->SpinButton()));
  QVERIFY(edit->hasFocus());
  QCOMPARE(other->Value(), 0.5L);  // the other edit lost the focus and committed
  QCOMPARE(edit->Value(), 0.1L);
}

void ExtEditTest::holdingTheSpinButtonRepeats() {
  QWidget dialog;
  auto* edit = new TSpinExtEdit(&dialog);
  // The wide bounds leave room for every repeat, so clamping can't end the counting early.
  Configure(*edit, "#####0", -1000, 1000, 0);
  edit->SetValueStep(1);
  dialog.show();

  TSpinButton* button = edit->SpinButton();
  QTest::mousePress(button, Qt::LeftButton, {}, UpHalf(*button));
  QCOMPARE(edit->Value(), Extended{1});  // the press itself clicks once
  QTest::qWait(TSpinButton::InitRepeatPause + 10 * TSpinButton::RepeatPause);
  QTest::mouseRelease(button, Qt::LeftButton, {}, UpHalf(*button));
  const Extended held = edit->Value();
  // The wait has room for about ten repeats. Asking for only two beyond the press keeps a slow
  // machine from failing the test.
  QVERIFY2(held >= 3, qPrintable(QString::number(static_cast<double>(held))));
  QTest::qWait(3 * TSpinButton::RepeatPause);
  // A timer still running after the release would have moved the number within these three pauses.
  QCOMPARE(edit->Value(), held);
}

void ExtEditTest::initLoadsWithoutClampingOrEvent() {
  QWidget dialog;
  auto* edit = new TSpinExtEdit(&dialog);
  Configure(*edit, "#####0.00 V", 0.000001L, 20, 5);
  edit->SetQueryCod(7);
  edit->SetValueAdr(9);
  edit->setEnabled(false);
  ChangeLog log;
  edit->onChangeValue = log.Handler();
  // Starting values that no correct call would leave behind, so a handler that is never called
  // fails the comparisons.
  int seenCod = -1, seenAdr = -1;
  Extended seenValue = -1;
  // The last argument works both ways: it arrives with the current 5 and leaves with the number to
  // load. The 25 lies above the bound of 20 on purpose.
  edit->onInit = [&](TValueControl& sender, int cod, int adr, Extended& v) {
    QCOMPARE(&sender, static_cast<TValueControl*>(edit));
    seenCod = cod;
    seenAdr = adr;
    seenValue = v;
    v = 25;
  };
  dialog.show();

  edit->Init();
  QVERIFY(edit->isEnabled());
  QCOMPARE(seenCod, 7);
  QCOMPARE(seenAdr, 9);
  QCOMPARE(seenValue, Extended{5});
  QCOMPARE(edit->Value(), Extended{25});
  QCOMPARE(edit->text(), QStringLiteral(" 25.00 V"));
  // The window is shown and the text changed from 5.00 to 25.00, so an ordinary assignment would
  // have raised an event here.
  QVERIFY(log.changes.empty());

  // Without onInit, Init only enables.
  auto* bare = new TExtEdit(&dialog);
  bare->SetValue(0.5L);
  bare->setEnabled(false);
  bare->Init();
  QVERIFY(bare->isEnabled());
  QCOMPARE(bare->text(), QStringLiteral(" 0.50"));
}

void ExtEditTest::passDisablesAndShowsTheClampedZero() {
  QWidget dialog;
  auto* edit = new TSpinExtEdit(&dialog);
  Configure(*edit, "#####0.00 V", 0.000001L, 20, 5);
  ChangeLog log;
  edit->onChangeValue = log.Handler();
  dialog.show();

  edit->Pass();
  QVERIFY(!edit->isEnabled());
  // Pass assigns zero but, unlike Init, respects the bounds, so the lower bound is stored.
  QCOMPARE(edit->Value(), 0.000001L);
  QCOMPARE(edit->text(), QStringLiteral(" 0.00 V"));
  QVERIFY(log.changes.empty());
}

void ExtEditTest::initAllAndPassAllTakeTheExactClassOfOneWindow() {
  QStringList visited;
  auto named = [&visited](TExtEdit* edit, const QString& name) {
    edit->setEnabled(false);
    // The name is captured by value because the parameter is gone when the handler runs. The list
    // is captured by reference and is declared before the windows, so it outlives them.
    edit->onInit = [&visited, name](TValueControl&, int, int, Extended&) { visited << name; };
    return edit;
  };
  QWidget dialog;
  auto* box = new QGroupBox(&dialog);
  TExtEdit* a = named(new TExtEdit(&dialog), "a");
  // A TSpinExtEdit is also a TExtEdit, so a walk that accepted derived classes would visit b and d
  // twice.
  TExtEdit* b = named(new TSpinExtEdit(box), "b");
  TExtEdit* c = named(new TExtEdit(box), "c");
  TExtEdit* d = named(new TSpinExtEdit(&dialog), "d");
  QWidget otherWindow;
  TExtEdit* e = named(new TSpinExtEdit(&otherWindow), "e");
  TExtEdit* f = named(new TExtEdit(&otherWindow), "f");
  {
    // A deleted edit drops out of the walk.
    std::unique_ptr<TSpinExtEdit> gone(new TSpinExtEdit(&dialog));
  }

  TSpinExtEdit::InitAll(&dialog);
  QCOMPARE(visited, QStringList({"b", "d"}));
  TExtEdit::InitAll(&dialog);
  // The walk follows creation order, not the widget tree: a comes before c although the box
  // holding c was created before a.
  QCOMPARE(visited, QStringList({"b", "d", "a", "c"}));
  QVERIFY(!e->isEnabled() && !f->isEnabled());

  TSpinExtEdit::PassAll(&dialog);
  QVERIFY(!b->isEnabled() && !d->isEnabled());
  QVERIFY(a->isEnabled() && c->isEnabled());
  TExtEdit::PassAll(box);  // any widget of the window names the window
  QVERIFY(!a->isEnabled() && !c->isEnabled());
}

// Supplies main() with the application object that widgets need and runs the private slots as
// tests.
QTEST_MAIN(ExtEditTest)
#include "ExtEditTest.moc"
