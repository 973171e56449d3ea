// The main window's close query: which questions it asks for which state of
// the settings and the service information, and what follows each answer.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "Info_.h"
#include "Pribor_Fun.h"
#include "ProgramFixture.h"
#include "SettingsImage.h"
#include "UiTestMain.h"
#include "Unit1.h"
#include "WidgetActions.h"
#include "Windows.h"

namespace {

// One letter for each question keeps the rows below readable: QStringList{S, W, O, U} is the order
// in which the program asks them.
const QString S = QStringLiteral("Сохранить в файле установки крана?");
const QString W = QStringLiteral("Записать изменения установок в регистратор? Вы уверены в их правильности?");
const QString O = QStringLiteral("Вы не записали служебную информацию! Открыть форму?");
const QString U = QStringLiteral("Юстировка не завершена! Сохранить в файле установки крана?");
const QString P = QStringLiteral(
    "Произведенные Вами изменения установок будут записаны в регистратор. Вы уверены в их правильности?");
const QString WriteFailed = QStringLiteral("Ошибка записи данных в регистратор !");

constexpr int kMarkedByte = 10;  // an image byte the test changes, to see whether it reaches the recorder

// Gives the recorded texts the type of the data columns, so that QCOMPARE can set whole lists
// against each other.
QStringList ToQt(const std::vector<std::string>& texts) {
  QStringList list;
  for (const std::string& text : texts) list << QString::fromStdString(text);
  return list;
}

// The two ways out of the program, which must lead to the same questions.
enum Via { CloseBox, ExitMenuItem };

}  // namespace

// Each row gets a program of its own, since closing it ends it; nothing carries over from one row
// to the next.
class ClosingTest : public QObject {
  Q_OBJECT

 private slots:
  void closeQuery_data();
  void closeQuery();
};

// Each row gives the two settings flags, the state of the service information and the scripted
// answers, followed by all that must come of them. The number of answers equals the number of
// questions expected.
void ClosingTest::closeQuery_data() {
  QTest::addColumn<bool>("changed");
  QTest::addColumn<bool>("dirty");
  QTest::addColumn<bool>("complete");       // service information filled in
  QTest::addColumn<QList<int>>("answers");  // Answer values in order
  QTest::addColumn<bool>("chooseFile");     // the save dialog gets a name (else it is cancelled)
  QTest::addColumn<int>("via");
  QTest::addColumn<bool>("failWrite");
  QTest::addColumn<QStringList>("questions");
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<bool>("saved");
  QTest::addColumn<bool>("written");
  QTest::addColumn<bool>("closed");
  QTest::addColumn<bool>("infoShown");

  const int Y = int(Answer::Yes), N = int(Answer::No), C = int(Answer::Cancel);
  // clang-format off
  QTest::newRow("fresh start asks only to save")
      << true << false << false << QList<int>{N} << false << int(CloseBox) << false
      << QStringList{S} << QStringList{} << false << false << true << false;
  QTest::newRow("Exit asks the same")
      << true << false << false << QList<int>{N} << false << int(ExitMenuItem) << false
      << QStringList{S} << QStringList{} << false << false << true << false;
  // Yes to writing is not enough: with the service information missing and its form declined,
  // nothing reaches the recorder. As the file was saved at the first question, the unfinished
  // calibration question is left out.
  QTest::newRow("saved, then no service information: no last question")
      << true << true << false << QList<int>{Y, Y, N} << true << int(CloseBox) << false
      << QStringList{S, W, O} << QStringList{} << true << false << true << false;
  // Here the first question was declined, so the program offers the file once more at the end; No
  // then closes it with nothing kept.
  QTest::newRow("no, yes, no, no: neither written nor saved")
      << true << true << false << QList<int>{N, Y, N, N} << false << int(CloseBox) << false
      << QStringList{S, W, O, U} << QStringList{} << false << false << true << false;
  QTest::newRow("unfinished calibration saved")
      << true << true << false << QList<int>{N, Y, N, Y} << true << int(CloseBox) << false
      << QStringList{S, W, O, U} << QStringList{} << true << false << true << false;
  // Cancel at the very last question still keeps the program open.
  QTest::newRow("unfinished calibration, cancel")
      << true << true << false << QList<int>{N, Y, N, C} << false << int(CloseBox) << false
      << QStringList{S, W, O, U} << QStringList{} << false << false << false << false;
  // Cancel at the first question ends the sequence: neither writing nor the service information is
  // brought up, although the settings are dirty.
  QTest::newRow("cancel the save question")
      << true << true << false << QList<int>{C} << false << int(CloseBox) << false
      << QStringList{S} << QStringList{} << false << false << false << false;
  // Without SettingsChanged the save question is skipped. After the third Yes the settings are
  // written, but the program stays open and shows the form to be filled in.
  QTest::newRow("open the service information form")
      << false << true << false << QList<int>{Y, Y, Y} << false << int(CloseBox) << false
      << QStringList{W, O, P} << QStringList{} << false << true << false << true;
  // With the information filled in, one Yes writes and closes.
  QTest::newRow("complete service information: written")
      << false << true << true << QList<int>{Y} << false << int(CloseBox) << false
      << QStringList{W} << QStringList{} << false << true << true << false;
  QTest::newRow("no write")
      << false << true << true << QList<int>{N} << false << int(CloseBox) << false
      << QStringList{W} << QStringList{} << false << false << true << false;
  QTest::newRow("cancel the write question")
      << false << true << true << QList<int>{C} << false << int(CloseBox) << false
      << QStringList{W} << QStringList{} << false << false << false << false;
  // The failure is reported, but it does not hold the program open.
  QTest::newRow("failed write closes all the same")
      << false << true << true << QList<int>{Y} << false << int(CloseBox) << true
      << QStringList{W} << QStringList{WriteFailed} << false << false << true << false;
  // clang-format on
}

