// The storage window: a storage file opened from the File menu with no
// recorder, its log in the order the recorder wrote it around the ring, the
// filters, the sorting and the CSV export (the rows of "report --csv", those
// shown, in the order shown); damaged and foreign files refused; the record
// printed through the print dialog to a PDF file, page by page the pages of
// "kameya7-cli print" (KAMEYA7_FIT_PICTURES=DIR keeps the PDF); the program
// started on a storage file.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <vector>

#include "AddressMap.h"
#include "BarChartView.h"
#include "Cp1251.h"
#include "Float24.h"
#include "OfflineMode.h"
#include "ProgramFixture.h"
#include "RecordPrinting.h"
#include "RecorderClock.h"
#include "SettingsImage.h"
#include "SettingsRecord.h"
#include "StorageDutyPage.h"
#include "StorageFileOpen.h"
#include "StorageFile_.h"
#include "StorageLogPage.h"
#include "UiTestMain.h"
#include "Unit1.h"
#include "WidgetActions.h"
#include "Windows.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr int Slots = 1984;
constexpr int WrittenLast = 99;  // the read-out's log position copy is 100
constexpr int BackwardsSlot = 500;

void WriteBytes(const QString& path, const Bytes& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())), qint64(bytes.size()));
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void PutText(Bytes& s, int address, const char* utf8) {
  const std::string text = Utf8ToCp1251(utf8);
  s[std::size_t(address)] = uint8_t(text.size());
  std::copy(text.begin(), text.end(), s.begin() + address + 1);
}

void PutFloat(Bytes& s, int address, Extended value) {
  uint8_t bytes[3];
  ExtToFloat24(value, bytes);
  std::copy(bytes, bytes + 3, s.begin() + address);
}

void PutClock(Bytes& s, int address, int64_t naiveSeconds) {
  const sim::ClockRecord record = sim::RecordOfNaiveSeconds(naiveSeconds);
  std::copy(record.begin(), record.end(), s.begin() + address);
}

// Position in writing order of a slot: slot 100 first, slot 99 last.
int OrderOf(int slot) { return (slot - (WrittenLast + 1) + Slots) % Slots; }
double LoadOf(int slot) { return 40 + slot % 75; }  // 100 % and more for 60 .. 74 of every 75
uint8_t FlagsOf(int slot) { return uint8_t(slot % 128); }

// A full ring: every slot used, one record a minute in writing order but
// slot 500, dated a day back.
Bytes FullStorage() {
  Bytes s(65536, 0);
  PutText(s, 512, "КБ-403");
  PutText(s, 544, "4117");
  PutText(s, 1094, "РН-0417");
  for (int k = 0; k < 7; ++k) PutText(s, 1127 + 5 * k, "ПОДЪ");
  for (int k = 1; k <= 13; ++k) s[std::size_t(838 + 4 * k)] = uint8_t(10 * k);
  s[806] = 0xD2;  // 1234
  s[807] = 0x04;
  s[804] = WrittenLast + 1;
  const int64_t start = sim::NaiveSeconds(2026, 11, 2, 8, 0, 0);
  for (int slot = 0; slot < Slots; ++slot) {
    const int a = 2048 + 32 * slot;
    s[std::size_t(a)] = FlagsOf(slot);
    PutClock(s, a + 1, start + 60 * OrderOf(slot) - (slot == BackwardsSlot ? 86400 : 0));
    PutFloat(s, a + 16, 12.5);
    PutFloat(s, a + 19, 3.25);
    PutFloat(s, a + 22, LoadOf(slot));
    PutFloat(s, a + 25, 90);
  }
  return s;
}

TStorageLogPage* Log() { return StorageFile_Form->LogPage; }
QString Cell(int row, int column) { return Log()->Grid->item(row, column)->text(); }

void ClickHeader(int column) {
  QHeaderView* header = Log()->Grid->horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
}

// Standard output of a program run to its end.
QByteArray Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) {
    qWarning("%s", process.readAllStandardError().constData());
    return {};
  }
  return process.readAllStandardOutput();
}

