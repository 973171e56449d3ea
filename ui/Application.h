#pragma once
// The application object. Range, floating-point and file errors, and any
// other standard exception, thrown by a handler end that handler only: the
// event dispatch catches them, shows the text in a message box and the
// program goes on.
#include <QApplication>
#include <functional>
#include <string>

class TApplication : public QApplication {
 public:
  TApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

// The program's name, its desktop entry (which ties its windows to it; the
// window titles stay exactly the captions), its icon, the fonts the windows
// were drawn for and the Russian texts. Once, after the application object
// exists.
void ConfigureApplication();

// Shows an error that ended an operation; through UI().ShowError.
void ReportHandlerError(const std::string& text);

// Runs `handler` as the event dispatch does: an error it throws is reported
// and swallowed. True when the handler finished without an error.
bool RunReportingErrors(const std::function<void()>& handler);