void ClosingTest::closeQuery() {
  QFETCH(bool, changed);
  QFETCH(bool, dirty);
  QFETCH(bool, complete);
  QFETCH(QList<int>, answers);
  QFETCH(bool, chooseFile);
  QFETCH(int, via);
  QFETCH(bool, failWrite);
  QFETCH(QStringList, questions);
  QFETCH(QStringList, messages);
  QFETCH(bool, saved);
  QFETCH(bool, written);
  QFETCH(bool, closed);
  QFETCH(bool, infoShown);

  ProgramFixture f;
  f.Connect();
  // Flips all bits of one byte, so it is certain to differ from the recorder's copy until the
  // settings are written.
  SettingsImage[kMarkedByte] ^= 0xFF;
  // The flags are set directly, so each row gets its combination whatever led to it in the
  // program.
  SettingsChanged = changed;
  SettingsDirty = dirty;
  // Any text will do; all eight edits are filled for the information to count as complete.
  if (complete)
    for (int number = 1; number <= 8; ++number) Info_Form->EditNo(number)->setText(QStringLiteral("x"));
  for (int answer : answers) f.ui.answers.push_back(Answer(answer));
  for (const QString& message : messages) f.ui.expectedMessages.push_back(message.toStdString());
  const QString file = f.TempPath(QStringLiteral("crane"));
  if (chooseFile) f.ui.saveFiles.push_back(file.toStdString());
  // Placed after Connect, so the fault meets the write on closing and not the first download.
  if (failWrite) {
    sim::Faults faults;
    faults.failSpace = msSettings;
    faults.failAddress = 0;
    f.Sim().SetFaults(faults);
  }

  if (via == ExitMenuItem) TriggerMenuItem(Form1->N9);
  else Form1->close();

  QCOMPARE(ToQt(f.ui.questions), questions);
  QCOMPARE(ToQt(f.ui.messages), messages);
  QCOMPARE(f.ui.unexpectedQuestions, 0);
  // The save dialog was given the name without an extension; the program adds ".krn" itself.
  QCOMPARE(QFile::exists(file + QStringLiteral(".krn")), saved);
  if (saved) QVERIFY(!SettingsChanged);
  // Lifted before the recorder's settings are looked at, so the fault touches nothing but the
  // closing.
  f.Sim().SetFaults({});
  // Equal bytes mean that the flipped one arrived, so the comparison itself yields "written".
  QCOMPARE(f.RecorderSettings()[kMarkedByte] == SettingsImage[kMarkedByte], written);
  QCOMPARE(f.ProgramEnded(), closed);
  QCOMPARE(Info_Form->isVisible(), infoShown);
}

K7_UI_TEST_MAIN(ClosingTest)
#include "ClosingTest.moc"
