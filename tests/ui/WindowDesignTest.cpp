// The windows as a technician sees them: every text whole inside its control
// and no two controls on top of each other, in all eighteen windows, with
// realistic values from the simulated recorder and with the widest values
// the windows accept, under the C and the Russian locale; the window titles
// exactly the captions; plain message boxes without an icon. What fits is
// WindowFit's rule, which the picture mode applies on Windows too.
//
// KAMEYA7_FIT_PICTURES=DIR saves a picture of every window and value set.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <functional>
#include <memory>

#include "About_.h"
#include "AddressMap.h"
#include "CapacityTable.h"
#include "Cp1251.h"
#include "CurveChartView.h"
#include "ExtEdit.h"
#include "ExtText.h"
#include "Find_.h"
#include "Float24.h"
#include "Fonts.h"
#include "FormatValue.h"
#include "Geometry_.h"
#include "Gidro_.h"
#include "Gist_.h"
#include "GridText.h"
#include "Info_.h"
#include "Interaction.h"
#include "Just_Azimut_.h"
#include "Just_Dlina_.h"
#include "Just_Ugol_.h"
#include "LiveValues.h"
#include "MaxVesView_.h"
#include "MaxVes_.h"
#include "OP_Name_.h"
#include "ProgramFixture.h"
#include "Progress_.h"
#include "QtInteraction.h"
#include "RecorderClock.h"
#include "Sensor_.h"
#include "SettingsImage.h"
#include "StorageFile_.h"
#include "TempDirectory.h"
#include "TestFiles.h"
#include "Test_.h"
#include "UiTestMain.h"
#include "Unit1.h"
#include "Ves_.h"
#include "Vylet_.h"
#include "WindowFit.h"
#include "Windows.h"

namespace {

enum class Values { Realistic, Widest };

int Advance(const QFont& font, const QString& text) { return QFontMetrics(font).horizontalAdvance(text); }

void SavePicture(QWidget* window, const QString& suffix) {
  const QString pictures = qEnvironmentVariable("KAMEYA7_FIT_PICTURES");
  if (pictures.isEmpty()) return;
  QDir().mkpath(pictures);
  const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-') + suffix + ".png";
  window->grab().save(QDir(pictures).filePath(name));
}

// ---- The widest values ---------------------------------------------------------------

// The widest number a display of this pattern shows: what its unit allows.
Extended WidestDisplayValue(const QString& pattern) {
  if (pattern.contains(QLatin1Char('V'))) return 24;       // no sensor above the highest supply
  if (pattern.contains(QStringLiteral("м/с"))) return 50;  // wind
  if (pattern.contains(QStringLiteral("°"))) return -90;   // boom angle
  if (pattern.contains(QLatin1Char('%'))) return 999;      // an overloaded crane
  return 100;                                              // metres and tonnes
}

// Every numeric edit at the bound it renders widest, every display at the
// widest number its unit allows, with the live computation stopped.
void ShowWidestNumbers(QWidget* window) {
  Form1->Timer3->stop();
  for (TExtEdit* edit : window->findChildren<TExtEdit*>()) {
    const QString atMin =
        " " + QString::fromStdString(FormatValue(edit->ValueFormat().toStdString(), edit->ValueMin()));
    const QString atMax =
        " " + QString::fromStdString(FormatValue(edit->ValueFormat().toStdString(), edit->ValueMax()));
    edit->SetValue(Advance(edit->font(), atMin) > Advance(edit->font(), atMax) ? edit->ValueMin() : edit->ValueMax());
  }
  for (TExtText* display : window->findChildren<TExtText*>()) {
    display->QueryTimer()->stop();
    display->SetValue(WidestDisplayValue(display->ValueFormat()));
  }
}

void PutFloat(std::vector<uint8_t>& memory, int address, Extended value) {
  uint8_t bytes[3];
  ExtToFloat24(value, bytes);
  std::copy(bytes, bytes + 3, memory.begin() + address);
}

void PutLong(std::vector<uint8_t>& memory, int address, uint32_t value) {
  for (int i = 0; i < 4; ++i) memory[static_cast<std::size_t>(address + i)] = static_cast<uint8_t>(value >> (8 * i));
}

void PutClock(std::vector<uint8_t>& memory, int address, int64_t naiveSeconds) {
  const sim::ClockRecord record = sim::RecordOfNaiveSeconds(naiveSeconds);
  std::copy(record.begin(), record.end(), memory.begin() + address);
}

// A counted text in Windows-1251, as the recorder keeps it.
void PutText(std::vector<uint8_t>& memory, int address, const char* utf8) {
  const std::string bytes = Utf8ToCp1251(utf8);
  memory[static_cast<std::size_t>(address)] = static_cast<uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), memory.begin() + address + 1);
}

