// The window started on a crane settings file with no recorder: the file in
// the image, the panel open at once, the dialogs editing the image, the
// recorder's commands disabled, nothing sent to the recorder on COM1, the
// edits saved to a file and the one closing question; a file that cannot be
// opened ends the program. Then the program's command line, on the real
// program.
#include <sys/stat.h>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "AddressMap.h"
#include "Cp1251.h"
#include "ExtEdit.h"
#include "Geometry_.h"
#include "Just_Azimut_.h"
#include "Just_Dlina_.h"
#include "Just_Ugol_.h"
#include "LiveValues.h"
#include "MaxVes_.h"
#include "OfflineMode.h"
#include "ProgramFixture.h"
#include "RecorderMemory.h"
#include "Sensor_.h"
#include "SettingsImage.h"
#include "UiTestMain.h"
#include "Unit1.h"
#include "Ves_.h"
#include "WidgetActions.h"
#include "Windows.h"

namespace {

const std::string kSaveQuestion = "Сохранить в файле установки крана?";
const std::string kReplaceQuestion = "Такой файл существует ! Заменить ?";
using Bytes = std::vector<uint8_t>;

void WriteBytes(const QString& path, const Bytes& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())), qint64(bytes.size()));
}

Bytes ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray data = file.readAll();
  return Bytes(data.begin(), data.end());
}

Bytes ImageFileBytes() { return Bytes(SettingsImage.begin(), SettingsImage.begin() + SettingsFileSize); }

QTableWidget* Grid() { return MaxVes_Form->StringGrid1; }

void ClickCell(int column, int row) {
  QTableWidgetItem* item = Grid()->item(row, column);
  Grid()->scrollToItem(item);
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, Grid()->visualItemRect(item).center());
}

}  // namespace

class OfflineTest : public QObject {
  Q_OBJECT

 private slots:
  void editsAndSavesTheFileWithoutTheRecorder();
  void aFileThatCannotBeOpenedEndsTheProgram_data();
  void aFileThatCannotBeOpenedEndsTheProgram();
  void theProgramsCommandLine_data();
  void theProgramsCommandLine();
  void withoutADisplay_data();
  void withoutADisplay();
};

