// Start-up of the program: the recorder search with its log, the version
// check, the settings download at start and what the main window enables.
#include <QAction>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "Find_.h"
#include "Pribor_Fun.h"
#include "ProgramFixture.h"
#include "Progress_.h"
#include "RefusedPort.h"
#include "SettingsImage.h"
#include "Transfers.h"
#include "UiTestMain.h"
#include "Unit1.h"
#include "Windows.h"

// Drives program start-up against simulated ports and checks what the user would meet: the search
// log, the message boxes, the enabled commands and whether the program ended. Each test builds its
// own ProgramFixture, creates the windows, scripts the messages it expects and then calls Start(),
// because the boxes of the search appear while Start() runs. Results are read from shared state,
// namely the global forms, VersionOk, SettingsDirty and SettingsImage, and from what the fixture
// recorded. The settings download goes on after Start(), so tests of it wait before they look.
// Refusal is made a metatype because QTest keeps its data columns as QVariant values.
Q_DECLARE_METATYPE(Refusal)

namespace {

// Compared in full, the spaces before the exclamation marks included, so a change of the program's
// wording has to be made here too.
const std::string kNoRecorder = "Не удается установить связь с регистратором ! Проверьте правильность соединений !";
const std::string kLineFailure = "Линия связи неустойчива ! Проверьте правильность монтажа !";

// Both ends are included and each port gives two lines, so (1, 15) yields 30 lines. The space that
// opens the second line is part of the log text and is compared as well.
QStringList MissingPortLines(int first, int last) {
  QStringList lines;
  for (int n = first; n <= last; ++n)
    lines << QStringLiteral("Проверка наличия COM%1").arg(n) << QStringLiteral(" COM%1 недоступен").arg(n);
  return lines;
}

}  // namespace

// QTest runs the private slots in the order of declaration, and a slot with the suffix _data
// supplies the rows for the slot of the same name.
class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  // Covers the three kinds of port in one search: one that opens but stays silent, one that is
  // missing and the one with the recorder.
  void searchLogsEveryPortUntilTheRecorder();
  void recorderOnTheLastPort();
  void noPortsEndsTheProgram();
  void refusedPortIsNamedWithTheFix_data();
  void refusedPortIsNamedWithTheFix();
  void otherVersionEndsTheProgram();
  void downloadFillsTheImageAndEnablesCommands_data();
  void downloadFillsTheImageAndEnablesCommands();
  void failedBlockEndsTheProgram();
};

void StartupTest::searchLogsEveryPortUntilTheRecorder() {
  // The position in the list is the port number: COM1 opens without an answer, COM2 is missing and
  // COM3 has the recorder.
  ProgramFixture f({PortKind::Silent, PortKind::Missing, PortKind::Recorder});
  f.CreateWindows();
  QVERIFY(f.Start());

  // The silent port leaves four lines, the missing one two and the recorder four, ten in all. The
  // exact comparison also proves that the search stops at COM3 and logs nothing for later ports.
  const QStringList expected = {
      QStringLiteral("Проверка наличия COM1"),   QStringLiteral(" COM1 открыт"),
      QStringLiteral("  Поиск прибора на COM1"), QStringLiteral("   Прибор на COM1 не обнаружен"),
      QStringLiteral("Проверка наличия COM2"),   QStringLiteral(" COM2 недоступен"),
      QStringLiteral("Проверка наличия COM3"),   QStringLiteral(" COM3 открыт"),
      QStringLiteral("  Поиск прибора на COM3"), QStringLiteral("   ПРИБОР ПОДКЛЮЧЕН К COM3")};
  QCOMPARE(Find_Form->Lines(), expected);
  QCOMPARE(Find_Form->ProgressBar1->value(), 100);  // the search's final 0 shows a full bar
  QVERIFY(!Find_Form->isVisible());
  QVERIFY(f.ui.messages.empty());
  QVERIFY(VersionOk);
  // Timer1 is running after a successful start; the tests without a recorder and with another
  // firmware version expect it stopped.
  QVERIFY(Form1->Timer1->isActive());
  QVERIFY(!f.ProgramEnded());
}

