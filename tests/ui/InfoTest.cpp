// The service information window: what it reads, what closing it asks and
// writes, "Очистить", the double click, the installation date, and texts held
// within their 32-byte slots.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "CommandCodes.h"
#include "Cp1251.h"
#include "DateTime.h"
#include "DateTimeText.h"
#include "Info_.h"
#include "Pribor_Fun.h"
#include "ProgramFixture.h"
#include "RecorderMemory.h"
#include "SettingsImage.h"
#include "UiTestMain.h"
#include "Unit1.h"
#include "WidgetActions.h"
#include "Windows.h"

namespace {

const std::string kIncomplete = "Служебная информация неполная!";
const std::string kConfirm = "Вы уверены в правильности служебной информации?";
const std::string kClear = "Служебная информация будет удалена, продолжить?";

// Storage address of Edit1 .. Edit9.
constexpr int kAddressOfEdit[10] = {0, 512, 544, 576, 608, 672, 704, 736, 640, 1094};

// A field is a length byte followed by CP1251 text: "Кран КБ-405" at 512 stores 11 there and its
// characters in 513 to 523. Slots of 32 bytes leave room for 31 characters; the slot at 1094 ends
// just before the state byte at 1126. The length is not limited here, so a test can store a text
// that is too long.
void StoreText(sim::Memories& m, int address, const std::string& utf8) {
  const std::string bytes = Utf8ToCp1251(utf8);
  m.storage[static_cast<std::size_t>(address)] = static_cast<uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), m.storage.begin() + address + 1);
}

std::vector<uint8_t> RecorderStorage(ProgramFixture& f) {
  // The lambda returns a copy, so a test can examine the storage later without touching the
  // simulator again.
  return f.Sim().WithMemories([](sim::Memories& m) { return m.storage; });
}

std::string StoredText(const std::vector<uint8_t>& storage, int address) {
  // Trusts the length byte and converts back to UTF-8, so the result compares directly with the
  // literals of this source.
  const auto begin = storage.begin() + address + 1;
  return Cp1251ToUtf8(std::string(begin, begin + storage[static_cast<std::size_t>(address)]));
}

// Fills the nine fields in the recorder's storage, leaving the fields of the
// given edits empty (length 0).
void StoreServiceInfo(ProgramFixture& f, std::initializer_list<int> emptyEdits = {}) {
  f.Sim().WithMemories([&](sim::Memories& m) {
    for (int edit = 1; edit <= 9; ++edit) {
      // The numbered texts differ from field to field, so a mix-up of two addresses shows. An
      // empty field gets only its length byte set to 0; text bytes already in the slot stay.
      const bool empty = std::find(emptyEdits.begin(), emptyEdits.end(), edit) != emptyEdits.end();
      StoreText(m, kAddressOfEdit[edit], empty ? "" : edit == 1 ? "Кран КБ-405" : "поле " + std::to_string(edit));
    }
    return 0;
  });
}

// The installation date as the recorder holds it, written by the program.
double StoreInstallationDate(ProgramFixture& f, const LocalDateTime& when) {
  // WriteClock() takes the time from the fixture's present, so that is set first and remains
  // changed afterwards. A test that expects another date on closing has to set it again. A failed
  // write returns -1.
  f.ui.now = when;
  if (!WriteClock(msStorage, StorageInstallationDateAddr)) return -1;
  return EncodeDateTime(when.year, when.month, when.day, when.hour, when.minute, when.second);
}

void OpenInfo() { ClickButton(Form1->Button10); }
void CloseInfo() { ClickButton(Info_Form->Button4); }

}  // namespace

// Each test builds and connects its own fixture, so recorder contents do not carry over. The usual
// path is to fill the simulated storage, open the window, which reads it, queue the answers, close
// through the window's button, which asks and writes, and then read the storage back.
class InfoTest : public QObject {
  Q_OBJECT

 private slots:
  void closingWithoutTypingWritesOnlyTheState_data();
  void closingWithoutTypingWritesOnlyTheState();
  void eightFieldsWithoutRegistrationAreComplete();
  void dateStaysEmptyWhileIncomplete();
  void clearThenCloseSavesEmptyTextsAndTheDate();
  void noToTheConfirmationStillSavesChangedTexts();
  void doubleClickFillsEveryFieldWithTest();
  void textsStayWithinTheirSlots();
};

void InfoTest::closingWithoutTypingWritesOnlyTheState_data() {
  QTest::addColumn<bool>("filled");
  QTest::addColumn<bool>("pendingSettings");
  QTest::addColumn<QList<int>>("answers");
  QTest::addColumn<int>("state");  // storage byte 1126 afterwards
  QTest::addColumn<int>("settingsWrites");
  const int Y = int(Answer::Yes), N = int(Answer::No);
  // Answers are used in order: the first confirms the service information, the second decides
  // about pending settings. An incomplete window asks nothing and shows a message instead. The
  // state is 0 only after a Yes to the first question, whatever the second answer is.
  QTest::newRow("incomplete") << false << false << QList<int>{} << 255 << 0;
  QTest::newRow("confirmed") << true << false << QList<int>{Y} << 0 << 0;
  QTest::newRow("not confirmed") << true << false << QList<int>{N} << 255 << 0;
  QTest::newRow("confirmed, pending settings written") << true << true << QList<int>{Y, Y} << 0 << 1235;
  QTest::newRow("confirmed, pending settings kept") << true << true << QList<int>{Y, N} << 0 << 0;
}

