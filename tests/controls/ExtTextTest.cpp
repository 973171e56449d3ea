// The polled display on real widgets, offscreen: its text, the change event
// rule, polling between Init and Pass, the query timer and InitAll/PassAll.
#include <QGroupBox>
#include <QTimer>
#include <QtTest>
#include <vector>

#include "ExtEdit.h"
#include "ExtText.h"

namespace {

// Counts queries and answers each with the next number.
struct Poller {
  // The count doubles as the answer, so the display's number shows which query it last took over.
  int queries = 0;
  // One entry per query, in order. In the polling test, entry 0 belongs to the query made by Init.
  std::vector<bool> timerActiveDuringQuery;
  TQueryEvent Handler(TExtText* display) {
    return [this, display](TValueControl&, int, int, Extended& v) {
      ++queries;
      // Read inside the query, since the timer may be in another state once the tick has ended.
      timerActiveDuringQuery.push_back(display->QueryTimer()->isActive());
      v = queries;
    };
  }
};

// A live display as the dialogs set one up.
TExtText* LiveDisplay(QWidget* parent, int interval) {
  auto* display = new TExtText(parent);
  // Starts disabled so that a test can tell what enabling changes. The timer runs nevertheless as
  // soon as AutoQuery is on. The parent owns the display.
  display->setEnabled(false);
  display->SetValueFormat("#####0.00 V");
  display->SetQueryInterval(interval);
  display->SetAutoQuery(true);
  return display;
}

// A display of exactly another class, which TExtText::InitAll must skip.
class TDerivedText : public TExtText {
 public:
  using TExtText::TExtText;
};

// Covers ten intervals of 30 ms or fifteen of 20 ms, so a poll that should not happen has ample
// chance to show up.
constexpr int kQuiet = 300;  // ms to wait where nothing may happen

}  // namespace

class ExtTextTest : public QObject {
  Q_OBJECT
 private slots:
  void newDisplayHasItsCreationDefaults();
  void showsCaptionAndNumberWithoutClamping();
  void changeEventFollowsTheAssignmentRule_data();
  void changeEventFollowsTheAssignmentRule();
  void pollsOnlyWhileShownAndEnabled();
  void aQueryThatTurnsAutoQueryOffEndsPolling();
  void newIntervalTakesEffectAtOnce();
  void initQueriesOnceAndMayRaiseTheEvent();
  void passShowsThePatternAtZeroWithoutEvent();
  void initAllAndPassAllTakeTheExactClassOfOneWindow();
};

void ExtTextTest::newDisplayHasItsCreationDefaults() {
  TExtText display;
  // The text is a blank, the caption, a blank, the formatted number and a final blank. With no
  // caption the first two blanks meet, and the pattern's own trailing blank makes two at the end.
  QCOMPARE(display.text(), QStringLiteral("  0.00  "));
  QCOMPARE(display.ValueFormat(), QStringLiteral("#####0.00 "));
  QCOMPARE(display.ValueCaption(), QString());
  QCOMPARE(display.Value(), Extended{0});
  QCOMPARE(display.ValueMin(), Extended{-1});
  QCOMPARE(display.ValueMax(), Extended{1});
  QCOMPARE(display.size(), QSize(70, 25));
  QCOMPARE(display.font().pointSize(), 16);
  QCOMPARE(display.BorderStyle(), sbsNone);
  QVERIFY(!display.AutoQuery());
  QCOMPARE(display.QueryInterval(), 1000);
  QVERIFY(!display.QueryTimer()->isActive());
  // The interval is already set on the idle timer, so turning AutoQuery on is enough to start it.
  QCOMPARE(display.QueryTimer()->interval(), 1000);
}

void ExtTextTest::showsCaptionAndNumberWithoutClamping() {
  TExtText display;
  display.SetValueCaption("U=");
  display.SetValueFormat("#####0.00 V");
  display.SetValue(2.5L);
  QCOMPARE(display.text(), QStringLiteral(" U= 2.50 V "));
  display.SetValue(5);
  // The bounds are still -1 and 1. An edit would have stored 1, while the display keeps what it
  // was given.
  QCOMPARE(display.Value(), Extended{5});
  QCOMPARE(display.text(), QStringLiteral(" U= 5.00 V "));
  display.SetValue(-12.5L);
  QCOMPARE(display.text(), QStringLiteral(" U= -12.50 V "));
}

void ExtTextTest::changeEventFollowsTheAssignmentRule_data() {
  QTest::addColumn<QString>("where");
  QTest::addColumn<double>("initial");
  QTest::addColumn<double>("assigned");
  QTest::addColumn<int>("events");

  QTest::newRow("assignment by code") << "shown" << 0.25 << 0.5 << 1;
  // Both numbers show as 0.00, and the event depends on the shown text.
  QTest::newRow("change below the shown decimals") << "shown" << 0.001 << 0.004 << 0;
  QTest::newRow("hidden dialog") << "hidden dialog" << 0.25 << 0.5 << 0;
  QTest::newRow("disabled display") << "disabled" << 0.25 << 0.5 << 0;
}

