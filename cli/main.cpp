// kameya7-cli: the recorder's settings and storage from a terminal.
#include <QCoreApplication>
#include <exception>
#include <iostream>
#include <memory>

#include "CommandLine.h"
#include "ConsoleOutput.h"
#include "ExitCodes.h"
#include "Interrupt.h"
#include "PrintCommand.h"
#include "QuietLocaleFallback.h"
#include "Translations.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  SetConsoleOutputCP(CP_UTF8);           // for what Qt itself writes
  _setmode(_fileno(stdout), _O_BINARY);  // the CSV's CR LF stays as written
#endif
  InstallConsoleOutput();
  const QuietLocaleFallback quietLocaleFallback;
  // Only print draws; every other command keeps to the core application.
  // The command's name is plain ASCII, so the narrow words serve to tell
  // which; the words themselves come from QCoreApplication::arguments(),
  // which on Windows reads the wide command line (argv is never changed).
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const std::unique_ptr<QCoreApplication> app =
      CommandDraws(arguments) ? MakeDrawingApplication(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("kameya7-cli"));
  InstallTranslations(LanguageFromEnvironment());
  try {
    return RunCommandLine(QCoreApplication::arguments(), &PrintSettingsRecord);
  } catch (const Interrupted& e) {
    std::cerr << "kameya7-cli: " << e.what() << std::endl;
    return InterruptedExitCode();
  } catch (const std::exception& e) {
    std::cerr << "kameya7-cli: " << e.what() << std::endl;
  }
  return ExitFailed;
}
