#pragma once
// "print": a settings file (with, optionally, a storage file) as the crane's
// settings record, A4 pages in a PDF. The result is an ExitCode.
#include <QCoreApplication>
#include <memory>

#include "PrintRequest.h"

int PrintSettingsRecord(const PrintRequest& request);

// The application print draws under: a GUI application on the offscreen
// platform, so that no display is needed.
std::unique_ptr<QCoreApplication> MakeDrawingApplication(int& argc, char** argv);
