// The main window at work: the unfolding panel and the clock it writes, the
// clock display, the buttons that write pending settings first, the hidden
// service action and the File and "?" menus. One started program serves
// every case.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include <sys/stat.h>

#include "Application.h"
#include "CommandCodes.h"
#include "DateTimeText.h"
#include "Info_.h"
#include "PlantedLink.h"
#include "Pribor_Fun.h"
#include "ProgramFixture.h"
#include "ProgramFolder.h"
#include "SettingsImage.h"
#include "UiTestMain.h"
#include "Unit1.h"
#include "WidgetActions.h"
#include "Windows.h"

namespace {

// Drives the main window of one started program against the simulated recorder. What happens
// during the start is recorded by two connections made beforehand and judged later by the first
// case. Before each case the scripted answers, the messages and the list of received commands are
// emptied; after each case the settings image and its two flags are put back. Cases then act
// through buttons, menu items or mouse presses, and compare the questions asked, the commands
// received and the image. The question texts are compared in full.
const std::string kPendingWrite =
    "Произведенные Вами изменения установок будут записаны в регистратор. Вы уверены в их правильности?";
const std::string kFillQuestion = "AT24WP = $FF. Вы уверены?";

// The result of LongWriteCode is dereferenced, so the memory space named here must have a long
// write code.
uint8_t ClockWriteCode() { return *LongWriteCode(msClock); }
uint8_t SettingsWriteCode() { return *LongWriteCode(msSettings); }

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();

  void panelUnfoldsInTenStepsAndWritesTheClockOnce();
  void clockShowsTheRecorderTimeOrQuestionMarks();
  void serviceInformationButtonWritesPendingSettingsFirst_data();
  void serviceInformationButtonWritesPendingSettingsFirst();
  void serviceActionNeedsShiftCtrlAltAndTheRightButton_data();
  void serviceActionNeedsShiftCtrlAltAndTheRightButton();
  void saveMenuItemSavesToTheChosenFile();
  void fileMenuRefusesAnOutputItCannotWriteBeforeAnything_data();
  void fileMenuRefusesAnOutputItCannotWriteBeforeAnything();
  void helpMenuItemApologises();

 private:
  // Created in initTestCase and released in cleanupTestCase, so the windows and the simulated
  // recorder live on from case to case.
  std::unique_ptr<ProgramFixture> f_;
  std::vector<int> panelWidths_;  // after each Timer4 tick
  // -1 stands for "the panel never unfolded", which no number of received commands can match.
  int clockWritesAtUnfold_ = -1;
  // The image as it was once the panel had unfolded; cleanup copies it back and the service action
  // is compared with it.
  std::vector<uint8_t> downloadedImage_;
};

void MainWindowTest::initTestCase() {
  f_ = std::make_unique<ProgramFixture>();
  f_->CreateWindows();
  // Connected before Start so that no tick is missed. Qt calls slots in the order they were
  // connected, so this one sees the width left by handlers connected earlier.
  connect(Form1->Timer4, &QTimer::timeout, this, [this] { panelWidths_.push_back(Form1->Panel1->width()); });
  // The count is taken at the moment of unfolding because init empties the list of received
  // commands before the first case could look at it.
  connect(Form1, &TForm1::PanelUnfolded, this, [this] { clockWritesAtUnfold_ = f_->ReceivedCount(ClockWriteCode()); });
  QVERIFY(f_->Start());
  // The clock must not be written by the start itself, only once the panel has unfolded.
  QCOMPARE(f_->ReceivedCount(ClockWriteCode()), 0);
  QVERIFY(f_->WaitForPanel());
  downloadedImage_.assign(SettingsImage.begin(), SettingsImage.end());
}

void MainWindowTest::cleanupTestCase() { f_.reset(); }

void MainWindowTest::init() {
  f_->ui.answers.clear();
  f_->ui.questions.clear();
  f_->ui.messages.clear();
  f_->Sim().ClearReceived();
}

void MainWindowTest::cleanup() {
  // Checks that the prepared script was used up, so a case must not prepare an answer for a
  // question it does not expect.
  f_->ui.ExpectScriptUsed();
  if (Info_Form->isVisible()) Info_Form->hide();
  // The cases share one image, and the service action may have filled it with $FF.
  std::copy(downloadedImage_.begin(), downloadedImage_.end(), SettingsImage.begin());
  SettingsDirty = false;
  // Set to true on purpose: the save case can then tell that saving cleared it.
  SettingsChanged = true;
}

void MainWindowTest::panelUnfoldsInTenStepsAndWritesTheClockOnce() {
  // Ten steps of 23 pixels: 10 × 23 = 230, the final width.
  const std::vector<int> expected = {23, 46, 69, 92, 115, 138, 161, 184, 207, 230};
  QCOMPARE(panelWidths_, expected);
  QCOMPARE(Form1->Panel1->width(), 230);
  QVERIFY(!Form1->Timer4->isActive());
  QVERIFY(Form1->StaticText1->isVisible());

  // One clock write as WriteClock makes it, and none since.
  QTest::qWait(1200);
  // init has emptied the list, so 0 means that no further clock write came, neither between the
  // unfolding and this case nor during the wait.
  QCOMPARE(f_->ReceivedCount(ClockWriteCode()), 0);
  // One write made here serves as the measure: it must produce as many commands as were counted at
  // the unfolding. A double write there would give a larger number, and the case need not know how
  // many commands one write takes.
  QVERIFY(WriteClock(msClock, 0));
  QCOMPARE(clockWritesAtUnfold_, f_->ReceivedCount(ClockWriteCode()));
}