// The service information's texts in the storage: realistic ones, or the
// widest each field takes.
void PutServiceTexts(std::vector<uint8_t>& storage, bool widest) {
  const char* texts[] = {
      // Марка, Зав. №, Тип, Зав.№, Владелец, Наименование, № разрешения, Ф.И.О.
      widest ? "КБ-405.1А с балочной стрелой 25" : "КБ-405.1А",
      widest ? "№ 1234567890-ЗАВОДСКОЙ-2024-КР" : "4117",
      widest ? "ОНК-160 с регистратором КАМЕЯ-7" : "ОНК-160",
      widest ? "№ 9876543210-ОГРАНИЧИТЕЛЬ-2024" : "2201",
      widest ? "ООО «Строительная компания №1»" : "ООО «Стройкран»",
      widest ? "ООО «Кранмонтажсервис-Поволжье»" : "ООО «Крансервис»",
      widest ? "Разрешение № 12-ТС-345678-2024" : "12-345",
      widest ? "Константинопольский К.К. ИТР-1" : "Иванов И.И.",
  };
  const int addresses[] = {512, 544, 576, 608, 640, 672, 704, 736};
  for (int i = 0; i < 8; ++i) PutText(storage, addresses[i], texts[i]);
  PutText(storage, 1094, widest ? "Рег. № 12345-ТК-67890-РОСТЕХНАДЗ" : "12345");
}

// The widest date and time: two-digit day, month and hours; in the C
// locale's "31 May 2024" the widest month abbreviation.
const int64_t kLatestMoment = sim::NaiveSeconds(2024, 5, 31, 23, 59, 58);
const int64_t kEarlyMoment = sim::NaiveSeconds(2026, 3, 5, 9, 7, 3);

// A storage file as the storage window opens it: the service information,
// the stamps, the statistics and, with `fullLog`, all 1,984 log slots used
// (the ring written last at slot 99), else none.
std::vector<uint8_t> StorageFileBytes(Values values, bool fullLog) {
  const bool widest = values == Values::Widest;
  std::vector<uint8_t> s(65536, 0);
  PutServiceTexts(s, widest);
  const int64_t moment = widest ? kLatestMoment : kEarlyMoment;
  for (int address : {768, 776, 894, 958, 1022, 1086}) PutClock(s, address, moment);
  for (int k = 0; k < 7; ++k) PutText(s, 1127 + 5 * k, widest ? "ЖШЩЮ" : "ПОДЪ");
  for (int k = 1; k <= 13; ++k) PutLong(s, 838 + 4 * k, widest ? 4294967295u : static_cast<uint32_t>(k * 37 % 500));
  PutLong(s, 806, widest ? 4294967295u : 1234);
  PutLong(s, 822, widest ? 4294967295u : 2560);
  s[804] = 100;  // the log position copy: slot 99 written last
  for (int i = 0; i < 1984; ++i) {
    const int a = 2048 + 32 * i;
    if (!fullLog) {
      s[a] = 0xFF;
      continue;
    }
    s[a] = widest ? 0x7F : static_cast<uint8_t>(i % 128);
    PutClock(s, a + 1, moment - (1984 - (i + 1884) % 1984) * 60);
    PutFloat(s, a + 16, widest ? 100 : 12.5);
    PutFloat(s, a + 19, widest ? 100 : 3.2);
    PutFloat(s, a + 22, widest ? 999.9 : 40 + i % 70);
    PutFloat(s, a + 25, widest ? 359 : i % 360);
  }
  return s;
}

}  // namespace

class WindowDesignTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void cleanup();
  void everyTextFitsItsControl_data();
  void everyTextFitsItsControl();
  void windowTitlesAreTheCaptions();
  void fontsHoldCyrillicInAFixedOrder();
  void plainMessageBoxHasNoIcon();

 private:
  struct Window {
    QString name;
    std::function<QWidget*()> window;
    std::function<void(Values)> show;  // shows the window with that value set
  };
  std::vector<Window> Windows();
  void SetStorage(const std::function<void(sim::Memories&)>& change) { f_->Sim().WithMemories(change); }
  void ShowSettingsDialog(QWidget* dialog, Values values, const std::function<void()>& widestImage = {});
  void ShowStorageFile(Values values, bool fullLog);

  std::unique_ptr<ProgramFixture> f_;
  TempDir files_;
  std::optional<std::array<uint8_t, SettingsImageSize>> image_;
  QWidget* shown_ = nullptr;
};

void WindowDesignTest::initTestCase() {
  QStandardPaths::setTestModeEnabled(true);  // the storage window reads the program's settings
  // The fonts the windows were drawn for must be there, or the test would
  // measure others.
  QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
  QCOMPARE(QFontInfo(QApplication::font()).pixelSize(), 11);
  QCOMPARE(QFontInfo(GridFont(11)).family(), QStringLiteral("Liberation Mono"));
  QCOMPARE(QFontInfo(FixedsysFont()).family(), QStringLiteral("Liberation Mono"));
  f_ = std::make_unique<ProgramFixture>(std::vector<PortKind>{PortKind::Recorder}, StillCrane());
  f_->CreateWindows();
  QVERIFY(f_->Start());
  QVERIFY(f_->WaitForPanel());
  image_ = SettingsImage;
}

void WindowDesignTest::cleanupTestCase() {
  QLocale::setDefault(QLocale::system());
  f_.reset();
}

void WindowDesignTest::cleanup() {
  if (shown_ && shown_ != Form1) {
    if (shown_ == Gist_Form) Gist_Form->close();
    else shown_->hide();
  }
  shown_ = nullptr;
  if (image_) SettingsImage = *image_;
  Form1->Timer3->start();
}

void WindowDesignTest::ShowSettingsDialog(QWidget* dialog, Values values, const std::function<void()>& widestImage) {
  if (values == Values::Widest) {
    // Every row and column the settings can switch on.
    for (int32_t flag : {TelescopicBoomAddr, RodCompensationAddr, WindSensorAddr, WeighingMethodAddr})
      SettingsImage[static_cast<std::size_t>(flag)] = FlagOn;
    if (widestImage) widestImage();
  }
  dialog->show();
  QTest::qWait(values == Values::Realistic ? 700 : 50);  // realistic: live values polled from the recorder
  if (values == Values::Widest) ShowWidestNumbers(dialog);
}

void WindowDesignTest::ShowStorageFile(Values values, bool fullLog) {
  SettingsImage[WindSensorAddr] = values == Values::Widest ? FlagOn : FlagOff;
  const std::string path = files_.Path(fullLog ? "full.nkp" : "empty.nkp");
  const std::vector<uint8_t> bytes = StorageFileBytes(values, fullLog);
  WriteFile(path, std::string(bytes.begin(), bytes.end()));
  QVERIFY(StorageFile_Form->OpenFile(path));
}