void StartupTest::recorderOnTheLastPort() {
  // Fifteen missing ports push the recorder to COM16, the highest number the search tries.
  std::vector<PortKind> ports(15, PortKind::Missing);
  ports.push_back(PortKind::Recorder);
  ProgramFixture f(ports);
  f.CreateWindows();
  QVERIFY(f.Start());

  QStringList expected = MissingPortLines(1, 15);
  expected << QStringLiteral("Проверка наличия COM16") << QStringLiteral(" COM16 открыт")
           << QStringLiteral("  Поиск прибора на COM16") << QStringLiteral("   ПРИБОР ПОДКЛЮЧЕН К COM16");
  QCOMPARE(Find_Form->Lines(), expected);
  QVERIFY(VersionOk);
}

void StartupTest::noPortsEndsTheProgram() {
  ProgramFixture f(std::vector<PortKind>{});
  f.CreateWindows();
  // Scripted before Start(), since the box comes up during that call and the recorded messages are
  // compared straight after it.
  f.ui.expectedMessages = {kNoRecorder};
  QVERIFY(f.Start());

  // With no port configured the search still goes through all sixteen numbers, which makes 32
  // lines.
  QCOMPARE(Find_Form->Lines(), MissingPortLines(1, 16));
  QCOMPARE(f.ui.messages, std::vector<std::string>{kNoRecorder});
  QVERIFY(f.ui.questions.empty());  // nothing loaded, so closing asks nothing
  QVERIFY(f.ProgramEnded());
  QVERIFY(!Form1->Timer1->isActive());
}

// A port the user may not open: after the fixed message, one more naming
// the device, the system's reason in Russian and the fix that fits.
void StartupTest::refusedPortIsNamedWithTheFix_data() {
  QTest::addColumn<Refusal>("refusal");
  QTest::addColumn<QString>("advice");  // %1 the device, %2 its group
  // QString::arg fills each occurrence of a marker, so the group name lands both in the sentence
  // and in the command to type.
  QTest::newRow("group owned") << Refusal::GroupOwned
                               << QStringLiteral(
                                      "\nУстройство %1 принадлежит группе %2. Вступите в эту группу "
                                      "командой \"sudo adduser $USER %2\", затем выйдите из системы и "
                                      "войдите снова.");
  QTest::newRow("no group") << Refusal::NoGroup
                            << QStringLiteral(
                                   "\nНи одной группе, в которую можно вступить, не разрешено открывать "
                                   "%1. Попросите администратора дать вам доступ к нему.");
  // An empty advice means that the message ends after the system's reason.
  QTest::newRow("not a device") << Refusal::NotADevice << QString();
}

// Runs the search over one port that exists but may not be opened, and expects two messages: the
// general one and then the one that names the device.
void StartupTest::refusedPortIsNamedWithTheFix() {
  QFETCH(Refusal, refusal);
  QFETCH(QString, advice);
  // Made before the fixture, so the port exists through the whole search. Where this machine
  // cannot provide the kind of refusal, SkipReason() is not empty and the row is skipped instead
  // of failing.
  const RefusedPort port(refusal);
  if (!port.SkipReason().empty()) QSKIP(port.SkipReason().c_str());
  ProgramFixture f(std::vector<PortKind>{});
  // The fixture brings no ports of its own. The variable makes the refused path the first port,
  // which the log and the message then call COM1; the final 1 replaces a value already set.
  setenv("KAMEYA7_PORTS", port.Path().c_str(), 1);
  f.CreateWindows();
  const QString device = QString::fromStdString(port.Path());
  // An empty advice is added as it is, because it has no markers to fill. Otherwise %1 becomes the
  // device and %2 its group.
  const std::string refused =
      (QStringLiteral("Программе не разрешено открыть порт COM1 (%1): Отказано в доступе.").arg(device) +
       (advice.isEmpty() ? advice : advice.arg(device, QString::fromStdString(port.Group()))))
          .toStdString();
  f.ui.expectedMessages = {kNoRecorder, refused};
  {
    // The guard lasts for the search alone and ends with the block, before the results are
    // compared. A superuser is not held back by file permissions, so the refusal has to be met as
    // an ordinary user.
    const AsOrdinaryUser user;
    QVERIFY(f.Start());
  }
  QCOMPARE(f.ui.messages, (std::vector<std::string>{kNoRecorder, refused}));
  // In the log a refused port looks just like a missing one; the difference shows in the second
  // message. Lines after the first two are not compared.
  QCOMPARE(Find_Form->Lines().mid(0, 2),
           (QStringList{QStringLiteral("Проверка наличия COM1"), QStringLiteral(" COM1 недоступен")}));
  QVERIFY(f.ProgramEnded());
}