void MainWindowTest::clockShowsTheRecorderTimeOrQuestionMarks() {
  Form1->Timer2Timer();
  const QString shown = Form1->StaticText1->text();
  QVERIFY2(shown != QStringLiteral("???") && !shown.isEmpty(), qPrintable(shown));

  sim::Faults unreadableClock;
  // Makes the simulated recorder fail at the address the clock is read from, so the tick finds no
  // time to show.
  unreadableClock.failSpace = msClock;
  unreadableClock.failAddress = 0;
  f_->Sim().SetFaults(unreadableClock);
  Form1->Timer2Timer();
  // Removed before the comparison, since a failing QCOMPARE returns at once and would leave the
  // fault to the later cases.
  f_->Sim().SetFaults({});
  QCOMPARE(Form1->StaticText1->text(), QStringLiteral("???"));

  double now = 0;
  // The clock must be readable again before the next tick; question marks after that would come
  // from the display, not from the recorder.
  QVERIFY(ReadClock(msClock, 0, now));
  Form1->Timer2Timer();
  QVERIFY(Form1->StaticText1->text() != QStringLiteral("???"));
}

void MainWindowTest::serviceInformationButtonWritesPendingSettingsFirst_data() {
  QTest::addColumn<bool>("dirty");
  QTest::addColumn<int>("answer");  // Answer
  QTest::addColumn<bool>("asked");
  QTest::addColumn<int>("settingsWrites");
  QTest::addColumn<bool>("opened");
  QTest::newRow("nothing pending") << false << int(Answer::Yes) << false << 0 << true;
  // Declining the write also keeps the service information window closed.
  QTest::newRow("pending, No") << true << int(Answer::No) << true << 0 << false;
  // The number of write commands is compared exactly, so a write that is cut short or done twice
  // fails.
  QTest::newRow("pending, Yes") << true << int(Answer::Yes) << true << 1235 << true;
}

void MainWindowTest::serviceInformationButtonWritesPendingSettingsFirst() {
  QFETCH(bool, dirty);
  QFETCH(int, answer);
  QFETCH(bool, asked);
  QFETCH(int, settingsWrites);
  QFETCH(bool, opened);
  SettingsDirty = dirty;
  // An answer is prepared only when the question is expected; left over, it would break the check
  // in cleanup.
  if (asked) f_->ui.answers = {Answer(answer)};
  ClickButton(Form1->Button10);
  QCOMPARE(f_->ui.questions, asked ? std::vector<std::string>{kPendingWrite} : std::vector<std::string>{});
  QCOMPARE(f_->ReceivedCount(SettingsWriteCode()), settingsWrites);
  QCOMPARE(Info_Form->isVisible(), opened);
  if (settingsWrites > 0) QVERIFY(!SettingsDirty);
}

void MainWindowTest::serviceActionNeedsShiftCtrlAltAndTheRightButton_data() {
  const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
  QTest::addColumn<int>("button");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<bool>("onAControl");
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("asked");
  QTest::addColumn<bool>("filled");
  // Each of the first three rows breaks one condition: Shift is missing, the button is the left
  // one, or the press lands on a control. None of them may even ask.
  QTest::newRow("Ctrl and Alt only") << int(Qt::RightButton) << int(Qt::ControlModifier | Qt::AltModifier) << false
                                     << int(Answer::Yes) << false << false;
  QTest::newRow("left button") << int(Qt::LeftButton) << int(all) << false << int(Answer::Yes) << false << false;
  QTest::newRow("on a button") << int(Qt::RightButton) << int(all) << true << int(Answer::Yes) << false << false;
  QTest::newRow("all four, No") << int(Qt::RightButton) << int(all) << false << int(Answer::No) << true << false;
  QTest::newRow("all four, Yes") << int(Qt::RightButton) << int(all) << false << int(Answer::Yes) << true << true;
}

void MainWindowTest::serviceActionNeedsShiftCtrlAltAndTheRightButton() {
  QFETCH(int, button);
  QFETCH(int, modifiers);
  QFETCH(bool, onAControl);
  QFETCH(int, answer);
  QFETCH(bool, asked);
  QFETCH(bool, filled);
  if (asked) f_->ui.answers = {Answer(answer)};
  // Both flags must come out as they were, even when the image is filled.
  const bool dirty = SettingsDirty, changed = SettingsChanged;

  // The cast gives both branches of the conditional the common type QWidget*.
  QWidget* target = onAControl ? static_cast<QWidget*>(Form1->Button1) : Form1->Panel1;
  const QPoint at = onAControl ? Form1->Button1->rect().center() : QPoint(3, 200);  // left of the group boxes
  PressMouse(target, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers), at);

  QCOMPARE(f_->ui.questions, asked ? std::vector<std::string>{kFillQuestion} : std::vector<std::string>{});
  const bool allFF = std::all_of(SettingsImage.begin(), SettingsImage.end(), [](uint8_t b) { return b == 0xFF; });
  QCOMPARE(allFF, filled);
  // Without a fill the image must still match the downloaded one byte for byte, so a partial fill
  // is caught too.
  if (!filled) QVERIFY(std::equal(downloadedImage_.begin(), downloadedImage_.end(), SettingsImage.begin()));
  QCOMPARE(SettingsDirty, dirty);
  QCOMPARE(SettingsChanged, changed);
  QCOMPARE(f_->ReceivedCount(SettingsWriteCode()), 0);  // only the image changes
}