std::vector<WindowDesignTest::Window> WindowDesignTest::Windows() {
  auto dialog = [this](const char* name, std::function<QWidget*()> window) {
    return Window{QString::fromLatin1(name), window,
                  [this, window](Values values) { ShowSettingsDialog(window(), values); }};
  };
  std::vector<Window> windows;
  windows.push_back({"Form1", [] { return static_cast<QWidget*>(Form1); },
                     [this](Values values) {
                       const int64_t moment = values == Values::Widest ? kLatestMoment : kEarlyMoment;
                       f_->Sim().SetClockOffsetSeconds(moment - sim::HostNaiveNow());
                       Form1->Timer2Timer();
                     }});
  windows.push_back({"Progress_Form", [] { return static_cast<QWidget*>(Progress_Form); },
                     [](Values values) {
                       Progress_Form->SetCaption(values == Values::Widest ? "Загрузка установок из регистратора."
                                                                          : "Запись установок в регистратор.");
                       Progress_Form->Show();
                       Progress_Form->SetPosition(40);
                     }});
  windows.push_back(dialog("Geometry_Form", [] { return static_cast<QWidget*>(Geometry_Form); }));
  windows.push_back(dialog("Sens_Form", [] { return static_cast<QWidget*>(Sens_Form); }));
  windows.push_back({"MaxVes_Form", [] { return static_cast<QWidget*>(MaxVes_Form); },
                     [this](Values values) {
                       ShowSettingsDialog(MaxVes_Form, values);
                       if (values != Values::Widest) return;
                       MaxVes_Form->Memo1->setPlainText(QStringLiteral("ШШШШШШШШШШШШШШ\nКБ-405.1А 25 м"));
                       for (int r = 0; r < 15; ++r)
                         for (int c = 0; c < CapacityGridColumns; ++c)
                           MaxVes_Form->StringGrid1->item(r, c)->setText(
                               QString::fromStdString(CommitCapacityCell(c, r, c == 0 ? "300" : "-100.00")));
                     }});
  windows.push_back(dialog("Gidro_Form", [] { return static_cast<QWidget*>(Gidro_Form); }));
  windows.push_back(dialog("Just_Azimut_Form", [] { return static_cast<QWidget*>(Just_Azimut_Form); }));
  windows.push_back(dialog("Just_Dlina_Form", [] { return static_cast<QWidget*>(Just_Dlina_Form); }));
  windows.push_back(dialog("Just_Ugol_Form", [] { return static_cast<QWidget*>(Just_Ugol_Form); }));
  windows.push_back(dialog("Ves_Form", [] { return static_cast<QWidget*>(Ves_Form); }));
  windows.push_back(dialog("Vylet_Form", [] { return static_cast<QWidget*>(Vylet_Form); }));
  windows.push_back({"Info_Form", [] { return static_cast<QWidget*>(Info_Form); },
                     [this](Values values) {
                       const bool widest = values == Values::Widest;
                       SetStorage([widest](sim::Memories& m) {
                         PutServiceTexts(m.storage, widest);
                         PutClock(m.storage, 768, widest ? kLatestMoment : kEarlyMoment);
                       });
                       Info_Form->show();
                     }});
  windows.push_back({"Test_Form", [] { return static_cast<QWidget*>(Test_Form); },
                     [this](Values values) { ShowSettingsDialog(Test_Form, values); }});
  windows.push_back({"Gist_Form", [] { return static_cast<QWidget*>(Gist_Form); },
                     [this](Values values) {
                       const bool widest = values == Values::Widest;
                       SettingsImage[WindSensorAddr] = widest ? FlagOn : FlagOff;
                       SetStorage([widest](sim::Memories& m) {
                         m.settings[WindSensorAddr] = widest ? FlagOn : FlagOff;
                         for (int k = 1; k <= 13; ++k)
                           PutLong(m.storage, 838 + 4 * k, widest ? 4294967295u : static_cast<uint32_t>(k * 37 % 500));
                         PutLong(m.storage, 806, widest ? 4294967295u : 1234);
                         PutLong(m.storage, 822, widest ? 4294967295u : 2560);
                         PutFloat(m.ram, 311, widest ? 999 : 47);
                         m.ram[184] = 1;  // the log's last record is record 0
                         m.ram[185] = 0;
                         const int a = 2048;
                         m.storage[a] = 0x7F;
                         PutClock(m.storage, a + 1, widest ? kLatestMoment : kEarlyMoment);
                         PutFloat(m.storage, a + 16, widest ? 100 : 12.5);
                         PutFloat(m.storage, a + 19, widest ? 100 : 3.2);
                         PutFloat(m.storage, a + 22, widest ? 999.9 : 64.3);
                         PutFloat(m.storage, a + 25, widest ? 359 : 180);
                       });
                       Gist_Form->show();
                       QTest::qWait(1000);
                     }});
  for (const bool fullLog : {true, false}) {
    windows.push_back({fullLog ? "StorageFile_Form full-log" : "StorageFile_Form empty-log",
                       [] { return static_cast<QWidget*>(StorageFile_Form); },
                       [this, fullLog](Values values) { ShowStorageFile(values, fullLog); }});
  }
  windows.push_back(
      {"About_Form", [] { return static_cast<QWidget*>(About_Form); }, [](Values) { About_Form->show(); }});
  windows.push_back({"MaxVesView_Form", [] { return static_cast<QWidget*>(MaxVesView_Form); },
                     [this](Values values) { ShowSettingsDialog(MaxVesView_Form, values); }});
  windows.push_back({"OP_Name_Form", [] { return static_cast<QWidget*>(OP_Name_Form); },
                     [](Values values) {
                       const char* names[] = {"ПОДЪ", "СПУС", "ВПРД", "НАЗД", "ВЛЕВ", "ВПРВ", "ТОРМ"};
                       for (int k = 0; k < ChannelCount; ++k)
                         SetText(ChannelTextsAddr + ChannelTextSlotSize * k,
                                 values == Values::Widest ? "ЖШЩЮ" : names[k], ChannelTextMaxLength);
                       OP_Name_Form->show();
                     }});
  windows.push_back({"Find_Form", [] { return static_cast<QWidget*>(Find_Form); },
                     [](Values values) {
                       Find_Form->ShowFindWindow();
                       const int last = values == Values::Widest ? 16 : 2;
                       for (int n = 1; n <= last; ++n) {
                         const std::string com = std::to_string(n);
                         Find_Form->FindLog("Проверка наличия COM" + com);
                         Find_Form->FindLog(" COM" + com + " открыт");
                         Find_Form->FindLog("  Поиск прибора на COM" + com);
                         if (n < last) Find_Form->FindLog("   Прибор на COM" + com + " не обнаружен");
                       }
                       Find_Form->FindLog("   ПРИБОР ПОДКЛЮЧЕН К COM" + std::to_string(last));
                     }});
  return windows;
}