void OfflineTest::editsAndSavesTheFileWithoutTheRecorder() {
  ProgramFixture f;  // COM1 is the simulated recorder: it must hear nothing
  Bytes crane = f.RecorderSettings();
  crane.resize(SettingsFileSize);
  const QString original = f.TempPath(QStringLiteral("crane.krn"));
  WriteBytes(original, crane);
  f.CreateWindows();

  QVERIFY(OpenSettingsFileAtStart(original.toStdString()));
  QVERIFY(WorkingOffline());
  QCOMPARE(ImageFileBytes(), crane);
  QVERIFY(SettingsDirty && !SettingsChanged);  // the load rules of the file command
  QCOMPARE(f.progress.captions, std::vector<std::string>{"Загрузка установок из файла."});
  QCOMPARE(f.ui.beeps, 1);

  QVERIFY(f.Start());
  QVERIFY(f.WaitForPanel());
  QCOMPARE(Form1->Panel1->width(), 230);
  QCOMPARE(Form1->windowTitle(), QStringLiteral("crane.krn — файл установок, без регистратора — "
                                                "Юстировка регистратора параметров КАМЕЯ-7 для башенных кранов"));

  // The recorder's commands are disabled, the file commands are not.
  for (QAction* recorderItem : {Form1->N2, Form1->N4, Form1->N8}) QVERIFY(!recorderItem->isEnabled());
  for (QPushButton* recorderButton : {Form1->Button10, Form1->Button11, Form1->Button12})
    QVERIFY(!recorderButton->isEnabled());
  QVERIFY(!Form1->GroupBox1->isVisible());  // the recorder clock
  QVERIFY(!Form1->Timer2->isActive() && !Form1->Timer3->isActive());
  for (QAction* fileItem : {Form1->N3, Form1->N5, Form1->N9}) QVERIFY(fileItem->isEnabled());
  for (QPushButton* dialogButton :
       {Form1->Button1, Form1->Button8, Form1->Button2, Form1->Button4, Form1->Button7, Form1->Button6})
    QVERIFY2(dialogButton->isVisible() && dialogButton->isEnabled(), qPrintable(dialogButton->text()));

  // The panel: the capacity table under "Грузоподъемность" in the crane
  // parameters' group, which takes the clock's place; no empty strip.
  QCOMPARE(Form1->Button8->parentWidget(), Form1->GroupBox2);
  QCOMPARE(Form1->Button8->y(), Form1->Button1->y() + 28);
  QCOMPARE(Form1->Button8->text(), QStringLiteral("Таблица грузоподъемности"));
  QCOMPARE(Form1->GroupBox2->y(), Form1->GroupBox1->y());
  int bottom = 0;
  for (QWidget* row : std::initializer_list<QWidget*>{Form1->GroupBox2, Form1->GroupBox3, Form1->Button12,
                                                      Form1->Button10, Form1->Button11}) {
    if (bottom != 0) QVERIFY2(row->y() - bottom <= 4, qPrintable(row->objectName() + row->property("text").toString()));
    bottom = row->y() + row->height();
  }
  QVERIFY(Form1->Panel1->height() - bottom <= 6);

  // No live value is taken as a setting: the take-point buttons are
  // disabled; a typed point is stored as usual.
  for (TThreePointCalibrationForm* dialog :
       std::initializer_list<TThreePointCalibrationForm*>{Just_Dlina_Form, Just_Ugol_Form, Just_Azimut_Form}) {
    dialog->show();
    for (QPushButton* takePoint : {dialog->Button1, dialog->Button2, dialog->Button3}) {
      QVERIFY2(takePoint->isVisible() && !takePoint->isEnabled(), qPrintable(dialog->windowTitle()));
    }
    QVERIFY(dialog->X1->isEnabled());
  }
  TypeInto(Just_Dlina_Form->X1, QStringLiteral("1.5"));
  QCOMPARE(GetValue(LengthPointVoltsAddr[0]), 1.5L);
  for (TThreePointCalibrationForm* dialog :
       std::initializer_list<TThreePointCalibrationForm*>{Just_Dlina_Form, Just_Ugol_Form, Just_Azimut_Form}) {
    dialog->X1->SetValue(1);
    dialog->X2->SetValue(2);
    dialog->X3->SetValue(3);
    dialog->close();
  }
  Ves_Form->show();
  QVERIFY(!Ves_Form->Button2->isEnabled());
  QVERIFY(Ves_Form->S_min_min->isEnabled());
  Ves_Form->close();

  // The geometry: a reference reach, written twice.
  ClickButton(Form1->Button1);
  QVERIFY(Geometry_Form->isVisible());
  TypeInto(Geometry_Form->Dl_mid, QStringLiteral("17.5"));
  QCOMPARE(GetValue(BoomLengthPointAddr[1]), 17.5L);
  QCOMPARE(GetValue(CapacityRecordAddr(0, CapacityRecord::Reach[1])), 17.5L);
  Geometry_Form->close();
  QVERIFY(SettingsChanged);

  // The capacity table: a capacity of the second record and the mode names.
  ClickButton(Form1->Button8);
  QVERIFY(MaxVes_Form->isVisible());
  ClickCell(5, 1);
  QLineEdit* cell = MaxVes_Form->CellEditor();
  QVERIFY(cell);
  cell->selectAll();
  QTest::keyClicks(cell, QStringLiteral("4.75"));
  ClickCell(2, 0);  // leaving the cell stores it
  QCOMPARE(GetValue(CapacityRecordAddr(1, CapacityRecord::Capacity[1])), 4.75L);
  MaxVes_Form->Memo1->setPlainText(QStringLiteral("Башня 1\nБашня 2\nБашня 3"));
  QCOMPARE(Cp1251ToUtf8(GetText(ModeNamesAddr, ModeNamesMaxLength)), std::string("Башня 1\r\nБашня 2\r\nБашня 3"));
  MaxVes_Form->close();

  // The averaging count stays in the image and marks it changed.
  SettingsChanged = false;
  ClickButton(Form1->Button2);
  QVERIFY(Sens_Form->isVisible());
  TypeInto(Sens_Form->SpinExtEdit12, QStringLiteral("7"));
  QCOMPARE(int(ImageByte(AveragingAddr)), 7);
  QVERIFY(SettingsChanged);
  Sens_Form->close();

  // Timers would have ticked by now: still nothing sent, every live value zero.
  QTest::qWait(1500);
  QVERIFY(f.Sim().ReceivedFrames().empty());
  const LiveValues live = CurrentLiveValues();
  for (Extended value : {live.loadSensorVolts, live.lengthVolts, live.weight, live.reach, live.capacity, live.wind})
    QVERIFY(value == 0);

  // Saving: the dialog starts beside the file; the window then works on the saved file.
  const QString edited = f.TempPath(QStringLiteral("crane-edited.krn"));
  f.ui.saveFiles.push_back(edited.toStdString());
  TriggerMenuItem(Form1->N5);
  QCOMPARE(QString::fromStdString(f.ui.dialogs.back().initialFolder), QDir(f.TempPath(QString())).absolutePath());
  const Bytes saved = ReadBytes(edited);
  QCOMPARE(saved, ImageFileBytes());
  QVERIFY(saved != crane);
  QCOMPARE(ReadBytes(original), crane);
  QVERIFY(!SettingsChanged);
  QVERIFY(Form1->windowTitle().startsWith(QStringLiteral("crane-edited.krn — файл установок, без регистратора — ")));

  // A save cancelled at closing keeps the window open and the edit unsaved.
  SetValue(BoomLengthPointAddr[2], 44);
  f.ui.answers = {Answer::Yes};
  f.ui.saveFiles.push_back(std::nullopt);
  Form1->close();
  f.ui.ExpectScriptUsed();
  QVERIFY(Form1->isVisible());
  QVERIFY(SettingsChanged);
  QVERIFY(ReadBytes(edited) != ImageFileBytes());
  f.ui.questions.clear();

  // Closing asks only whether to save, though the recorder lacks every change.
  QVERIFY(SettingsDirty);
  f.ui.answers = {Answer::Yes, Answer::Yes};
  f.ui.saveFiles.push_back(edited.toStdString());
  Form1->close();
  QVERIFY(f.ProgramEnded());
  QCOMPARE(f.ui.questions, (std::vector<std::string>{kSaveQuestion, kReplaceQuestion}));
  QCOMPARE(ReadBytes(edited), ImageFileBytes());
  QVERIFY(f.ui.messages.empty());
  QVERIFY(f.Sim().ReceivedFrames().empty());
}

