// The fixed texts of the windows and of the messages, written out here
// letter for letter: a caption, a label, a button, a menu item or a message
// that reads differently in the program fails this test. Each window text
// must stand in that window (its title, a label, a button, a group box, a
// menu, a tab or a grid header) as the window is created; each message is
// the text the program's commands show.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "LiveTick.h"
#include "ProgramFixture.h"
#include "RecordingCheck.h"
#include "SettingsFiles.h"
#include "StorageDump.h"
#include "Transfers.h"
#include "UiTestMain.h"
#include "Windows.h"

namespace {

// One row of the table. A row with a window is looked up among that window's texts and leaves
// `shown` null; a row without one compares `shown`, a constant of the program, directly with
// `text`. The wording is repeated here on purpose: a change of a text in the program has to be
// made in this table as well.
struct FixedText {
  const char* window;  // the window's object name; nullptr for a message
  const char* shown;   // for a message: the text the program shows
  const char* text;    // as it must read
};

// clang-format off
const FixedText FixedTexts[] = {
    {"Form1", nullptr, "Юстировка регистратора параметров КАМЕЯ-7 для башенных кранов"},
    {"Form1", nullptr, "Дата-время регистратора"},
    {"Form1", nullptr, "Параметры крана"},
    {"Form1", nullptr, "Грузоподъемность"},
    {"Form1", nullptr, "Датчики"},
    {"Form1", nullptr, "Гидроцилиндр"},
    {"Form1", nullptr, "Юстировка"},
    {"Form1", nullptr, "Вылет"},
    {"Form1", nullptr, "Вес груза"},
    {"Form1", nullptr, "Сила ветра"},
    {"Form1", nullptr, "Угол стрелы"},
    {"Form1", nullptr, "Проверка юстировки"},
    {"Form1", nullptr, "Служебная информация"},
    {"Form1", nullptr, "Проверка регистрации параметров"},
    {"Form1", nullptr, "Файл"},
    {"Form1", nullptr, "Загрузить установки из регистратора"},
    {"Form1", nullptr, "Загрузить установки из файла"},
    {"Form1", nullptr, "Сохранить установки в файле"},
    {"Form1", nullptr, "Записать установки в регистратор"},
    {"Form1", nullptr, "Прочитать данные накопителя в файл"},
    {"Form1", nullptr, "Выход"},
    {"Form1", nullptr, "Справка"},
    {"Form1", nullptr, "О программе"},
    {"Find_Form", nullptr, "Поиск прибора"},
    {"Just_Dlina_Form", nullptr, "Юстировка вылета"},
    {"Just_Dlina_Form", nullptr, "Текущее напряжение датчика:"},
    {"Just_Dlina_Form", nullptr, "Точки юстировки:"},
    {"Just_Dlina_Form", nullptr, "Записано Вольт:"},
    {"Just_Dlina_Form", nullptr, "Вылет:"},
    {"Just_Dlina_Form", nullptr, "ЗАПИСАТЬ !"},
    {"Just_Dlina_Form", nullptr, "ЗАКРЫТЬ"},
    {"Just_Ugol_Form", nullptr, "Юстировка угла стрелы"},
    {"Just_Ugol_Form", nullptr, "Текущее напряжение датчика:"},
    {"Just_Ugol_Form", nullptr, "Точки юстировки:"},
    {"Just_Ugol_Form", nullptr, "Записано Вольт:"},
    {"Just_Ugol_Form", nullptr, "Угол стрелы:"},
    {"Just_Ugol_Form", nullptr, "ЗАПИСАТЬ !"},
    {"Just_Ugol_Form", nullptr, "ЗАКРЫТЬ"},
    {"Just_Azimut_Form", nullptr, "Юстировка азимута"},
    {"Just_Azimut_Form", nullptr, "Текущее напряжение датчика:"},
    {"Just_Azimut_Form", nullptr, "Точки юстировки:"},
    {"Just_Azimut_Form", nullptr, "Записано Вольт:"},
    {"Just_Azimut_Form", nullptr, "Сила ветра:"},
    {"Just_Azimut_Form", nullptr, "ЗАПИСАТЬ !"},
    {"Just_Azimut_Form", nullptr, "ЗАКРЫТЬ"},
    {"Vylet_Form", nullptr, "Вылет стрелы"},
    {"Vylet_Form", nullptr, "Текущие значения"},
    {"Vylet_Form", nullptr, "Длина стрелы:"},
    {"Vylet_Form", nullptr, "Угол стрелы:"},
    {"Vylet_Form", nullptr, "Вылет:"},
    {"Vylet_Form", nullptr, "Прогиб стрелы от нагрузки"},
    {"Vylet_Form", nullptr, "Угол прогиба:"},
    {"Vylet_Form", nullptr, "Коррекция вылета при максимальной длине стрелы."},
    {"Vylet_Form", nullptr, "ЗАКРЫТЬ"},
    {"Ves_Form", nullptr, "Юстировка веса"},
    {"Ves_Form", nullptr, "Датчик усилия в канате"},
    {"Ves_Form", nullptr, "Текущее напряжение датчика усилия в канате"},
    {"Ves_Form", nullptr, "Кран без нагрузки !"},
    {"Ves_Form", nullptr, "Напряжение датчика усилия в канате без груза"},
    {"Ves_Form", nullptr, "ЗАПИСАТЬ ТЕКУЩЕЕ ЗНАЧЕНИЕ!"},
    {"Ves_Form", nullptr, "Нормировка веса"},
    {"Ves_Form", nullptr, "Вес крюка"},
    {"Ves_Form", nullptr, "ЗАКРЫТЬ"},
    {"Gidro_Form", nullptr, "Гидроцилиндр"},
    {"Gidro_Form", nullptr, "Компенсировать давление в штоке"},
    {"Gidro_Form", nullptr, "Шток /поршень:"},
    {"Gidro_Form", nullptr, "ЗАКРЫТЬ"},
    {"Sens_Form", nullptr, "Датчики крана"},
    {"Sens_Form", nullptr, "Назначить"},
    {"Sens_Form", nullptr, "Напряжение питания датчиков"},
    {"Sens_Form", nullptr, "Сигналы датчиков"},
    {"Sens_Form", nullptr, "Усреднение"},
    {"Sens_Form", nullptr, "Текущее"},
    {"Sens_Form", nullptr, "Мин. допуск"},
    {"Sens_Form", nullptr, "Макс. допуск"},
    {"Sens_Form", nullptr, "Каналы разовых команд"},
    {"Sens_Form", nullptr, "Способ измерения веса груза"},
    {"Sens_Form", nullptr, "Давление в гидроцилиндре"},
    {"Sens_Form", nullptr, "Усилие в канате"},
    {"Sens_Form", nullptr, "Усилие в канате:"},
    {"Sens_Form", nullptr, "Вылет:"},
    {"Sens_Form", nullptr, "Сила ветра:"},
    {"Sens_Form", nullptr, "Угол стрелы:"},
    {"Sens_Form", nullptr, "Давление в штоке:"},
    {"Sens_Form", nullptr, "ЗАКРЫТЬ"},
    {"OP_Name_Form", nullptr, "Датчики разовых команд"},
    {"OP_Name_Form", nullptr, "Канал"},
    {"OP_Name_Form", nullptr, "Сообщение"},
    {"Geometry_Form", nullptr, "Грузоподъемность крана"},
    {"Geometry_Form", nullptr, "Вылет"},
    {"Geometry_Form", nullptr, "есть"},
    {"Geometry_Form", nullptr, "нет"},
    {"Geometry_Form", nullptr, "Мин."},
    {"Geometry_Form", nullptr, "Сред."},
    {"Geometry_Form", nullptr, "Макс."},
    {"Geometry_Form", nullptr, "Матрица чуствит."},
    {"Geometry_Form", nullptr, "Угол"},
    {"Geometry_Form", nullptr, "Телескопируемая  стрела"},
    {"Geometry_Form", nullptr, "Стрела постоянной длины"},
    {"Geometry_Form", nullptr, "Измерение азимута"},
    {"Geometry_Form", nullptr, "ЗАКРЫТЬ"},
    {"MaxVes_Form", nullptr, "Грузоподъемность"},
    {"MaxVes_Form", nullptr, " Реж."},
    {"MaxVes_Form", nullptr, "Длина стрелы"},
    {"MaxVes_Form", nullptr, "Точка 1"},
    {"MaxVes_Form", nullptr, "Точка 2"},
    {"MaxVes_Form", nullptr, "Точка 3"},
    {"MaxVes_Form", nullptr, "Вылет"},
    {"MaxVes_Form", nullptr, "Грузоп."},
    {"MaxVes_Form", nullptr, "ЗАКРЫТЬ"},
    {"MaxVesView_Form", nullptr, "Загрузка крана"},
    {"Info_Form", nullptr, "Служебная информация"},
    {"Info_Form", nullptr, "Кран"},
    {"Info_Form", nullptr, "Марка:"},
    {"Info_Form", nullptr, "Зав. №:"},
    {"Info_Form", nullptr, "Рег.№:"},
    {"Info_Form", nullptr, "Ограничитель грузоподъемности"},
    {"Info_Form", nullptr, "Тип:"},
    {"Info_Form", nullptr, "Зав.№:"},
    {"Info_Form", nullptr, "Владелец крана"},
    {"Info_Form", nullptr, "Обслуживающая организация"},
    {"Info_Form", nullptr, "Наименование:"},
    {"Info_Form", nullptr, "№ разрешения:"},
    {"Info_Form", nullptr, "Ф.И.О. лица, проводившего установку:"},
    {"Info_Form", nullptr, "Дата установки:"},
    {"Info_Form", nullptr, "Очистить"},
    {"Info_Form", nullptr, "ЗАКРЫТЬ"},
    {"Test_Form", nullptr, "  Проверка юстировки"},
    {"Test_Form", nullptr, "Вылет стрелы:"},
    {"Test_Form", nullptr, "Вес груза:"},
    {"Test_Form", nullptr, "Грузоподъемность крана:"},
    {"Test_Form", nullptr, "Загрузка крана:"},
    {"Test_Form", nullptr, "Сила ветра:"},
    {"Test_Form", nullptr, "Загрузка"},
    {"Test_Form", nullptr, "ЗАКРЫТЬ"},
    {"Gist_Form", nullptr, "проверка регистрации параметров"},
    {"Gist_Form", nullptr, "Статистическая информация"},
    {"Gist_Form", nullptr, "Текущая загрузка "},
    {"Gist_Form", nullptr, "Общее количество                     циклов"},
    {"Gist_Form", nullptr, "Характеристическое                            число"},
    {"Gist_Form", nullptr, "Оперативная информация"},
    {"Gist_Form", nullptr, "    Дата - время"},
    {"Gist_Form", nullptr, " Длина"},
    {"Gist_Form", nullptr, " Вылет"},
    {"Gist_Form", nullptr, "  Вес"},
    {"Gist_Form", nullptr, " Загр."},
    {"Gist_Form", nullptr, " Азимут"},
    {"Gist_Form", nullptr, "   Разовые команды"},
    {"Gist_Form", nullptr, "ЗАКРЫТЬ"},
    {"Progress_Form", nullptr, "ЖДИТЕ !"},
    {"About_Form", nullptr, "О программе"},
    {"About_Form", nullptr, "ЗАКРЫТЬ"},
    {nullptr, MissingReferenceMessage, "Отсутствует опорное напряжение АЦП !"},
    {nullptr, SettingsFileFilter, "Файлы параметров крана|*.krn"},
    {nullptr, StorageFileFilter, "Файлы данных накопителя|*.nkp"},
    {nullptr, WriteSettingsCaption, "Запись установок в регистратор."},
    {nullptr, WriteFailedMessage, "Ошибка записи данных в регистратор !"},
    {nullptr, ConfirmWriteQuestion, "Вы уверены в правильности установок ?"},
    {nullptr, SaveSettingsQuestion, "Сохранить в файле установки крана?"},
    {nullptr, DownloadSettingsCaption, "Загрузка установок из регистратора."},
    {nullptr, DownloadFailedMessage, "Ошибка чтения установок !"},
    {nullptr, NoSuchFileMessage, "Такого файла нет !"},
    {nullptr, LoadSettingsFileCaption, "Загрузка установок из файла."},
    {nullptr, ReplaceFileQuestion, "Такой файл существует ! Заменить ?"},
    {nullptr, SaveSettingsFileCaption, "Сохранение установок в файле."},
    {nullptr, StorageDumpCaption, "Чтение данных накопителя."},
    {nullptr, StorageReadFailedMessage, "Ошибка чтения из накопителя !"},
    {nullptr, ClearStatisticsQuestion, "Вся статистическая информация будет удалена ! Вы уверены ?"},
    {nullptr, ClearLogQuestion, "Вся оперативная информация будет удалена ! Вы уверены ?"},
    {nullptr, ClearLogCaption, "Очистка протокола."},
};
// clang-format on

// Every text a person reads in `window` as it is created.
QSet<QString> TextsOf(QWidget* window) {
  // The set starts with the title, so a caption is checked like any other text. Being a set, it
  // drops repeats: three buttons "ЗАПИСАТЬ !" in one dialog count as one entry, and the test tells
  // whether a text is present, not how often or where.
  QSet<QString> texts{window->windowTitle()};
  // findChildren searches all descendants, not just direct children, so labels inside group boxes
  // and tab pages are found too. It does not ask whether a widget is visible, and hidden controls
  // count as well.
  for (const QLabel* label : window->findChildren<QLabel*>()) texts << label->text();
  // The common base class covers push buttons, radio buttons and check boxes in one search. The
  // text is taken as set, so an ampersand marking a shortcut key would be part of it and would
  // have to stand in the table.
  for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) texts << button->text();
  for (const QGroupBox* box : window->findChildren<QGroupBox*>()) texts << box->title();
  for (const QMenu* menu : window->findChildren<QMenu*>()) texts << menu->title();
  // Menu items are actions and not widgets with a text of their own, which is why they need a
  // search apart from the buttons.
  for (const QAction* action : window->findChildren<QAction*>()) texts << action->text();
  // Tab captions belong to the tab widget and not to the pages, so they are asked for by index.
  for (const QTabWidget* tabs : window->findChildren<QTabWidget*>())
    for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
  // Only the horizontal header is read. A column without a header item gives a null pointer and is
  // passed over; the contents of the cells are not collected, so a text that stands just in a cell
  // is reported as missing.
  for (const QTableWidget* table : window->findChildren<QTableWidget*>())
    for (int c = 0; c < table->columnCount(); ++c)
      if (const QTableWidgetItem* header = table->horizontalHeaderItem(c)) texts << header->text();
  return texts;
}