void StartupTest::otherVersionEndsTheProgram() {
  sim::Options options;
  // The high byte is the major number and the low byte the minor one, each shown with two digits:
  // 0x0201 reads 02.01, against the program's 01.03.
  options.firmwareVersion = 0x0201;
  ProgramFixture f({PortKind::Recorder}, options);
  f.CreateWindows();
  f.ui.expectedMessages = {"Несоответствие версий юстировочной программы: 01.03 и регистратора: 02.01 !"};
  QVERIFY(f.Start());

  QCOMPARE(f.ui.messages,
           std::vector<std::string>{"Несоответствие версий юстировочной программы: 01.03 и регистратора: 02.01 !"});
  // The recorder was found, so it is the version alone that ends the program here, with the search
  // window closed and Timer1 never left running.
  QVERIFY(!VersionOk);
  QVERIFY(f.ProgramEnded());
  QVERIFY(!Find_Form->isVisible());
  QVERIFY(!Form1->Timer1->isActive());
}

void StartupTest::downloadFillsTheImageAndEnablesCommands_data() {
  QTest::addColumn<int>("serviceInfoState");  // storage byte 1126
  QTest::addColumn<int>("weighing");          // settings byte 2943
  QTest::addColumn<int>("telescopic");        // settings byte 2939
  QTest::addColumn<int>("windSensor");        // settings byte 2941
  // The two rows turn all four bytes over together. The service state works the other way round
  // from the rest: 0 enables its button, while the three settings enable theirs when they are not
  // 0.
  QTest::newRow("confirmed, cylinder, telescopic, wind") << 0 << 255 << 255 << 255;
  QTest::newRow("unconfirmed, rope, fixed boom, no wind") << 255 << 0 << 0 << 0;
}