void WindowDesignTest::everyTextFitsItsControl_data() {
  QTest::addColumn<int>("window");
  QTest::addColumn<int>("values");
  QTest::addColumn<QString>("locale");
  const std::vector<Window> windows = Windows();
  for (const char* locale : {"C", "ru_RU"})
    for (std::size_t w = 0; w < windows.size(); ++w)
      for (Values values : {Values::Realistic, Values::Widest})
        QTest::addRow("%s %s %s", qPrintable(windows[w].name), values == Values::Widest ? "widest" : "realistic",
                      locale)
            << static_cast<int>(w) << static_cast<int>(values) << QString::fromLatin1(locale);
}

void WindowDesignTest::everyTextFitsItsControl() {
  QFETCH(int, window);
  QFETCH(int, values);
  QFETCH(QString, locale);
  const QLocale chosen(locale);
  if (locale != QLatin1String("C")) QCOMPARE(chosen.language(), QLocale::Russian);
  QLocale::setDefault(chosen);

  const Window w = Windows()[static_cast<std::size_t>(window)];
  shown_ = w.window();
  w.show(static_cast<Values>(values));
  QVERIFY(shown_->isVisible());
  QStringList faults = WindowMisfits(shown_);
  for (QTabWidget* pages : shown_->findChildren<QTabWidget*>())
    for (int page = 0; page < pages->count(); ++page)
      if (page != pages->currentIndex()) {
        const int current = pages->currentIndex();
        pages->setCurrentIndex(page);
        faults << WindowMisfits(shown_);
        SavePicture(shown_, QStringLiteral("-page%1").arg(page + 1));
        pages->setCurrentIndex(current);
      }
  SavePicture(shown_, QString());
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
}