void MainWindowTest::saveMenuItemSavesToTheChosenFile() {
  // Given without an extension; the program has to add ".krn" itself, as the file looked for below
  // shows.
  const QString path = f_->TempPath(QStringLiteral("crane"));
  f_->ui.saveFiles = {path.toStdString()};
  TriggerMenuItem(Form1->N5);

  // init does not empty the list of dialogs, so the latest entry is the one to look at.
  QCOMPARE(f_->ui.dialogs.back().filter, std::string("Файлы параметров крана|*.krn"));
  QCOMPARE(QString::fromStdString(f_->ui.dialogs.back().initialFolder), FileDialogFolder());
  QFile saved(path + QStringLiteral(".krn"));
  QVERIFY(saved.exists());
  QCOMPARE(saved.size(), qint64{4938});
  QVERIFY(!SettingsChanged);
}

void MainWindowTest::fileMenuRefusesAnOutputItCannotWriteBeforeAnything_data() {
  QTest::addColumn<bool>("storage");  // "Прочитать данные накопителя в файл", else the settings save
  QTest::addColumn<bool>("planted");  // another user's link in a shared folder, else a named pipe
  QTest::newRow("storage read-out to a named pipe") << true << false;
  QTest::newRow("settings save to a named pipe") << false << false;
  QTest::newRow("storage read-out through another user's link") << true << true;
  QTest::newRow("settings save through another user's link") << false << true;
}

// The message names the output and says why; no question is asked, the
// recorder's storage is neither read nor changed, the link's target stays.
void MainWindowTest::fileMenuRefusesAnOutputItCannotWriteBeforeAnything() {
  QFETCH(bool, storage);
  QFETCH(bool, planted);
  const std::string extension = storage ? ".nkp" : ".krn";
  // The name "x" serves only to learn the fixture's temporary folder; no such file is created.
  const std::string folder = QFileInfo(f_->TempPath(QStringLiteral("x"))).path().toStdString();
  const std::string victim = folder + "/victim";
  QFile victimFile(QString::fromStdString(victim));
  QVERIFY(victimFile.open(QIODevice::WriteOnly));
  // Known contents for the link's target: a save that followed the link would replace them.
  victimFile.write("old");
  victimFile.close();
  std::string path;
  std::string message;
  if (planted) {
    const auto link = PlantForeignLink(folder, "planted" + extension, victim);
    // Giving a file away needs root. The skip comes before any script is prepared, so cleanup
    // finds nothing unused.
    if (!link) QSKIP("only root can give a link another owner");
    path = *link;
    message = "Не удаётся записать файл \"" + path +
              "\": это символическая ссылка, которую создал другой пользователь в общей папке \"" + folder +
              "/shared\"; по таким ссылкам файлы не сохраняются";
  } else {
    path = folder + "/pipe" + extension;
    // Nobody reads from this pipe, and opening it for writing would normally block until someone
    // does, so the refusal has to come before the file is opened.
    QCOMPARE(mkfifo(path.c_str(), 0600), 0);
    message = "Не удаётся записать файл \"" + path + "\": это именованный канал, а не файл";
  }
  // The lambda returns a copy, so the later comparison is with the storage as it was before the
  // menu item ran.
  const auto before = f_->Sim().WithMemories([](sim::Memories& m) { return m.storage; });
  f_->ui.saveFiles = {path};
  f_->ui.expectedMessages = {message};
  RunReportingErrors([&] { TriggerMenuItem(storage ? Form1->N8 : Form1->N5); });

  QCOMPARE(f_->ui.messages, std::vector<std::string>{message});
  QVERIFY(f_->ui.questions.empty());
  QCOMPARE(f_->Sim().StorageReadBegins(), 0);
  QVERIFY(f_->Sim().WithMemories([](sim::Memories& m) { return m.storage; }) == before);
  QVERIFY(victimFile.open(QIODevice::ReadOnly));
  QCOMPARE(victimFile.readAll(), QByteArray("old"));
}

void MainWindowTest::helpMenuItemApologises() {
  // Set before the item is triggered, because the message comes up within that call.
  f_->ui.expectedMessages = {"Приносим извинения, файл справки еще не готов."};
  TriggerMenuItem(Form1->N7);
  QCOMPARE(f_->ui.messages, std::vector<std::string>{"Приносим извинения, файл справки еще не готов."});
}

K7_UI_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
