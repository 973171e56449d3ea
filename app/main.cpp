// kameya7: creates the windows in their fixed order, shows the main window
// (whose first showing searches for the recorder, or, started on a settings
// file, opens the panel on that file) and runs the event loop until the main
// window closes.
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Application.h"
#include "DemoScreenshots.h"
#include "Interaction.h"
#include "OfflineMode.h"
#include "QtInteraction.h"
#include "StartOptions.h"
#include "Unit1.h"
#include "Windows.h"

int main(int argc, char** argv) {
  // The options are read before any window system is needed: --help works
  // on a terminal without a display.
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(QString::fromLocal8Bit(argv[i]).toStdString());
  const StartOptions options = ParseStartOptions(arguments);
  if (const std::optional<int> exitCode = AnswerWithoutWindow(options, std::cout, std::cerr)) return *exitCode;
  int qtArgc = 1;  // Qt gets no options of its own: every option was read above
  TApplication app(qtArgc, argv);
  ConfigureApplication();
  // The program ends when the main window closes, not with the last window.
  TApplication::setQuitOnLastWindowClosed(false);

  // Qt's own texts (message box buttons, file dialogs) in Russian whatever
  // the locale; dates keep the system's regional format.
  QTranslator qtTexts;
  if (qtTexts.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    TApplication::installTranslator(&qtTexts);

  QtInteraction interaction(QStringLiteral("КАМЕЯ-7"));
  SetInteraction(&interaction);

  CreateWindows();
  QObject::connect(
      Form1, &TForm1::Closed, &app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
  const QString screenshots = qEnvironmentVariable("KAMEYA7_SCREENSHOTS");
  if (!screenshots.isEmpty()) InstallDemoScreenshots(screenshots);
  if (options.action == StartOptions::Action::File && !OpenSettingsFileAtStart(options.file)) {
    DestroyWindows();
    SetInteraction(nullptr);
    return StartFailedExit;
  }

  Form1->show();
  const int result = TApplication::exec();

  DestroyWindows();
  SetInteraction(nullptr);
  return result;
}