void WindowDesignTest::windowTitlesAreTheCaptions() {
  // No display name: Qt would append it to every title the window manager shows.
  QCOMPARE(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName());
  QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("kameya7"));
  const std::pair<QWidget*, const char*> captions[] = {
      {Form1, "Юстировка регистратора параметров КАМЕЯ-7 для башенных кранов"},
      {Geometry_Form, "Грузоподъемность крана"},
      {Sens_Form, "Датчики крана"},
      {MaxVes_Form, "Грузоподъемность"},
      {Gidro_Form, "Гидроцилиндр"},
      {Just_Azimut_Form, "Юстировка азимута"},
      {Just_Dlina_Form, "Юстировка вылета"},
      {Just_Ugol_Form, "Юстировка угла стрелы"},
      {Ves_Form, "Юстировка веса"},
      {Vylet_Form, "Вылет стрелы"},
      {Info_Form, "Служебная информация"},
      {Test_Form, "  Проверка юстировки"},
      {Gist_Form, "проверка регистрации параметров"},
      {About_Form, "О программе"},
      {MaxVesView_Form, "Загрузка крана"},
      {OP_Name_Form, "Датчики разовых команд"},
      {Find_Form, "Поиск прибора"},
  };
  for (const auto& [window, caption] : captions) QCOMPARE(window->windowTitle(), QString::fromUtf8(caption));
  Progress_Form->SetCaption("Чтение данных накопителя.");
  QCOMPARE(Progress_Form->windowTitle(), QStringLiteral("Чтение данных накопителя."));
}

void WindowDesignTest::fontsHoldCyrillicInAFixedOrder() {
  // A family that is not installed is passed over, whatever fontconfig
  // would put in its place; the first that is there is taken.
  QCOMPARE(FirstCyrillicFamily({QStringLiteral("No Such Family"), QStringLiteral("Liberation Mono")},
                               QFontDatabase::GeneralFont),
           QStringLiteral("Liberation Mono"));
  QCOMPARE(FirstCyrillicFamily({QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Mono")},
                               QFontDatabase::GeneralFont),
           QStringLiteral("Liberation Sans"));
  for (const auto& [role, font] : DesignFonts())
    QVERIFY2(FontReportLine(role, font).endsWith(QStringLiteral(", scalable=yes, cyrillic=yes")), qPrintable(role));
  QCOMPARE(QFontMetrics(FixedsysFont()).horizontalAdvance(QLatin1Char('0')), 8);
}

void WindowDesignTest::plainMessageBoxHasNoIcon() {
  QtInteraction interaction(QStringLiteral("КАМЕЯ-7"));
  QMessageBox::Icon icon = QMessageBox::Question;
  QString text;
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      icon = box->icon();
      text = box->text();
      box->accept();
    }
  });
  interaction.ShowMessage("Юстировка выполнена неправильно ! Повторите !");
  QCOMPARE(text, QStringLiteral("Юстировка выполнена неправильно ! Повторите !"));
  QCOMPARE(icon, QMessageBox::NoIcon);
}

K7_UI_TEST_MAIN(WindowDesignTest)
#include "WindowDesignTest.moc"