// The text of each page of a PDF, with the moment of printing masked.
QStringList PageTexts(const QString& pdf) {
  QStringList pages =
      QString::fromUtf8(
          Run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")}))
          .split(QLatin1Char('\f'));
  if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();  // after the last page's form feed
  for (QString& page : pages)
    page.replace(QRegularExpression(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d")), QStringLiteral("DATE"));
  return pages;
}

}  // namespace

class StorageWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The program's settings (the design classes kept per serial number) in
  // the test's own folder, never the user's.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  void cleanup() {
    if (StorageFile_Form) StorageFile_Form->close();
  }
  void opensFromTheFileMenuAndShowsTheLogAsWritten();
  void refusesADamagedOrForeignFile_data();
  void refusesADamagedOrForeignFile();
  void printsThePagesOfTheCommandLinesPrint();
  void theProgramStartedOnAStorageFile();
  void theDutyPageKeepsTheDesignClassesPerSerialNumber();
  void startedOnAStorageFileAloneItShowsAndPrintsTheStoragePages();
};

void StorageWindowTest::opensFromTheFileMenuAndShowsTheLogAsWritten() {
  ProgramFixture f;
  Bytes crane = f.RecorderSettings();
  crane.resize(4938);
  const QString settings = f.TempPath(QStringLiteral("crane.krn"));
  const QString storage = f.TempPath(QStringLiteral("crane.nkp"));
  WriteBytes(settings, crane);
  WriteBytes(storage, FullStorage());
  f.CreateWindows();
  QVERIFY(OpenSettingsFileAtStart(settings.toStdString()));
  QVERIFY(f.Start());
  QVERIFY(f.WaitForPanel());

  // The specified items keep their texts and order; the new ones follow behind a separator.
  QStringList items;
  for (QAction* action : Form1->N1->actions()) items << (action->isSeparator() ? QStringLiteral("-") : action->text());
  QCOMPARE(items, (QStringList{"Загрузить установки из регистратора", "Загрузить установки из файла",
                               "Сохранить установки в файле", "Записать установки в регистратор",
                               "Прочитать данные накопителя в файл", "-", "Открыть файл накопителя…", "Печать…",
                               "Предварительный просмотр…", "Сравнить с файлом…", "-", "Выход"}));

  f.ui.openFiles.push_back(storage.toStdString());
  TriggerMenuItem(Form1->N10);
  f.ui.ExpectScriptUsed();
  QCOMPARE(f.ui.dialogs.back().filter, std::string("Файлы данных накопителя|*.nkp"));
  QVERIFY(StorageFile_Form->isVisible());
  QCOMPARE(StorageFile_Form->windowTitle(), QStringLiteral("Данные накопителя — crane.nkp"));
  QStringList pages;
  for (int i = 0; i < StorageFile_Form->PageControl1->count(); ++i) pages << StorageFile_Form->PageControl1->tabText(i);
  QCOMPARE(pages, (QStringList{"Сводка", "Гистограмма", "Журнал", "Режим работы"}));

  // The summary and the histogram with its counts.
  QTableWidget* summary = StorageFile_Form->SummaryGrid;
  QStringList rows;
  for (int r = 0; r < summary->rowCount(); ++r)
    rows << summary->item(r, 0)->text().trimmed() + "=" + summary->item(r, 1)->text();
  for (const char* row : {"Марка:=КБ-403", "Зав. №:=4117", "Рег.№:=РН-0417", "Общее количество циклов=1234",
                          "Характеристическое число=0.0", "Служебная информация подтверждена=да"})
    QVERIFY2(rows.contains(QString::fromUtf8(row)), qPrintable(rows.join('\n')));
  const std::vector<double> bars = StorageFile_Form->Chart1->Chart().values;
  for (int k = 0; k < 13; ++k) {
    QCOMPARE(bars[std::size_t(k)], 10.0 * (k + 1));
    QCOMPARE(StorageFile_Form->CountsGrid->item(k, 1)->text(), QString::number(10 * (k + 1)));
  }

  // The log, oldest first around the ring; the record dated back is red.
  QTableWidget* grid = Log()->Grid;
  QCOMPARE(grid->rowCount(), Slots);
  QCOMPARE(Cell(0, LogPageSlotColumn), QStringLiteral("100"));
  QCOMPARE(Cell(Slots - 1 - 100, LogPageSlotColumn), QStringLiteral("1983"));
  QCOMPARE(Cell(Slots - 100, LogPageSlotColumn), QStringLiteral("0"));
  QCOMPARE(Cell(Slots - 1, LogPageSlotColumn), QStringLiteral("99"));
  QCOMPARE(Cell(0, LogPageFirstCheckColumn + 4), QStringLiteral(" 65.0%"));         // slot 100: 40 + 100 mod 75
  QCOMPARE(Cell(0, LogPageFirstCheckColumn + 6), QStringLiteral("      __3__67"));  // flags 100: bits 2, 5, 6
  const int backwardsRow = OrderOf(BackwardsSlot);
  QCOMPARE(grid->item(backwardsRow, LogPageFirstCheckColumn)->foreground().color(), QColor(200, 0, 0));
  QCOMPARE(grid->item(backwardsRow + 1, LogPageFirstCheckColumn)->foreground().color() == QColor(200, 0, 0), false);
  QCOMPARE(Log()->Count->text(), QStringLiteral("Показано записей: 1984 из 1984"));

  // The filters: overloads of command 3.
  StorageFile_Form->PageControl1->setCurrentWidget(Log());
  Log()->OverloadsOnly->setChecked(true);
  Log()->Command->setCurrentIndex(3);
  QCOMPARE(Log()->Command->currentText(), QStringLiteral("3 ПОДЪ"));
  std::vector<int> expected;
  for (int order = 0; order < Slots; ++order) {
    const int slot = (order + WrittenLast + 1) % Slots;
    if (LoadOf(slot) >= 100 && (FlagsOf(slot) & 0x04)) expected.push_back(slot);
  }
  QCOMPARE(Log()->Count->text(), QStringLiteral("Показано записей: %1 из 1984").arg(expected.size()));

  // The export: the rows of report --csv for the records shown, in their order.
  const QString csv = f.TempPath(QStringLiteral("log.csv"));
  f.ui.saveFiles.push_back(csv.toStdString());
  ClickButton(StorageFile_Form->ExportButton);
  f.ui.ExpectScriptUsed();
  // The azimuth column as the settings have it (the recorder's wind sensor byte).
  QStringList reportArguments{QStringLiteral("report"), storage, QStringLiteral("--csv")};
  if (ImageByte(WindSensorAddr) == FlagOn) reportArguments << QStringLiteral("--azimuth");
  const QStringList report =
      QString::fromUtf8(Run(QStringLiteral(KAMEYA7_CLI), reportArguments)).split(QStringLiteral("\r\n"));
  QCOMPARE(report.size(), Slots + 2);  // the header, the rows, the empty text after the last line end
  QString wanted = report[0] + QStringLiteral("\r\n");
  for (int slot : expected) wanted += report[slot + 1] + QStringLiteral("\r\n");
  QCOMPARE(QString::fromUtf8(ReadAll(csv)), wanted);

  // Sorting by load, then back to the writing order.
  Log()->OverloadsOnly->setChecked(false);
  Log()->Command->setCurrentIndex(0);
  ClickHeader(LogPageFirstCheckColumn + 4);
  QCOMPARE(Cell(0, LogPageFirstCheckColumn + 4), QStringLiteral(" 40.0%"));
  ClickHeader(LogPageOrderColumn);
  if (Cell(0, LogPageOrderColumn) != QStringLiteral("1")) ClickHeader(LogPageOrderColumn);
  QCOMPARE(Cell(0, LogPageSlotColumn), QStringLiteral("100"));
}