void OfflineTest::aFileThatCannotBeOpenedEndsTheProgram_data() {
  QTest::addColumn<QString>("name");  // in the fixture's folder; "folder" is a folder, "pipe" a named pipe
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<QString>("message");
  const QString refused = QStringLiteral("\" не открыт как файл установок крана: ");
  Bytes good(SettingsFileSize, 0);
  Bytes longText = good;
  longText[static_cast<std::size_t>(ChannelTextsAddr) + 2 * ChannelTextSlotSize] = 9;  // channel 3
  Bytes manyModes = good;
  manyModes[ModeCountAddr] = 101;
  const auto bytes = [](const Bytes& b) {
    return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
  };

  QTest::newRow("missing") << "missing.krn" << QByteArray() << "Такого файла нет !";
  QTest::newRow("a folder") << "folder" << QByteArray() << "Не удаётся открыть файл \"%1\": это папка, а не файл";
  QTest::newRow("a named pipe") << "pipe" << QByteArray()
                                << "Не удаётся открыть файл \"%1\": это именованный канал, а не файл";
  QTest::newRow("empty") << "empty.krn" << QByteArray("") << "Файл \"%1" + refused + "файл пуст.";
  QTest::newRow("truncated") << "short.krn" << QByteArray(4937, '\0')
                             << "Файл \"%1" + refused + "в нём 4937 байт, а в файле установок 4938 байт.";
  QTest::newRow("a storage file") << "crane.nkp" << QByteArray(StorageSize, '\0')
                                  << "Файл \"%1" + refused + "это файл данных накопителя (.nkp), а не установок.";
  QTest::newRow("too long") << "long.krn" << QByteArray(SettingsImageSize + 1, '\0')
                            << "Файл \"%1" + refused + "в нём больше 4946 байт: это не файл установок.";
  QTest::newRow("erased") << "erased.krn" << QByteArray(SettingsFileSize, '\xFF')
                          << "Файл \"%1" + refused + "все его байты равны FF (стёртая память установок).";
  QTest::newRow("a text beyond its slot")
      << "text.krn" << bytes(longText)
      << "Файл \"%1" + refused + "длина текста по адресу 3043 равна 9, а в его поле не больше 4 знаков.";
  QTest::newRow("too many modes")
      << "modes.krn" << bytes(manyModes)
      << "Файл \"%1" + refused + "число режимов по адресу 513 равно 101, а в таблице грузоподъемности 100 записей.";
}

