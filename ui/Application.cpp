#include "Application.h"

#include <exception>

#include "Fonts.h"
#include "Interaction.h"
#include "Pictures.h"
#include "Translations.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  RunReportingErrors([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

void ConfigureApplication() {
  QApplication::setApplicationName(QStringLiteral("kameya7"));
  QApplication::setDesktopFileName(QStringLiteral("kameya7"));
  QApplication::setWindowIcon(ProgramIcon());
  UseDesignFonts();
  // The window speaks Russian whatever the locale: its fixed texts are
  // Russian, so are our own and Qt's buttons; dates keep the system's
  // regional format.
  InstallTranslations(Language::Russian);
}

void ReportHandlerError(const std::string& text) { UI().ShowError(text); }

bool RunReportingErrors(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const std::exception& e) {  // RangeError, FloatError, FileError and the rest
    ReportHandlerError(e.what());
  }
  return false;
}