// Finds a window by its object name, the same string as in the table's first column. Hidden
// windows are found too, since Qt lists top-level widgets whether or not they are shown, and the
// test shows none itself.
QWidget* WindowNamed(const QString& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name) return w;
  // No such window: the caller must check for null before it reads any texts.
  return nullptr;
}

}  // namespace

// A single test goes through the whole table, so one run of the program's windows serves all rows.
class FixedTextsTest : public QObject {
  Q_OBJECT

 private slots:
  void theWindowsAndMessagesReadAsWritten();
};

// Creates the windows, checks row by row and gathers each mismatch in `wrong`, failing once at the
// end. A run thus names all the texts that differ, where a QCOMPARE inside the loop would stop at
// the first.
void FixedTextsTest::theWindowsAndMessagesReadAsWritten() {
  ProgramFixture f;
  // Creating the windows is enough, with no recorder connected: the texts are wanted as they are
  // before live values or user actions change any of them.
  f.CreateWindows();
  QStringList wrong;
  for (const FixedText& row : FixedTexts) {
    // The table's literals are read as UTF-8, so this source has to stay in that encoding for the
    // Cyrillic texts to match.
    const QString text = QString::fromUtf8(row.text);
    // A null window marks a message row.
    if (!row.window) {
      // The whole string must agree, with spaces, capitals and punctuation; for a file filter that
      // includes the part after the bar, such as "*.krn".
      if (QString::fromUtf8(row.shown) != text)
        wrong << QStringLiteral("message \"%1\" reads \"%2\"").arg(text, row.shown);
      // Message rows end here, because the lookup below needs a window name.
      continue;
    }
    // Looked up afresh for each row, as are the window's texts. That repeats work for a window
    // with many rows, but keeps the rows independent, so they may stand in any order.
    QWidget* window = WindowNamed(QString::fromUtf8(row.window));
    if (!window) {
      // Noted like a wrong text instead of ending the test. A renamed window therefore gives one
      // such line for each of its rows.
      wrong << QStringLiteral("no window %1").arg(row.window);
    } else if (!TextsOf(window).contains(text)) {
      // contains() looks for an equal entry, not for a part of one: a label "Вылет:" does not
      // satisfy the row "Вылет". The two leading spaces of "  Проверка юстировки" in Test_Form
      // count in the same way, while the button in Form1 must read without them.
      wrong << QStringLiteral("%1: no \"%2\"").arg(row.window, text);
    }
  }
  // An empty list passes; otherwise the failure message holds one line for each row that did not
  // match.
  QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

K7_UI_TEST_MAIN(FixedTextsTest)
#include "FixedTextsTest.moc"