void ExtTextTest::changeEventFollowsTheAssignmentRule() {
  QFETCH(QString, where);
  QFETCH(double, initial);
  QFETCH(double, assigned);
  QFETCH(int, events);

  QWidget dialog;
  auto* display = new TExtText(&dialog);
  // Assigned before the handler is attached, so it isn't counted.
  display->SetValue(initial);
  std::vector<std::pair<double, double>> changes;
  display->onChangeValue = [&](TValueControl&, Extended o, Extended n) {
    changes.emplace_back(static_cast<double>(o), static_cast<double>(n));
  };
  if (where != "hidden dialog") dialog.show();
  if (where == "disabled") display->setEnabled(false);

  display->SetValue(assigned);
  display->SetValueCaption("x");  // re-renders, never raises
  // For the row with 0.004 this changes the text from 0.00 to 0.004, and still no event may come:
  // only assigning a number can raise one.
  display->SetValueFormat("#0.000");
  QCOMPARE(static_cast<int>(changes.size()), events);
  if (events == 1) QCOMPARE(changes[0], std::make_pair(initial, assigned));
}

void ExtTextTest::pollsOnlyWhileShownAndEnabled() {
  QWidget dialog;
  TExtText* display = LiveDisplay(&dialog, 30);
  Poller poller;
  display->onQuery = poller.Handler(display);

  // The timer runs from creation, but a hidden dialog is never polled.
  QVERIFY(display->QueryTimer()->isActive());
  // The timer ticks during this wait, so each tick has to check for itself that the display is
  // shown and enabled.
  QTest::qWait(kQuiet);
  QCOMPARE(poller.queries, 0);

  // Shown, but still disabled as designed.
  dialog.show();
  QTest::qWait(kQuiet);
  QCOMPARE(poller.queries, 0);

  TExtText::InitAll(&dialog);
  // No events have been processed since the call, so this one query came from Init directly and
  // not from a tick.
  QCOMPARE(poller.queries, 1);
  QTRY_VERIFY_WITH_TIMEOUT(poller.queries >= 5, 10000);
  // Each tick stops the timer while the handler runs (Init leaves it alone).
  for (std::size_t i = 1; i < poller.timerActiveDuringQuery.size(); ++i) QVERIFY(!poller.timerActiveDuringQuery[i]);
  QVERIFY(display->QueryTimer()->isActive());
  // Retried, because a further tick may change both sides while the test waits.
  QTRY_COMPARE_WITH_TIMEOUT(display->Value(), Extended(poller.queries), 5000);

  dialog.hide();
  // Hiding doesn't run the event loop for ticks, so the count is still that of the last query made
  // while shown.
  const int whileHidden = poller.queries;
  QTest::qWait(kQuiet);
  QCOMPARE(poller.queries, whileHidden);

  dialog.show();
  // The display stayed enabled while hidden, so polling resumes without another Init.
  QTRY_VERIFY_WITH_TIMEOUT(poller.queries > whileHidden, 10000);

  TExtText::PassAll(&dialog);
  const int afterPass = poller.queries;
  QCOMPARE(display->text(), QStringLiteral("  0.00 V "));
  QTest::qWait(kQuiet);
  QCOMPARE(poller.queries, afterPass);
  // A late query would have replaced the zero with its count, so the text is checked again after
  // the wait.
  QCOMPARE(display->text(), QStringLiteral("  0.00 V "));
}

void ExtTextTest::aQueryThatTurnsAutoQueryOffEndsPolling() {
  QWidget dialog;
  TExtText* display = LiveDisplay(&dialog, 20);
  // Enabled directly and not through Init, so the first query comes from a tick.
  display->setEnabled(true);
  int queries = 0;
  display->onQuery = [&](TValueControl&, int, int, Extended& v) {
    ++queries;
    v = 7;
    // This runs while the tick has the timer stopped. The tick must not start it again afterwards,
    // yet it still has to store the 7.
    display->SetAutoQuery(false);
  };
  dialog.show();
  QTRY_COMPARE_WITH_TIMEOUT(queries, 1, 5000);
  QTest::qWait(kQuiet);
  QCOMPARE(queries, 1);
  QVERIFY(!display->QueryTimer()->isActive());
  QCOMPARE(display->Value(), Extended{7});
}

