#include "DemoScreenshots.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "About_.h"
#include "Find_.h"
#include "Geometry_.h"
#include "Gidro_.h"
#include "Gist_.h"
#include "Info_.h"
#include "Just_Azimut_.h"
#include "Just_Dlina_.h"
#include "Just_Ugol_.h"
#include "MaxVesView_.h"
#include "MaxVes_.h"
#include "OP_Name_.h"
#include "PictureChecks.h"
#include "Progress_.h"
#include "Sensor_.h"
#include "StorageFile_.h"
#include "Test_.h"
#include "Unit1.h"
#include "Ves_.h"
#include "Vylet_.h"
#include "Windows.h"

namespace {

void Save(QWidget* window, const QString& folder, const QString& name) {
  const QString path = QDir(folder).filePath(name);
  if (window->grab().save(path)) std::printf("%s\n", QDir::toNativeSeparators(path).toLocal8Bit().constData());
  else std::fprintf(stderr, "cannot save %s\n", path.toLocal8Bit().constData());
  std::fflush(stdout);
}

// fonts.txt and fit.txt, for the program's lifetime.
std::unique_ptr<PictureChecks> checks;

// A window of the program's: saved, its fit and fonts recorded.
void SaveWindow(QWidget* window, const QString& folder, const QString& name) {
  Save(window, folder, name);
  checks->Check(window, name);
}

// Saves and answers any message box that would otherwise wait for a user.
void AnswerMessageBoxes(const QString& folder) {
  auto* watch = new QTimer(qApp);
  auto count = std::make_shared<int>(0);
  QObject::connect(watch, &QTimer::timeout, [folder, count] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    Save(box, folder, QStringLiteral("message-%1.png").arg(++*count));
    std::printf("message: %s\n", box->text().toLocal8Bit().constData());
    if (QAbstractButton* button = box->defaultButton()) button->click();
    else box->reject();
  });
  watch->start(1000);
}

void ShowAbout(const QString& folder) {
  QTimer::singleShot(500, About_Form, [folder] {
    SaveWindow(About_Form, folder, QStringLiteral("about.png"));
    checks->WriteFonts();
    About_Form->accept();
    QCoreApplication::exit(0);
  });
  Form1->About1Click();
}

// Long enough for the live displays (250 ms) and the recording check (400 ms)
// to show the recorder's values.
constexpr int WindowShownMs = 1500;

struct ShownWindow {
  const char* file;
  QWidget* (*window)();
  void (*show)();
  void (*hide)();
};

void ShowPlain(QWidget* window) { window->show(); }