void OfflineTest::aFileThatCannotBeOpenedEndsTheProgram() {
  QFETCH(QString, name);
  QFETCH(QByteArray, content);
  QFETCH(QString, message);
  ProgramFixture f;
  const QString path = f.TempPath(name);
  if (name == QLatin1String("folder")) {
    QVERIFY(QDir().mkpath(path));
  } else if (name == QLatin1String("pipe")) {
    QCOMPARE(mkfifo(path.toLocal8Bit().constData(), 0600), 0);
  } else if (!content.isNull()) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
  }
  SetImageByte(100, 0x5A);
  const auto before = SettingsImage;
  f.CreateWindows();

  const QString shown = message.contains(QLatin1String("%1")) ? message.arg(path) : message;
  f.ui.expectedMessages.push_back(shown.toStdString());
  QVERIFY(!OpenSettingsFileAtStart(path.toStdString()));
  f.ui.ExpectScriptUsed();
  QVERIFY(!WorkingOffline());
  QCOMPARE(SettingsImage, before);
  QVERIFY(!Form1->isVisible());
  QVERIFY(f.ui.questions.empty());
}

// The real program: options that answer without a window, refused ones, and
// a start on a file in the demo's picture mode (which answers message boxes
// by itself and ends once the main window has been seen).
void OfflineTest::theProgramsCommandLine_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("out");  // a line the output must hold
  QTest::addColumn<QString>("err");  // a line the error output must hold
  QTest::addColumn<bool>("window");  // the main window was shown (picture mode saved it)
  const QString hint = QStringLiteral(" (kameya7 --help lists the options)");
  QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: kameya7 [FILE.krn | FILE.nkp | --file FILE]"
                          << "" << false;
  QTest::newRow("-h after a file") << QStringList{"crane.krn", "-h"} << 0
                                   << "Usage: kameya7 [FILE.krn | FILE.nkp | --file FILE]"
                                   << "" << false;
  QTest::newRow("--version") << QStringList{"--version"} << 0 << "kameya7 01.03"
                             << "" << false;
  QTest::newRow("an unknown option") << QStringList{"--port", "/dev/ttyS0"} << 2 << ""
                                     << "kameya7: unknown option \"--port\"" + hint << false;
  QTest::newRow("a Qt option") << QStringList{"-platform", "offscreen"} << 2 << ""
                               << "kameya7: unknown option \"-platform\"" + hint << false;
  QTest::newRow("two files") << QStringList{"a.krn", "--file", "b.krn"} << 2 << ""
                             << "kameya7: one settings file at a time" + hint << false;
  QTest::newRow("--file alone") << QStringList{"--file"} << 2 << ""
                                << "kameya7: --file needs a settings file" + hint << false;
  QTest::newRow("a file") << QStringList{"crane.krn"} << 0 << ""
                          << "" << true;
  QTest::newRow("--file=") << QStringList{"--file=crane.krn"} << 0 << ""
                           << "" << true;
  QTest::newRow("a damaged file") << QStringList{"--file", "short.krn"} << 1
                                  << "message: Файл \"short.krn\" не открыт как файл установок крана: в нём 10 байт, "
                                     "а в файле установок 4938 байт."
                                  << "" << false;
}