void ExtTextTest::newIntervalTakesEffectAtOnce() {
  TExtText display;
  display.SetAutoQuery(true);
  QVERIFY(display.QueryTimer()->isActive());
  QTest::qWait(kQuiet);
  display.SetQueryInterval(60000);
  QVERIFY(display.QueryTimer()->isActive());
  QCOMPARE(display.QueryTimer()->interval(), 60000);
  // Changing the interval without a restart would leave at most about 700 ms of the first second.
  // The margin of 30 s tolerates a slow machine.
  QVERIFY(display.QueryTimer()->remainingTime() > 30000);  // restarted, not 1 s minus the wait

  // An interval of 0 stops the timer instead of firing it on every idle pass.
  display.SetQueryInterval(0);
  QVERIFY(!display.QueryTimer()->isActive());
  display.SetQueryInterval(250);
  // AutoQuery stayed on while the interval was 0, so a positive interval alone brings the timer
  // back.
  QVERIFY(display.QueryTimer()->isActive());
  display.SetAutoQuery(false);
  QVERIFY(!display.QueryTimer()->isActive());
}

void ExtTextTest::initQueriesOnceAndMayRaiseTheEvent() {
  QWidget dialog;
  auto* stored = new TExtText(&dialog);
  stored->SetValueAdr(6);
  stored->SetQueryCod(3);
  int changes = 0;
  stored->onChangeValue = [&](TValueControl&, Extended, Extended) { ++changes; };
  // AutoQuery is off for this display, so Init's query does not depend on polling.
  stored->onQuery = [&](TValueControl& sender, int cod, int adr, Extended& v) {
    QCOMPARE(&sender, static_cast<TValueControl*>(stored));
    QCOMPARE(cod, 3);
    QCOMPARE(adr, 6);
    v = 1.5L;
  };
  auto* passive = new TExtText(&dialog);
  passive->SetValue(0.5L);
  passive->setEnabled(false);
  int passiveChanges = 0;
  passive->onChangeValue = [&](TValueControl&, Extended, Extended) { ++passiveChanges; };
  dialog.show();

  stored->Init();
  QCOMPARE(stored->text(), QStringLiteral("  1.50  "));
  // Unlike the Init of the edits, this one assigns the number by the ordinary rule: the display is
  // shown and enabled, and its text went from 0.00 to 1.50.
  QCOMPARE(changes, 1);
  QVERIFY(!stored->QueryTimer()->isActive());  // Init does not touch the timer

  passive->Init();
  QVERIFY(passive->isEnabled());
  QCOMPARE(passive->text(), QStringLiteral("  0.50  "));
  // With no onQuery there is nothing to load, so Init only enables and the number stays.
  QCOMPARE(passiveChanges, 0);
}

void ExtTextTest::passShowsThePatternAtZeroWithoutEvent() {
  QWidget dialog;
  auto* display = new TExtText(&dialog);
  display->SetValueFormat("##0.0°");
  display->SetValue(45);
  int changes = 0;
  display->onChangeValue = [&](TValueControl&, Extended, Extended) { ++changes; };
  dialog.show();

  display->Pass();
  QVERIFY(!display->isEnabled());
  QCOMPARE(display->Value(), Extended{0});
  QCOMPARE(display->text(), QStringLiteral("  0.0° "));
  // The text went from 45.0 to 0.0 in a shown window, so an ordinary assignment would have raised
  // the event.
  QCOMPARE(changes, 0);
}

void ExtTextTest::initAllAndPassAllTakeTheExactClassOfOneWindow() {
  QStringList queried;
  auto named = [&queried](TExtText* display, const QString& name) {
    display->setEnabled(false);
    display->onQuery = [&queried, name](TValueControl&, int, int, Extended&) { queried << name; };
    return display;
  };
  QWidget dialog;
  auto* box = new QGroupBox(&dialog);
  TExtText* a = named(new TExtText(&dialog), "a");
  // The class has no Q_OBJECT of its own, so its Qt class name is inherited. Telling it from
  // TExtText takes the real C++ type.
  TExtText* b = named(new TDerivedText(&dialog), "b");
  TExtText* c = named(new TExtText(box), "c");
  auto* edit = new TSpinExtEdit(&dialog);
  // Shares the list with the displays, so an edit caught by the displays' walk would appear in it.
  edit->onInit = [&queried](TValueControl&, int, int, Extended&) { queried << "edit"; };
  QWidget otherWindow;
  TExtText* f = named(new TExtText(&otherWindow), "f");

  TExtText::InitAll(&dialog);
  QCOMPARE(queried, QStringList({"a", "c"}));
  QVERIFY(a->isEnabled() && c->isEnabled());
  QVERIFY(!b->isEnabled() && !f->isEnabled());

  // Both were still disabled, so without this the test could not tell whether PassAll had skipped
  // them.
  b->setEnabled(true);
  f->setEnabled(true);
  TExtText::PassAll(&dialog);
  QVERIFY(!a->isEnabled() && !c->isEnabled());
  QVERIFY(b->isEnabled() && f->isEnabled());
}

// Defines its own main(), so this test is built as a program separate from the one for the edits.
QTEST_MAIN(ExtTextTest)
#include "ExtTextTest.moc"
