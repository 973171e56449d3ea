// kameya7: creates the windows in their fixed order, shows the main window
// (whose first showing searches for the recorder, or, started on a settings
// file, opens the panel on that file) and runs the event loop until the main
// window closes. Started on a storage file, it shows the storage window
// alone and ends when that closes.
#include <QCoreApplication>
#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Application.h"
#include "CommandLineWords.h"
#include "DemoScreenshots.h"
#include "Interaction.h"
#include "OfflineMode.h"
#include "ProgramEnd.h"
#include "QtInteraction.h"
#include "QuietLocaleFallback.h"
#include "StartOptions.h"
#include "StorageFileOpen.h"
#include "Translate.h"
#include "Translations.h"
#include "Unit1.h"
#include "Windows.h"

namespace {

bool StartsOnStorageFile(const StartOptions& options) {
  return options.action == StartOptions::Action::File && IsStorageFileName(options.file);
}

// The settings or storage file's refusal, or else `noWindow`: what the
// program says when it cannot open a window.
std::string RefusalOr(const StartOptions& options, const std::string& noWindow) {
  if (options.action == StartOptions::Action::File) {
    const std::string refusal = StartsOnStorageFile(options) ? CheckStorageFile(options.file).refusal
                                                             : CheckSettingsFileAtStart(options.file).refusal;
    if (!refusal.empty()) return refusal;
  }
  return noWindow;
}

// Without a display the window cannot open: the settings file's refusal, or
// that there is no display, on one line, and exit code 1. The application
// object here needs no display; it loads the translation of the line.
int EndWithoutDisplay(int argc, char** argv, const StartOptions& options) {
  QCoreApplication core(argc, argv);
  InstallTranslations(LanguageFromEnvironment());
  std::cerr << "kameya7: "
            << RefusalOr(options, Translate("StartOptions",
                                            "no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY "
                                            "is set); kameya7-cli works without one"))
            << std::endl;
  return StartFailedExit;
}

const StartOptions* startingWith = nullptr;

// While the application object is made: a display that is named but cannot
// be opened ends the program as a missing one does, on one line in the
// user's language (the application's core is made by then, so the
// translation loads), not with Qt's abort. The platform's warnings before its
// failure are not shown.
void FailedDisplayMessages(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type != QtFatalMsg) return;
  InstallTranslations(LanguageFromEnvironment());
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) display = std::getenv("WAYLAND_DISPLAY");
  if (!display || !*display) display = std::getenv("QT_QPA_PLATFORM");
  std::cerr << "kameya7: "
            << RefusalOr(*startingWith,
                         FillIn(Translate("StartOptions", "cannot open the display %1; kameya7-cli works without one"),
                                {display ? display : ""}))
            << std::endl;
  std::_Exit(StartFailedExit);
}

}  // namespace

int main(int argc, char** argv) {
  const QuietLocaleFallback quietLocaleFallback;
  // The options are read before any window system is needed: --help works
  // on a terminal without a display.
#ifdef _WIN32
  const std::vector<std::string> arguments = WideCommandLineWords();
#else
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(QString::fromLocal8Bit(argv[i]).toStdString());
#endif
  const StartOptions options = ParseStartOptions(arguments);
  if (options.action != StartOptions::Action::Recorder && options.action != StartOptions::Action::File) {
    // Help, version or a refusal, in the user's language: read once more
    // with the translation loaded (an application object needs no display).
    QCoreApplication core(argc, argv);
    InstallTranslations(LanguageFromEnvironment());
    return AnswerWithoutWindow(ParseStartOptions(arguments), std::cout, std::cerr).value_or(StartUsageExit);
  }
  if (NoDisplay()) return EndWithoutDisplay(argc, argv, options);
  const PortReleaseAtEnd portRelease;
  int qtArgc = 1;  // Qt gets no options of its own: every option was read above
  startingWith = &options;
  const QtMessageHandler usualMessages = qInstallMessageHandler(FailedDisplayMessages);
  TApplication app(qtArgc, argv);
  qInstallMessageHandler(usualMessages);
  ConfigureApplication();
  // The program ends when the main window closes, not with the last window.
  TApplication::setQuitOnLastWindowClosed(false);

  QtInteraction interaction(QStringLiteral("КАМЕЯ-7"));
  SetInteraction(&interaction);

  CreateWindows();
  const auto quit = [] { QCoreApplication::exit(0); };
  QObject::connect(Form1, &TForm1::Closed, &app, quit, Qt::QueuedConnection);
  const QString screenshots = qEnvironmentVariable("KAMEYA7_SCREENSHOTS");
  // A storage file opens the storage window alone; a settings file the main window on it.
  const bool storageOnly = StartsOnStorageFile(options);
  if (!screenshots.isEmpty()) {
    if (storageOnly) InstallStorageScreenshots(screenshots);
    else InstallDemoScreenshots(screenshots);
  }
  const bool opened =
      options.action != StartOptions::Action::File ||
      (storageOnly ? OpenStorageFileAtStart(options.file, quit) : OpenSettingsFileAtStart(options.file));
  if (!opened) {
    DestroyWindows();
    SetInteraction(nullptr);
    return StartFailedExit;
  }

  if (!storageOnly) Form1->show();
  const int result = TApplication::exec();

  DestroyWindows();
  SetInteraction(nullptr);
  return result;
}
