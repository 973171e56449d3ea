// The discrete channel messages, opened from the sensors dialog's
// "Назначить": what showing loads, that closing stores only the channels
// typed into, and how a message is stored.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "AddressMap.h"
#include "CalibrationSupport.h"
#include "ConnectedProgram.h"
#include "Cp1251.h"
#include "OP_Name_.h"
#include "ProgramFixture.h"
#include "Sensor_.h"
#include "SettingsImage.h"
#include "UiTestMain.h"
#include "Unit1.h"
#include "WidgetActions.h"
#include "Windows.h"

namespace {

// Checks the channel message dialog against the raw settings image. A test prepares slots with
// StoreSlot, opens the dialog through Open, types into its edits, closes it and reads the bytes
// back with StoredSlot. The windows and the image are shared by the tests through f_, so they have
// to be put back after each one. A slot is a length byte followed by up to four CP1251 characters.
void StoreSlot(int channel, const std::string& utf8) { SetText(ChannelTextAddr(channel), Utf8ToCp1251(utf8), 4); }

std::string StoredSlot(int channel) {
  const int32_t addr = ChannelTextAddr(channel);
  return std::string(SettingsImage.begin() + addr, SettingsImage.begin() + addr + ChannelTextSlotSize);
}

}  // namespace

class OPNameTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void cleanup();

  void showingLoadsTheMessages();
  void onlyTheChannelTypedIntoIsStored();
  void closingWithoutTypingChangesNothing();
  void messagesAreCountedTextsOfAtMostFour_data();
  void messagesAreCountedTextsOfAtMostFour();

 private:
  void Open();

  ConnectedProgram f_;
};

void OPNameTest::initTestCase() { f_.Connect(); }

void OPNameTest::cleanupTestCase() { f_.Disconnect(); }

// The messages dialog is closed before the image is restored, because closing it stores the
// channels typed into; in the other order that store could leak into the next test.
void OPNameTest::cleanup() {
  f_->ui.ExpectScriptUsed();
  OP_Name_Form->close();
  Sens_Form->close();
  f_.RestoreImage();
}

void OPNameTest::Open() {
  Form1->Button2->click();
  ClickButton(Sens_Form->Button2);
  QVERIFY(OP_Name_Form->isVisible());
}

void OPNameTest::showingLoadsTheMessages() {
  for (int k = 1; k <= 7; ++k) StoreSlot(k, "К" + std::to_string(k));
  SetImageByte(ChannelTextAddr(5), 9);  // a length beyond 4 shows as empty
  Open();
  QCOMPARE(OP_Name_Form->Edit1->text(), QStringLiteral("К1"));
  QCOMPARE(OP_Name_Form->Edit7->text(), QStringLiteral("К7"));
  QVERIFY(OP_Name_Form->Edit5->text().isEmpty());
  // Filling the edits on showing must not count as typing: a flag set here would make closing
  // store a channel nobody touched.
  for (int k = 1; k <= 7; ++k) QVERIFY(!OP_Name_Form->ChannelChanged[static_cast<std::size_t>(k)]);
  // Closing the sensors dialog leaves the channel names open.
  Sens_Form->close();
  QVERIFY(OP_Name_Form->isVisible());
}

void OPNameTest::onlyTheChannelTypedIntoIsStored() {
  for (int k = 1; k <= 7; ++k) StoreSlot(k, "N" + std::to_string(k));
  SetImageByte(ChannelTextAddr(1), 9);  // rewritten as empty if it were stored
  const auto before = SettingsImage;
  Open();
  TypeInto(OP_Name_Form->Edit3, QStringLiteral("Вира"), false);
  ClickButton(OP_Name_Form->Button1);
  QVERIFY(!OP_Name_Form->isVisible());
  QCOMPARE(StoredSlot(3), std::string("\x04") + Utf8ToCp1251("Вира"));
  // Slot 1 is the telling one: its edit is empty while its length byte is still 9, so storing
  // every channel would turn that 9 into 0.
  for (int k : {1, 2, 4, 5, 6, 7})
    QCOMPARE(StoredSlot(k), std::string(before.begin() + ChannelTextAddr(k), before.begin() + ChannelTextAddr(k) + 5));
}

void OPNameTest::closingWithoutTypingChangesNothing() {
  // Cleared here because an earlier test may have left them set.
  SettingsDirty = SettingsChanged = false;
  const auto before = SettingsImage;
  Open();
  OP_Name_Form->close();
  QCOMPARE(SettingsImage, before);
  QVERIFY(!SettingsDirty && !SettingsChanged);
}

void OPNameTest::messagesAreCountedTextsOfAtMostFour_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QByteArray>("slot");  // length byte and characters
  QTest::newRow("four") << "Stop" << QByteArray("\x04Stop", 5);
  QTest::newRow("five typed, four kept") << "Hoist" << QByteArray("\x04Hois", 5);
  QTest::newRow("two") << "Up" << QByteArray("\x02Up", 3);
  // The size is explicit because the constructor without one stops at the zero byte; the empty
  // result would then match any slot.
  QTest::newRow("emptied") << "" << QByteArray("\x00", 1);
}

void OPNameTest::messagesAreCountedTextsOfAtMostFour() {
  QFETCH(QString, typed);
  QFETCH(QByteArray, slot);
  StoreSlot(6, "Xx");
  Open();
  TypeInto(OP_Name_Form->Edit6, typed, false);
  OP_Name_Form->close();
  // Only the expected prefix is compared: for "Up" that is the byte 2 and two letters, and the
  // rest of the slot is left open.
  QCOMPARE(StoredSlot(6).substr(0, static_cast<std::size_t>(slot.size())), slot.toStdString());
  QVERIFY(SettingsChanged && SettingsDirty);
}

K7_UI_TEST_MAIN(OPNameTest)
#include "OPNameTest.moc"
