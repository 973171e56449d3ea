// "Сравнить с файлом…" in the main window's File menu (its place among the
// items: StorageWindowTest): the settings in the window against a settings
// file chosen in the file dialog, the fields that differ in a table in
// Russian; a cancelled dialog, a missing file and a storage file chosen in
// its place. One started program serves every case.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "AddressMap.h"
#include "Compare_.h"
#include "Float24.h"
#include "ProgramFixture.h"
#include "SettingsFiles.h"
#include "SettingsImage.h"
#include "UiTestMain.h"
#include "Unit1.h"
#include "WidgetActions.h"
#include "Windows.h"

namespace {

void PutFloat(std::vector<uint8_t>& bytes, int32_t address, long double value) {
  uint8_t f[3];
  ExtToFloat24(value, f);
  std::copy(f, f + 3, bytes.begin() + address);
}

void PutText(std::vector<uint8_t>& bytes, int32_t address, const std::string& text) {
  bytes[static_cast<std::size_t>(address)] = static_cast<uint8_t>(text.size());
  std::copy(text.begin(), text.end(), bytes.begin() + address + 1);
}

TCompare_Form* CompareWindow() { return Form1->findChild<TCompare_Form*>(); }

std::vector<std::vector<std::string>> Rows(const QTableWidget& grid) {
  std::vector<std::vector<std::string>> rows;
  for (int r = 0; r < grid.rowCount(); ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < grid.columnCount(); ++c) row.push_back(grid.item(r, c)->text().toStdString());
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

class CompareTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();

  void showsTheFieldsThatDifferInRussian();
  void sameSettingsShowNoRow();
  void refusesWhatIsNoSettingsFile();

 private:
  QString WriteFile(const QString& name, const std::vector<uint8_t>& bytes);

  std::unique_ptr<ProgramFixture> f_;
  std::vector<uint8_t> downloadedImage_;
};

void CompareTest::initTestCase() {
  f_ = std::make_unique<ProgramFixture>();
  f_->CreateWindows();
  QVERIFY(f_->Start());
  QVERIFY(f_->WaitForPanel());
  downloadedImage_.assign(SettingsImage.begin(), SettingsImage.end());
}

void CompareTest::cleanupTestCase() { f_.reset(); }

void CompareTest::init() { f_->ui.messages.clear(); }

void CompareTest::cleanup() {
  f_->ui.ExpectScriptUsed();
  if (TCompare_Form* compare = CompareWindow()) compare->hide();
  std::copy(downloadedImage_.begin(), downloadedImage_.end(), SettingsImage.begin());
}

QString CompareTest::WriteFile(const QString& name, const std::vector<uint8_t>& bytes) {
  const QString path = f_->TempPath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  return path;
}

void CompareTest::showsTheFieldsThatDifferInRussian() {
  std::vector<uint8_t> window(SettingsImage.begin(), SettingsImage.end());
  PutFloat(window, HookWeightAddr, 0.25L);
  window[TelescopicBoomAddr] = 255;
  PutText(window, ChannelTextAddr(3), "ABC");
  std::copy(window.begin(), window.end(), SettingsImage.begin());
  std::vector<uint8_t> file(window.begin(), window.begin() + SettingsFileSize);
  PutFloat(file, HookWeightAddr, 0.5L);
  file[TelescopicBoomAddr] = 0;
  PutText(file, ChannelTextAddr(3), "VYL");  // Windows-1251 is ASCII for these letters

  const QString path = WriteFile(QStringLiteral("other.krn"), file);
  f_->ui.openFiles = {path.toStdString()};
  TriggerMenuItem(Form1->N13);

  QCOMPARE(f_->ui.dialogs.back().filter, std::string("Файлы параметров крана|*.krn"));
  TCompare_Form* compare = CompareWindow();
  QVERIFY(compare && compare->isVisible());
  QCOMPARE(compare->windowTitle(), QStringLiteral("Сравнение установок с файлом other.krn"));
  QCOMPARE(compare->Label1->text(), QStringLiteral("Установки в окне отличаются от файла %1 в 3 полях.").arg(path));
  QCOMPARE(compare->Grid1->horizontalHeaderItem(2)->text(), QStringLiteral("В окне"));
  const std::vector<std::vector<std::string>> expected = {
      {"2939", "телескопическая стрела", "вкл. (255)", "выкл."},
      {"3000", "вес крюковой подвески", "0.25 т", "0.5 т"},
      {"3043", "канал 3: сообщение", "\"ABC\"", "\"VYL\""},
  };
  QCOMPARE(Rows(*compare->Grid1), expected);
  // KAMEYA7_FIT_PICTURES=DIR keeps a picture of the window, as the window design test does.
  if (const QString pictures = qEnvironmentVariable("KAMEYA7_FIT_PICTURES"); !pictures.isEmpty()) {
    QDir().mkpath(pictures);
    compare->grab().save(QDir(pictures).filePath(QStringLiteral("compare-with-file.png")));
  }
}

void CompareTest::sameSettingsShowNoRow() {
  const std::vector<uint8_t> same(SettingsImage.begin(), SettingsImage.begin() + SettingsFileSize);
  const QString path = WriteFile(QStringLiteral("same.krn"), same);
  f_->ui.openFiles = {std::nullopt, path.toStdString()};
  TriggerMenuItem(Form1->N13);  // cancelled: nothing shown
  QVERIFY(!CompareWindow() || !CompareWindow()->isVisible());
  TriggerMenuItem(Form1->N13);
  QVERIFY(CompareWindow()->isVisible());
  QCOMPARE(CompareWindow()->Grid1->rowCount(), 0);
  QCOMPARE(CompareWindow()->Label1->text(), QStringLiteral("Установки в окне и в файле %1 одинаковы.").arg(path));
}

void CompareTest::refusesWhatIsNoSettingsFile() {
  const QString storage = WriteFile(QStringLiteral("crane.nkp"), std::vector<uint8_t>(65536, 0));
  const std::string missing = f_->TempPath(QStringLiteral("none.krn")).toStdString();
  const std::string refusal = "Файл \"" + storage.toStdString() +
                              "\" не сравнивается с установками: это файл данных накопителя (.nkp), а не установок.";
  f_->ui.openFiles = {missing, storage.toStdString()};
  f_->ui.expectedMessages = {NoSuchFileMessage, refusal};
  TriggerMenuItem(Form1->N13);
  TriggerMenuItem(Form1->N13);
  QCOMPARE(f_->ui.messages, (std::vector<std::string>{NoSuchFileMessage, refusal}));
  QVERIFY(!CompareWindow() || !CompareWindow()->isVisible());
}

K7_UI_TEST_MAIN(CompareTest)
#include "CompareTest.moc"