void StorageWindowTest::refusesADamagedOrForeignFile_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("size");  // -1: no file
  QTest::addColumn<int>("fill");
  QTest::addColumn<QString>("reason");  // after "…: "; empty: the whole message is "Такого файла нет !"
  QTest::newRow("missing") << "missing.nkp" << -1 << 0 << "";
  QTest::newRow("empty") << "empty.nkp" << 0 << 0 << "файл пуст";
  QTest::newRow("a settings file") << "crane.nkp" << 4938 << 0
                                   << "в нём 4938 байт: это файл установок (.krn), а не файл накопителя";
  QTest::newRow("a read-out stopped part-way")
      << "part.nkp" << 4096 << 0 << "в нём 4096 байт из 65536 байт файла накопителя (чтение прервалось?)";
  QTest::newRow("too long") << "long.nkp" << 65537 << 0 << "в нём больше 65536 байт: это не файл накопителя";
  QTest::newRow("erased memory") << "erased.nkp" << 65536 << 0xFF
                                 << "все его байты равны FF: стёртая память, ничего не записано";
}

void StorageWindowTest::refusesADamagedOrForeignFile() {
  QFETCH(QString, name);
  QFETCH(int, size);
  QFETCH(int, fill);
  QFETCH(QString, reason);
  ProgramFixture f;
  f.CreateWindows();
  const QString path = f.TempPath(name);
  if (size >= 0) WriteBytes(path, Bytes(std::size_t(size), uint8_t(fill)));
  const QString message = reason.isEmpty()
                              ? QStringLiteral("Такого файла нет !")
                              : QStringLiteral("Файл «%1» не открыт как файл данных накопителя: %2.").arg(path, reason);
  f.ui.expectedMessages.push_back(message.toStdString());
  QVERIFY(!StorageFile_Form->OpenFile(path.toStdString()));
  f.ui.ExpectScriptUsed();
  QVERIFY(!StorageFile_Form->isVisible());
  QVERIFY(!StorageFile_Form->Report());
}