void OfflineTest::theProgramsCommandLine() {
  QFETCH(QStringList, arguments);
  QFETCH(int, exitCode);
  QFETCH(QString, out);
  QFETCH(QString, err);
  QFETCH(bool, window);
  QTemporaryDir folder;
  WriteBytes(folder.filePath(QStringLiteral("crane.krn")), Bytes(SettingsFileSize, 0));
  WriteBytes(folder.filePath(QStringLiteral("short.krn")), Bytes(10, 0));
  const QString pictures = folder.filePath(QStringLiteral("pictures"));

  QProcess program;
  program.setWorkingDirectory(folder.path());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("KAMEYA7_PORTS"), QString());  // no ports at all
  environment.insert(QStringLiteral("KAMEYA7_SCREENSHOTS"), pictures);
  environment.remove(QStringLiteral("LC_ALL"));
  environment.remove(QStringLiteral("LC_MESSAGES"));
  environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));  // the terminal's lines in English
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(KAMEYA7_PROGRAM), arguments);
  QVERIFY(program.waitForFinished(60000));
  const QStringList outLines = QString::fromUtf8(program.readAllStandardOutput()).split(QLatin1Char('\n'));
  const QStringList errLines = QString::fromUtf8(program.readAllStandardError()).split(QLatin1Char('\n'));
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  QCOMPARE(program.exitCode(), exitCode);
  if (!out.isEmpty()) QVERIFY2(outLines.contains(out), qPrintable(outLines.join(QLatin1Char('\n'))));
  if (!err.isEmpty()) QVERIFY2(errLines.contains(err), qPrintable(errLines.join(QLatin1Char('\n'))));
  QCOMPARE(QFile::exists(QDir(pictures).filePath(QStringLiteral("main.png"))), window);
}

// Over SSH, without a display or with one that does not open: the file is
// checked all the same, and one line says why the program ends (exit 1), in
// the language of the environment where it can be loaded.
void OfflineTest::withoutADisplay_data() {
  QTest::addColumn<QString>("display");  // "" none at all
  QTest::addColumn<QString>("language");
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("line");
  const QString none = QStringLiteral(
      "kameya7: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); kameya7-cli works "
      "without one");
  QTest::newRow("a missing file") << ""
                                  << "C.UTF-8"
                                  << "missing.krn"
                                  << "kameya7: Такого файла нет !";
  QTest::newRow("a damaged file") << ""
                                  << "C.UTF-8"
                                  << "short.krn"
                                  << "kameya7: The file \"short.krn\" is not opened as a crane settings file: it "
                                     "holds 10 bytes, and a settings file holds 4938 bytes.";
  QTest::newRow("a good file") << ""
                               << "C.UTF-8"
                               << "crane.krn" << none;
  QTest::newRow("the largest settings file") << ""
                                             << "C.UTF-8"
                                             << "largest.krn" << none;
  QTest::newRow("a good file, Russian")
      << ""
      << "ru_RU.UTF-8"
      << "crane.krn"
      << "kameya7: нет дисплея, чтобы открыть окно (не заданы ни DISPLAY, ни WAYLAND_DISPLAY); kameya7-cli "
         "работает без него";
  QTest::newRow("no file") << ""
                           << "C.UTF-8"
                           << "" << none;
  QTest::newRow("a display that does not open, a missing file") << ":987"
                                                                << "C.UTF-8"
                                                                << "missing.krn"
                                                                << "kameya7: Такого файла нет !";
  QTest::newRow("a display that does not open")
      << ":987"
      << "C.UTF-8"
      << "crane.krn"
      << "kameya7: cannot open the display :987; kameya7-cli works without one";
}

void OfflineTest::withoutADisplay() {
  QFETCH(QString, display);
  QFETCH(QString, language);
  QFETCH(QString, file);
  QFETCH(QString, line);
  QTemporaryDir folder;
  WriteBytes(folder.filePath(QStringLiteral("crane.krn")), Bytes(SettingsFileSize, 0));
  WriteBytes(folder.filePath(QStringLiteral("short.krn")), Bytes(10, 0));
  WriteBytes(folder.filePath(QStringLiteral("largest.krn")), Bytes(SettingsImageSize, 0));
  QProcess program;
  program.setWorkingDirectory(folder.path());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LC_ALL", "LC_MESSAGES"})
    environment.remove(QString::fromLatin1(name));
  if (!display.isEmpty()) environment.insert(QStringLiteral("DISPLAY"), display);
  environment.insert(QStringLiteral("LANG"), language);
  environment.insert(QStringLiteral("KAMEYA7_PORTS"), QString());
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(KAMEYA7_PROGRAM), file.isEmpty() ? QStringList{} : QStringList{file});
  QVERIFY(program.waitForFinished(60000));
  QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  QCOMPARE(program.exitCode(), 1);
  QCOMPARE(QString::fromUtf8(program.readAllStandardError()), line + QLatin1Char('\n'));
}

K7_UI_TEST_MAIN(OfflineTest)
#include "OfflineTest.moc"
