// The windows around the main window: the progress window's blinking and
// timer, the About window's version, the error report of the event
// dispatch, and how file dialogs are set up.
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "About_.h"
#include "Errors.h"
#include "ProgramFixture.h"
#include "ProgramFolder.h"
#include "Progress_.h"
#include "QtInteraction.h"
#include "UiTestMain.h"
#include "Unit1.h"
#include "WidgetActions.h"
#include "Windows.h"

// Drives the small windows and helpers around the main window, each case with its own short-lived
// objects so that none depends on another. Window cases build a fixture with an empty port list,
// create the windows and then work through the global form pointers. The error case needs only a
// scripted interaction and a throwing button. The folder cases pass FileDialogFolder made-up paths
// or a temporary home and compare the folder it picks.
class MainAuxiliaryWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void progressTimerRunsOnlyWhileShown();
  void progressLabelBlinksOnTheTickParity();
  void progressBarShowsTheCallersPosition();
  void aboutShowsTheProgramVersionEveryTime();
  void handlerErrorsAreReportedAndTheProgramGoesOn_data();
  void handlerErrorsAreReportedAndTheProgramGoesOn();
  void fileDialogFiltersInQtForm();
  void fileDialogsStartInAWritableFolder_data();
  void fileDialogsStartInAWritableFolder();
  void fileDialogsFallBackToTheUsersFolders();
};

void MainAuxiliaryWindowsTest::progressTimerRunsOnlyWhileShown() {
  ProgramFixture f(std::vector<PortKind>{});
  f.CreateWindows();
  // Creating the windows must not start the timer; only showing does, and closing stops it again.
  QVERIFY(!Progress_Form->Timer1->isActive());
  Progress().SetCaption("Запись установок в регистратор.");
  Progress().Show();
  QVERIFY(Progress_Form->isVisible());
  QCOMPARE(Progress_Form->windowTitle(), QStringLiteral("Запись установок в регистратор."));
  QVERIFY(Progress_Form->Timer1->isActive());
  Progress().Close();
  QVERIFY(!Progress_Form->isVisible());
  QVERIFY(!Progress_Form->Timer1->isActive());
}

void MainAuxiliaryWindowsTest::progressLabelBlinksOnTheTickParity() {
  ProgramFixture f(std::vector<PortKind>{});
  f.CreateWindows();
  Progress_Form->Show();
  // The label is hidden after an odd tag and visible after an even one, so the first tick hides
  // it.
  const bool visibleAfter[] = {false, true, false, true};  // tags 1, 2, 3, 4
  for (bool expected : visibleAfter) {
    // The tick handler is called directly, so the case need not wait for the real timer.
    Progress_Form->Timer1Timer();
    QCOMPARE(Progress_Form->Label1->isVisible(), expected);
  }
  QCOMPARE(Progress_Form->Timer1Tag, 4);
  // A new showing goes on with the phase of the last one.
  Progress_Form->Close();
  // The tag is not reset by closing: it goes from 4 to 5, which is odd, so the first tick of the
  // new showing hides the label.
  Progress_Form->Show();
  Progress_Form->Timer1Timer();
  QCOMPARE(Progress_Form->Timer1Tag, 5);
  QVERIFY(!Progress_Form->Label1->isVisible());
  Progress_Form->Close();
}

void MainAuxiliaryWindowsTest::progressBarShowsTheCallersPosition() {
  ProgramFixture f(std::vector<PortKind>{});
  f.CreateWindows();
  // Positions outside 0 to 100 are clamped: 120 shows as 100 and -5 as 0. The first std::pair
  // fixes the element type for the bare braces after it.
  for (auto [position, shown] : {std::pair{16, 16}, {99, 99}, {120, 100}, {-5, 0}}) {
    Progress_Form->SetPosition(position);
    QCOMPARE(Progress_Form->ProgressBar1->value(), shown);
  }
}

void MainAuxiliaryWindowsTest::aboutShowsTheProgramVersionEveryTime() {
  ProgramFixture f(std::vector<PortKind>{});
  f.CreateWindows();
  // Two rounds, so that a text set only for the first showing would be noticed.
  for (int showing = 0; showing < 2; ++showing) {
    QString shown;
    // Queued before the window opens, because About1Click does not return until the window closes.
    // The zero timer fires inside the modal event loop, reads the label and presses the button
    // that ends the loop; without it the case would hang.
    QTimer::singleShot(0, About_Form, [&shown] {
      shown = About_Form->Label1->text();
      ClickButton(About_Form->Button1);
    });
    Form1->About1Click();  // modal until "ЗАКРЫТЬ"
    QCOMPARE(shown, QStringLiteral("Версия программы: 01.03"));
    QVERIFY(!About_Form->isVisible());
  }
}

void MainAuxiliaryWindowsTest::handlerErrorsAreReportedAndTheProgramGoesOn_data() {
  QTest::addColumn<int>("kind");
  QTest::newRow("range") << 0;
  QTest::newRow("floating point") << 1;
  QTest::newRow("file") << 2;
}