void StorageWindowTest::printsThePagesOfTheCommandLinesPrint() {
  ProgramFixture f;
  f.ui.useSystemClock = true;
  Bytes crane = f.RecorderSettings();
  crane.resize(4938);
  const QString settings = f.TempPath(QStringLiteral("crane.krn"));
  const QString storage = f.TempPath(QStringLiteral("crane.nkp"));
  WriteBytes(settings, crane);
  WriteBytes(storage, FullStorage());
  f.CreateWindows();
  QVERIFY(OpenSettingsFileAtStart(settings.toStdString()));
  QVERIFY(f.Start());
  QVERIFY(f.WaitForPanel());
  QVERIFY(StorageFile_Form->OpenFile(storage.toStdString()));

  // "Печать…" in the storage window: the print dialog, accepted as it comes,
  // prints to the PDF file it proposes beside the settings file.
  bool dialogSeen = false;
  QTimer::singleShot(500, [&dialogSeen] {
    if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
      dialogSeen = dialog->printer()->outputFormat() == QPrinter::PdfFormat;
      dialog->accept();
    }
  });
  ClickButton(StorageFile_Form->PrintButton);
  QVERIFY(dialogSeen);
  const QString printed = f.TempPath(QStringLiteral("crane.pdf"));
  QVERIFY(QFile::exists(printed));
  if (const QString pictures = qEnvironmentVariable("KAMEYA7_FIT_PICTURES"); !pictures.isEmpty()) {
    QDir().mkpath(pictures);
    QFile::copy(printed, QDir(pictures).filePath(QStringLiteral("printed-from-the-window.pdf")));
  }

  const QString cli = f.TempPath(QStringLiteral("cli.pdf"));
  Run(QStringLiteral(KAMEYA7_CLI),
      {QStringLiteral("print"), settings, QStringLiteral("--storage"), storage, QStringLiteral("--output"), cli});
  const QStringList windowPages = PageTexts(printed), cliPages = PageTexts(cli);
  QVERIFY(cliPages.size() > 2);
  QCOMPARE(windowPages.size(), cliPages.size());
  for (int page = 0; page < cliPages.size(); ++page) QCOMPARE(windowPages[page], cliPages[page]);
  // The preview from the File menu shows the same pages.
  int previewPages = 0;
  QTimer::singleShot(500, [&previewPages] {
    if (auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
      if (auto* pages = preview->findChild<QPrintPreviewWidget*>()) previewPages = pages->pageCount();
      preview->reject();
    }
  });
  TriggerMenuItem(Form1->N12);
  QCOMPARE(previewPages, int(cliPages.size()));
  // And the pages' sizes: A4 both.
  const QByteArray info = Run(QStringLiteral("pdfinfo"), {printed});
  QVERIFY2(info.contains("595.276 x 841.89") || info.contains("(A4)"), info.constData());
}

void StorageWindowTest::theProgramStartedOnAStorageFile() {
  QTemporaryDir folder;
  WriteBytes(folder.filePath(QStringLiteral("crane.nkp")), FullStorage());
  WriteBytes(folder.filePath(QStringLiteral("short.nkp")), Bytes(10, 0));
  const QString pictures = folder.filePath(QStringLiteral("pictures"));
  QProcess program;
  program.setWorkingDirectory(folder.path());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("KAMEYA7_PORTS"), QString());  // no ports at all: nothing is searched
  environment.insert(QStringLiteral("KAMEYA7_SCREENSHOTS"), pictures);
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(KAMEYA7_PROGRAM), {QStringLiteral("crane.nkp")});
  QVERIFY(program.waitForFinished(60000));
  QCOMPARE(program.exitCode(), 0);
  for (int page = 1; page <= 4; ++page)
    QVERIFY(QFile::exists(QDir(pictures).filePath(QStringLiteral("storage-page%1.png").arg(page))));
  QVERIFY(!QFile::exists(QDir(pictures).filePath(QStringLiteral("main.png"))));

  // Without a display the file is checked all the same.
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LC_ALL", "LC_MESSAGES"})
    environment.remove(QString::fromLatin1(name));
  environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
  program.setProcessEnvironment(environment);
  program.start(QStringLiteral(KAMEYA7_PROGRAM), {QStringLiteral("short.nkp")});
  QVERIFY(program.waitForFinished(60000));
  QCOMPARE(program.exitCode(), 1);
  QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
           QStringLiteral("kameya7: The file \"short.nkp\" is not opened as a storage file: it holds 10 bytes of the "
                          "65536 bytes of a storage file (a read-out that stopped part-way?).\n"));
}