// Every window but the main window, the search window (saved during the
// search) and the About window (saved last), in the order of creation. Each
// is shown as the program shows it and hidden again without its closing
// questions, so nothing is written to the recorder.
const ShownWindow Windows[] = {
    {"progress.png", []() -> QWidget* { return Progress_Form; },
     [] {
       Progress_Form->SetCaption("Чтение данных накопителя.");
       Progress_Form->Show();
       Progress_Form->SetPosition(40);
       // "ЖДИТЕ !" blinks; the picture and its checks show it lit.
       Progress_Form->Timer1->stop();
       Progress_Form->Label1->setVisible(true);
     },
     [] { Progress_Form->Close(); }},
    {"geometry.png", []() -> QWidget* { return Geometry_Form; }, [] { ShowPlain(Geometry_Form); },
     [] { Geometry_Form->hide(); }},
    {"sensors.png", []() -> QWidget* { return Sens_Form; }, [] { ShowPlain(Sens_Form); }, [] { Sens_Form->hide(); }},
    {"capacity-table.png", []() -> QWidget* { return MaxVes_Form; }, [] { ShowPlain(MaxVes_Form); },
     [] { MaxVes_Form->hide(); }},
    {"cylinder.png", []() -> QWidget* { return Gidro_Form; }, [] { ShowPlain(Gidro_Form); },
     [] { Gidro_Form->hide(); }},
    {"wind-calibration.png", []() -> QWidget* { return Just_Azimut_Form; }, [] { ShowPlain(Just_Azimut_Form); },
     [] { Just_Azimut_Form->hide(); }},
    {"reach-calibration.png", []() -> QWidget* { return Just_Dlina_Form; }, [] { ShowPlain(Just_Dlina_Form); },
     [] { Just_Dlina_Form->hide(); }},
    {"angle-calibration.png", []() -> QWidget* { return Just_Ugol_Form; }, [] { ShowPlain(Just_Ugol_Form); },
     [] { Just_Ugol_Form->hide(); }},
    {"weighing.png", []() -> QWidget* { return Ves_Form; }, [] { ShowPlain(Ves_Form); }, [] { Ves_Form->hide(); }},
    {"deflection.png", []() -> QWidget* { return Vylet_Form; }, [] { ShowPlain(Vylet_Form); },
     [] { Vylet_Form->hide(); }},
    {"service-information.png", []() -> QWidget* { return Info_Form; }, [] { ShowPlain(Info_Form); },
     [] { Info_Form->hide(); }},
    {"calibration-check.png", []() -> QWidget* { return Test_Form; }, [] { ShowPlain(Test_Form); },
     [] { Test_Form->hide(); }},
    {"recording-check.png", []() -> QWidget* { return Gist_Form; }, [] { ShowPlain(Gist_Form); },
     [] { Gist_Form->Button1Click(); }},
    {"recording-check-log.png", []() -> QWidget* { return Gist_Form; },
     [] {
       ShowPlain(Gist_Form);
       Gist_Form->PageControl1->setCurrentWidget(Gist_Form->TabSheet2);
     },
     [] {
       Gist_Form->PageControl1->setCurrentWidget(Gist_Form->TabSheet1);
       Gist_Form->Button2Click();
     }},
    {"load-chart.png", []() -> QWidget* { return MaxVesView_Form; }, [] { ShowPlain(MaxVesView_Form); },
     [] { MaxVesView_Form->hide(); }},
    {"channel-names.png", []() -> QWidget* { return OP_Name_Form; }, [] { ShowPlain(OP_Name_Form); },
     [] { OP_Name_Form->hide(); }},
};

void ShowWindowsFrom(std::size_t index, const QString& folder) {
  if (index == std::size(Windows)) {
    ShowAbout(folder);
    return;
  }
  const ShownWindow& shown = Windows[index];
  shown.show();
  QTimer::singleShot(WindowShownMs, Form1, [index, folder] {
    const ShownWindow& current = Windows[index];
    SaveWindow(current.window(), folder, QString::fromLatin1(current.file));
    current.hide();
    ShowWindowsFrom(index + 1, folder);
  });
}

}  // namespace

void InstallDemoScreenshots(const QString& folder) {
  QDir().mkpath(folder);
  checks = std::make_unique<PictureChecks>(folder);
  AnswerMessageBoxes(folder);
  QObject::connect(Find_Form, &TFind_Form::Logged, Find_Form, [folder](const QString& line) {
    if (line.contains(QStringLiteral("ПРИБОР ПОДКЛЮЧЕН"))) SaveWindow(Find_Form, folder, QStringLiteral("search.png"));
  });
  QObject::connect(Form1, &TForm1::PanelUnfolded, Form1, [folder] {
    // One clock tick later the panel shows the recorder's time.
    QTimer::singleShot(1500, Form1, [folder] {
      SaveWindow(Form1, folder, QStringLiteral("main.png"));
      if (qEnvironmentVariable("KAMEYA7_SCREENSHOTS_ALL") == QLatin1String("1")) ShowWindowsFrom(0, folder);
      else ShowAbout(folder);
    });
  });
}

void InstallStorageScreenshots(const QString& folder) {
  QDir().mkpath(folder);
  checks = std::make_unique<PictureChecks>(folder);
  AnswerMessageBoxes(folder);
  QTimer::singleShot(WindowShownMs, StorageFile_Form, [folder] {
    QTabWidget* pages = StorageFile_Form->PageControl1;
    for (int page = 0; page < pages->count(); ++page) {
      pages->setCurrentIndex(page);
      SaveWindow(StorageFile_Form, folder, QStringLiteral("storage-page%1.png").arg(page + 1));
    }
    checks->WriteFonts();
    QCoreApplication::exit(0);
  });
}
