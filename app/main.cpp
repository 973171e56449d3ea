// kameya7: creates the windows in their fixed order, shows the main window
// (whose first showing searches for the recorder) and runs the event loop
// until the main window closes.
#include <QLibraryInfo>
#include <QTranslator>

#include "Application.h"
#include "DemoScreenshots.h"
#include "Interaction.h"
#include "QtInteraction.h"
#include "Unit1.h"
#include "Windows.h"

int main(int argc, char** argv) {
  TApplication app(argc, argv);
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
  QObject::connect(Form1, &TForm1::Closed, &app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
  const QString screenshots = qEnvironmentVariable("KAMEYA7_SCREENSHOTS");
  if (!screenshots.isEmpty()) InstallDemoScreenshots(screenshots);

  Form1->show();
  const int result = TApplication::exec();

  DestroyWindows();
  SetInteraction(nullptr);
  return result;
}