void MainAuxiliaryWindowsTest::handlerErrorsAreReportedAndTheProgramGoesOn() {
  QFETCH(int, kind);
  ScriptedInteraction ui;
  QPushButton button(QStringLiteral("Пуск"));
  button.show();
  int runs = 0;
  connect(&button, &QPushButton::clicked, [&] {
    ++runs;
    // Only the first click throws; the second one runs through and shows that the button still
    // works after the error.
    if (runs == 1) {
      if (kind == 0) throw RangeError("Адрес вне диапазона");
      if (kind == 1) throw FloatError("Переполнение");
      throw FileError("Файл недоступен");
    }
  });
  const char* expected[] = {"Адрес вне диапазона", "Переполнение", "Файл недоступен"};
  // Announced before the click, since the message appears while the click is being handled.
  ui.expectedMessages = {expected[kind]};

  ClickButton(&button);
  QCOMPARE(ui.messages, std::vector<std::string>{expected[kind]});

  // The next event is handled as usual: a timer, and the same button again.
  bool timerRan = false;
  QTimer::singleShot(0, [&] { timerRan = true; });
  // Returns as soon as the timer has run; the 5 seconds are only the limit for a failure.
  QVERIFY(QTest::qWaitFor([&] { return timerRan; }, 5000));
  ClickButton(&button);
  QCOMPARE(runs, 2);
  // Still the one message of the first click, so the second click reported nothing.
  QCOMPARE(ui.messages.size(), std::size_t{1});
}

void MainAuxiliaryWindowsTest::fileDialogFiltersInQtForm() {
  // Name and pattern, separated by a bar, become "name (pattern)"; several such pairs are joined
  // with two semicolons.
  QCOMPARE(QtFileFilter("Файлы параметров крана|*.krn"), QStringLiteral("Файлы параметров крана (*.krn)"));
  QCOMPARE(QtFileFilter("Файлы данных накопителя|*.nkp|Все файлы|*.*"),
           QStringLiteral("Файлы данных накопителя (*.nkp);;Все файлы (*.*)"));
  QCOMPARE(QtDefaultSuffix("*.nkp"), QStringLiteral("nkp"));
  QCOMPARE(QtDefaultSuffix(""), QString());
}

void MainAuxiliaryWindowsTest::fileDialogsStartInAWritableFolder_data() {
  QTest::addColumn<QString>("preferred");  // names in a fresh folder: "" for none
  QTest::addColumn<QString>("documents");
  QTest::addColumn<QString>("expected");  // "home" for the home folder
  const bool root = geteuid() == 0;       // root may write into a read-only folder
  QTest::newRow("writable folder") << "program"
                                   << "docs"
                                   << "program";
  // Without write permission the preferred folder is passed over for the documents folder. As root
  // the folder counts as writable and is kept.
  QTest::newRow("read-only folder") << "read-only"
                                    << "docs" << (root ? "read-only" : "docs");
  QTest::newRow("missing folder") << "missing"
                                  << "docs"
                                  << "docs";
  // Both candidates are absent, so the search ends at the home folder.
  QTest::newRow("no documents folder") << "missing"
                                       << "missing-docs"
                                       << "home";
  QTest::newRow("documents unknown") << "missing"
                                     << ""
                                     << "home";
  QTest::newRow("no preferred folder") << ""
                                       << "docs"
                                       << "docs";
}

void MainAuxiliaryWindowsTest::fileDialogsStartInAWritableFolder() {
  QFETCH(QString, preferred);
  QFETCH(QString, documents);
  QFETCH(QString, expected);
  QTemporaryDir dir;
  // Only these three folders are created; "missing" and "missing-docs" stay names without a
  // folder.
  QDir(dir.path()).mkpath(QStringLiteral("program"));
  QDir(dir.path()).mkpath(QStringLiteral("docs"));
  QDir(dir.path()).mkpath(QStringLiteral("read-only"));
  QVERIFY(
      QFile::setPermissions(dir.filePath(QStringLiteral("read-only")), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  // An empty name stays an empty path. Joined to the temporary folder it would give that folder
  // itself, which exists and is writable, and the rows with "" would test something else.
  const auto in = [&](const QString& name) { return name.isEmpty() ? QString() : dir.filePath(name); };
  // This folder is never created, yet it is the expected answer in two rows: the last resort is
  // returned without a check that it exists.
  const QString home = dir.filePath(QStringLiteral("home"));
  QCOMPARE(FileDialogFolder(in(preferred), in(documents), home), expected == "home" ? home : in(expected));
}

// The user's own folders: ~/Documents when it exists, else home; never the
// folder the program was started from.
void MainAuxiliaryWindowsTest::fileDialogsFallBackToTheUsersFolders() {
  QTemporaryDir home;
  // The environment belongs to the whole process, so the old values are kept for restoring.
  const QByteArray savedHome = qgetenv("HOME"), savedConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("HOME", home.path().toUtf8());
  // Qt's standard paths can take the documents folder from a settings file under XDG_CONFIG_HOME;
  // unset, the lookup falls back to .config in the temporary home.
  qunsetenv("XDG_CONFIG_HOME");
  const QString missing = home.filePath(QStringLiteral("no-such-folder"));
  // Asked once before Documents exists and once after, with the same argument, so an answer
  // remembered from the first call would fail.
  const QString withoutDocuments = FileDialogFolder(missing);
  QVERIFY(QDir(home.path()).mkpath(QStringLiteral("Documents")));
  const QString withDocuments = FileDialogFolder(missing);
  // The comparisons come after the environment is restored, because a failing QCOMPARE returns
  // from the function at once.
  qputenv("HOME", savedHome);
  if (!savedConfig.isEmpty()) qputenv("XDG_CONFIG_HOME", savedConfig);
  QCOMPARE(withoutDocuments, home.path());
  QCOMPARE(withDocuments, home.filePath(QStringLiteral("Documents")));
}

K7_UI_TEST_MAIN(MainAuxiliaryWindowsTest)
#include "MainAuxiliaryWindowsTest.moc"