void StorageWindowTest::theDutyPageKeepsTheDesignClassesPerSerialNumber() {
  ProgramFixture f;
  f.CreateWindows();
  const QString first = f.TempPath(QStringLiteral("first.nkp")), other = f.TempPath(QStringLiteral("other.nkp"));
  Bytes storage = FullStorage();
  PutText(storage, 544, "ТЕСТ-7781");  // a serial number no earlier run has kept
  WriteBytes(first, storage);
  PutText(storage, 544, "ТЕСТ-7782");
  WriteBytes(other, storage);
  const auto rows = [] {
    QStringList texts;
    QTableWidget* grid = StorageFile_Form->DutyPage->Rows;
    for (int r = 0; r < grid->rowCount(); ++r) texts << grid->item(r, 0)->text() + "=" + grid->item(r, 1)->text();
    return texts.join('\n');
  };
  QVERIFY(StorageFile_Form->OpenFile(first.toStdString()));
  TStorageDutyPage* page = StorageFile_Form->DutyPage;
  QCOMPARE(page->Utilization->currentText(), QStringLiteral("—"));
  const QString undesigned = rows();
  QVERIFY(!undesigned.isEmpty());
  // U4 Q3 chosen: the rows measure the crane against them, and they are kept for ТЕСТ-7781.
  page->Utilization->setCurrentIndex(5);
  page->Spectrum->setCurrentIndex(3);
  QVERIFY(page->Design());
  QCOMPARE(page->SerialNote->text(), QStringLiteral("выбранные запоминаются для зав. № ТЕСТ-7781"));
  const QString designed = rows();
  QVERIFY2(designed != undesigned, qPrintable(designed));
  QVERIFY(StorageFile_Form->OpenFile(other.toStdString()));
  QVERIFY(!page->Design());
  QCOMPARE(rows(), undesigned);
  QVERIFY(StorageFile_Form->OpenFile(first.toStdString()));
  QCOMPARE(page->Utilization->currentText(), QStringLiteral("U4"));
  QCOMPARE(page->Spectrum->currentText(), QStringLiteral("Q3"));
  QCOMPARE(rows(), designed);
  // Forgotten again when both are cleared.
  page->Utilization->setCurrentIndex(0);
  page->Spectrum->setCurrentIndex(0);
  QVERIFY(StorageFile_Form->OpenFile(first.toStdString()));
  QVERIFY(!page->Design());
}

void StorageWindowTest::startedOnAStorageFileAloneItShowsAndPrintsTheStoragePages() {
  ProgramFixture f;
  const QString storage = f.TempPath(QStringLiteral("crane.nkp"));
  WriteBytes(storage, FullStorage());
  f.CreateWindows();
  bool ended = false;
  QVERIFY(OpenStorageFileAtStart(storage.toStdString(), [&ended] { ended = true; }));
  QVERIFY(StorageFile_Form->isVisible());
  QVERIFY(!Form1->isVisible() && !Form1->Timer2->isActive());  // no clock read, no search
  QVERIFY(StartedOnStorageFile());

  // No settings: the storage pages and the duty page alone.
  const QString pdf = f.TempPath(QStringLiteral("storage.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  std::string error;
  QVERIFY2(PrintRecordOn(printer, RecordToPrint(), error), error.c_str());
  const QString text = PageTexts(pdf).join(QLatin1Char('\f'));
  for (const char* expected :
       {"Данные накопителя регистратора параметров КАМЕЯ-7", "КБ-403", "Гистограмма загрузки", "Режим работы крана"})
    QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
  QVERIFY(!text.contains(QStringLiteral("Установки регистратора")));
  QCOMPARE(ProposedPdfPath(), f.TempPath(QStringLiteral("crane.pdf")).toStdString());

  StorageFile_Form->close();
  QTRY_VERIFY(ended);  // the program ends with its only window
}

K7_UI_TEST_MAIN(StorageWindowTest)
#include "StorageWindowTest.moc"
