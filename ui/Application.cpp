#include "Application.h"

#include <exception>

#include "Fonts.h"
#include "Interaction.h"
#include "Pictures.h"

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