void InfoTest::closingWithoutTypingWritesOnlyTheState() {
  QFETCH(bool, filled);
  QFETCH(bool, pendingSettings);
  QFETCH(QList<int>, answers);
  QFETCH(int, state);
  QFETCH(int, settingsWrites);
  ProgramFixture f;
  f.Connect();
  if (filled) StoreServiceInfo(f);
  else StoreServiceInfo(f, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  // The state byte starts at 7, which is neither of the two expected results, so both 0 and 255
  // must really have been written by the closing.
  f.Sim().WithMemories([](sim::Memories& m) { return m.storage[1126] = 7; });
  OpenInfo();
  QVERIFY(Info_Form->isVisible());
  // Set after opening and directly before closing, so that the closing finds it as the row gives
  // it.
  SettingsDirty = pendingSettings;
  for (int answer : answers) f.ui.answers.push_back(Answer(answer));
  if (!filled) f.ui.expectedMessages = {kIncomplete};
  // Cleared after the window has opened, so that the counts below cover the closing alone.
  f.Sim().ClearReceived();

  CloseInfo();

  QVERIFY(!Info_Form->isVisible());
  QCOMPARE(f.ui.unexpectedQuestions, 0);
  QCOMPARE(f.ui.messages, filled ? std::vector<std::string>{} : std::vector<std::string>{kIncomplete});
  // One byte write to storage in total, and the next check finds one at 1126. Together they leave
  // no room for a write to a text field.
  QCOMPARE(f.ReceivedCount(*ByteWriteCode(msStorage)), 1);  // no text
  QCOMPARE(f.ReceivedCount(*ByteWriteCode(msStorage), 1126), 1);
  QCOMPARE(f.ReceivedCount(*LongWriteCode(msStorage)), 0);  // no date
  QCOMPARE(f.ReceivedCount(*LongWriteCode(msSettings)), settingsWrites);
  QCOMPARE(int(f.RecorderStorageByte(1126)), state);
  // The button follows the state byte: it is enabled for 0 and disabled for 255.
  QCOMPARE(Form1->Button11->isEnabled(), state == 0);
}

void InfoTest::eightFieldsWithoutRegistrationAreComplete() {
  ProgramFixture f;
  f.Connect();
  StoreServiceInfo(f, {9});
  const double installed = StoreInstallationDate(f, {2023, 3, 14, 15, 9, 26, 2});
  OpenInfo();

  QCOMPARE(Info_Form->Edit1->text(), QStringLiteral("Кран КБ-405"));
  QCOMPARE(Info_Form->Edit8->text(), QStringLiteral("поле 8"));
  QVERIFY(Info_Form->Edit9->text().isEmpty());
  // Only Edit9 is empty here, and the window still counts as complete; the other eight decide.
  QVERIFY(Info_Form->ServiceInfoComplete());
  QCOMPARE(Info_Form->StaticText12->text(), DateOrDateTimeText(installed));
  QVERIFY(!Info_Form->StaticText12->text().isEmpty());
  // Filling the edits from the recorder must not count as typing, or closing would save texts
  // nobody changed.
  QVERIFY(!Info_Form->InfoChanged);
}

void InfoTest::dateStaysEmptyWhileIncomplete() {
  ProgramFixture f;
  f.Connect();
  StoreServiceInfo(f, {5});  // "Наименование:" empty
  StoreInstallationDate(f, {2023, 3, 14, 0, 0, 0, 2});
  OpenInfo();

  QVERIFY(!Info_Form->ServiceInfoComplete());
  QVERIFY(Info_Form->StaticText12->text().isEmpty());
  // Complete, the same date shows without its midnight time.
  Info_Form->hide();
  // The window was hidden, not closed through its button, so no question was asked and nothing was
  // written: the date stored above is still there. Refilling the nine fields makes the window
  // complete.
  StoreServiceInfo(f);
  OpenInfo();
  QCOMPARE(Info_Form->StaticText12->text(), QLocale::system().toString(QDate(2023, 3, 14), QLocale::ShortFormat));
}

void InfoTest::clearThenCloseSavesEmptyTextsAndTheDate() {
  ProgramFixture f;
  f.Connect();
  StoreServiceInfo(f);
  OpenInfo();
  f.ui.answers = {Answer::Yes};
  ClickButton(Info_Form->Button2);
  QCOMPARE(f.ui.questions, std::vector<std::string>{kClear});
  QVERIFY(Info_Form->Edit1->text().isEmpty() && Info_Form->Edit9->text().isEmpty());
  // The present is moved after the clearing and before the closing, so the date checked below can
  // only be the moment of closing.
  f.ui.now = {2024, 6, 1, 8, 30, 0, 6};
  f.ui.expectedMessages = {kIncomplete};

  CloseInfo();

  QCOMPARE(f.ui.messages, std::vector<std::string>{kIncomplete});
  QCOMPARE(int(f.RecorderStorageByte(1126)), 255);
  // An empty text is stored as length 0. The message about incomplete information does not keep
  // the cleared fields from being saved.
  for (int edit = 1; edit <= 9; ++edit) QCOMPARE(int(f.RecorderStorageByte(kAddressOfEdit[edit])), 0);
  double installed = 0;
  QVERIFY(ReadClock(msStorage, StorageInstallationDateAddr, installed));
  QCOMPARE(installed, EncodeDateTime(2024, 6, 1, 8, 30, 0));
}

void InfoTest::noToTheConfirmationStillSavesChangedTexts() {
  ProgramFixture f;
  f.Connect();
  StoreServiceInfo(f);
  // Enabled by hand, so that finding it disabled at the end shows the effect of the unconfirmed
  // state.
  Form1->Button11->setEnabled(true);
  OpenInfo();
  TypeInto(Info_Form->Edit1, QStringLiteral("Кран Новый"), false);
  QVERIFY(Info_Form->InfoChanged);
  f.ui.answers = {Answer::No};

  CloseInfo();

  QCOMPARE(f.ui.questions, std::vector<std::string>{kConfirm});
  const std::vector<uint8_t> storage = RecorderStorage(f);
  QCOMPARE(StoredText(storage, 512), std::string("Кран Новый"));
  // A field that was not edited must still read as before, next to the changed one.
  QCOMPARE(StoredText(storage, 544), std::string("поле 2"));
  QCOMPARE(int(storage[1126]), 255);
  QVERIFY(!Form1->Button11->isEnabled());
  double installed = 0;
  QVERIFY(ReadClock(msStorage, StorageInstallationDateAddr, installed));
  // Changed texts bring a new installation date with them, even though the confirmation was
  // refused.
  QCOMPARE(installed, EncodeDateTime(2024, 5, 17, 10, 20, 30));  // the fixture's present
}

void InfoTest::doubleClickFillsEveryFieldWithTest() {
  ProgramFixture f;
  f.Connect();
  OpenInfo();
  const QPoint background(250, 270);  // between the two buttons
  // The double click has to land on the window itself. If a widget is ever placed at this point,
  // it would receive the click instead, and this check tells so first.
  QVERIFY(!Info_Form->childAt(background));
  DoubleClick(Info_Form, background);
  f.ui.answers = {Answer::No};

  CloseInfo();

  // The confirmation is asked only for complete information, so this question already shows that
  // the required fields were filled; the answer No does not stop the saving.
  QCOMPARE(f.ui.questions, std::vector<std::string>{kConfirm});
  const std::vector<uint8_t> storage = RecorderStorage(f);
  for (int edit = 1; edit <= 9; ++edit) QCOMPARE(StoredText(storage, kAddressOfEdit[edit]), std::string("test"));
}

void InfoTest::textsStayWithinTheirSlots() {
  ProgramFixture f;
  f.Connect();
  StoreServiceInfo(f);
  // A 40-character text left by an older program shows its own 31 characters.
  const std::string old = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
  f.Sim().WithMemories([&](sim::Memories& m) {
    // The length byte becomes 40 and the text fills 737 to 776, running past the slot's last byte
    // at 767.
    StoreText(m, 736, old);
    return 0;
  });
  OpenInfo();
  // The first 31 characters are the 26 letters and the digits 0 to 4.
  QCOMPARE(Info_Form->Edit7->text(), QString::fromStdString(old.substr(0, 31)));
  const QString longText(40, QChar(u'я'));
  // In this order the slots lie side by side at 640, 672, 704 and 736. With 31 characters the text
  // at 640 ends at 671; one more would overwrite the length byte of the next slot.
  for (int edit : {8, 5, 6, 7}) TypeInto(Info_Form->EditNo(edit), longText, false);
  QCOMPARE(Info_Form->Edit8->text().size(), 31);
  f.ui.answers = {Answer::Yes};
  CloseInfo();

  OpenInfo();  // read back what the recorder now holds
  // A text that ran over its slot would damage the length of its neighbour, and the neighbour
  // would then not read back as 31 letters.
  for (int edit : {8, 5, 6, 7}) QCOMPARE(Info_Form->EditNo(edit)->text(), longText.left(31));
  QCOMPARE(Info_Form->Edit1->text(), QStringLiteral("Кран КБ-405"));
  QVERIFY(!Info_Form->StaticText12->text().isEmpty());
}

K7_UI_TEST_MAIN(InfoTest)
#include "InfoTest.moc"