void StartupTest::downloadFillsTheImageAndEnablesCommands() {
  QFETCH(int, serviceInfoState);
  QFETCH(int, weighing);
  QFETCH(int, telescopic);
  QFETCH(int, windSensor);
  ProgramFixture f;
  // The simulated memories are changed before Start(), so the download reads these bytes.
  f.Sim().WithMemories([&](sim::Memories& m) {
    m.storage[1126] = static_cast<uint8_t>(serviceInfoState);
    m.settings[2943] = static_cast<uint8_t>(weighing);
    m.settings[2939] = static_cast<uint8_t>(telescopic);
    m.settings[2941] = static_cast<uint8_t>(windSensor);
    // The download is 618 blocks of 8 bytes, addresses 0 to 4943. The last block, number 617,
    // starts at 617 x 8 = 4936.
    m.settings[4936] = 0x5A;  // the last block's first byte
    m.settings[4943] = 0xA5;  // ... and its last
    m.settings[4944] = 0x77;  // beyond the download
    return 0;
  });
  f.CreateWindows();
  QVERIFY(f.Start());
  // Looked at before waiting for the panel: N1 is still disabled while other commands are already
  // usable. The same menu is expected to be enabled once the download is over.
  QVERIFY(!Form1->N1->menuAction()->isEnabled());
  QVERIFY(Form1->N2->isEnabled());
  QVERIFY(Form1->N4->isEnabled());
  QVERIFY(Form1->Button10->isEnabled() && Form1->Button11->isEnabled() && Form1->Button12->isEnabled());
  QVERIFY(f.WaitForPanel());

  const std::vector<uint8_t> recorder = f.RecorderSettings();
  QVERIFY(std::equal(recorder.begin(), recorder.begin() + 4944, SettingsImage.begin()));
  QCOMPARE(SettingsImage[4936], uint8_t{0x5A});
  QCOMPARE(SettingsImage[4943], uint8_t{0xA5});
  // The recorder holds 0x77 at this address, so a zero in the image proves that the copy stopped
  // at 4943.
  QCOMPARE(SettingsImage[4944], uint8_t{0});
  QCOMPARE(SettingsImage[4945], uint8_t{0});

  QCOMPARE(f.progress.captions, std::vector<std::string>{"Чтение установок из регистратора"});
  QCOMPARE(f.progress.shows, 1);
  QCOMPARE(f.progress.closes, 1);
  QCOMPARE(f.progress.positions.size(), std::size_t{619});  // 618 blocks, then 0
  // The percentage is cut down, not rounded: 617 x 100 / 618 = 99.8 gives 99, so the bar does not
  // reach 100 while blocks are being read.
  QCOMPARE(f.progress.positions[617], 99);
  QCOMPARE(f.progress.positions.back(), 0);
  QVERIFY(!Progress_Form->isVisible());

  // Filling the image raises SettingsChanged but not SettingsDirty, so a fresh download does not
  // count as an edit by the user.
  QVERIFY(!SettingsDirty);
  QVERIFY(SettingsChanged);
  QCOMPARE(Form1->Button11->isEnabled(), serviceInfoState == 0);
  QCOMPARE(Form1->Button3->isEnabled(), weighing != 0);
  QCOMPARE(Form1->Button4->isEnabled(), telescopic != 0);
  QCOMPARE(Form1->Button6->isEnabled(), windSensor != 0);
  QVERIFY(Form1->N1->menuAction()->isEnabled());
  QVERIFY(Form1->Timer2->isActive() && Form1->Timer3->isActive());
  QVERIFY(f.ui.messages.empty());
  QCOMPARE(f.ui.beeps, 1);
  QVERIFY(!f.ProgramEnded());
}

void StartupTest::failedBlockEndsTheProgram() {
  sim::Options options;
  // The simulator fails the access to the settings memory at address 800, which is the start of
  // block 800 / 8 = 100.
  options.faults.failSpace = msSettings;
  options.faults.failAddress = 800;
  ProgramFixture f({PortKind::Recorder}, options);
  f.CreateWindows();
  f.ui.expectedMessages = {kLineFailure};
  // Start() still succeeds, because the search and the version check pass. The failure comes
  // later, in the download, hence the wait for the end.
  QVERIFY(f.Start());
  QVERIFY(f.WaitForEnd());

  QCOMPARE(f.ui.messages, std::vector<std::string>{kLineFailure});
  QVERIFY(f.ui.questions.empty());
  const std::vector<int>& positions = f.progress.positions;
  // Blocks 0 to 100 make 101 positions, the failed block's own among them, and the closing 0 makes
  // 102.
  QCOMPARE(positions.size(), std::size_t{102});  // blocks 0 .. 800, then 0
  // Block 100 of 618 is 16.18 percent, cut down to 16.
  QCOMPARE(positions[100], 16);
  QCOMPARE(positions.back(), 0);
  QCOMPARE(f.progress.closes, 1);
  const std::vector<uint8_t> recorder = f.RecorderSettings();
  // Makes the next comparison mean something: were the recorder's first 800 bytes all zero, an
  // image that was never filled would match them too.
  QVERIFY(std::any_of(recorder.begin(), recorder.begin() + 800, [](uint8_t b) { return b != 0; }));
  QVERIFY(std::equal(recorder.begin(), recorder.begin() + 800, SettingsImage.begin()));
  // The failed block leaves no bytes behind, and nothing after it is read.
  QVERIFY(std::all_of(SettingsImage.begin() + 800, SettingsImage.end(), [](uint8_t b) { return b == 0; }));
}

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after it,
// at the end.
K7_UI_TEST_MAIN(StartupTest)
#include "StartupTest.moc"
