// kameya7-cli: the recorder's settings and storage from a terminal.
#include <QCoreApplication>
#include <exception>
#include <iostream>

#include "CommandLine.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  SetConsoleOutputCP(CP_UTF8);
  _setmode(_fileno(stdout), _O_BINARY);  // the CSV's CR LF stays as written
#endif
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("kameya7-cli"));
  try {
    return RunCommandLine(QCoreApplication::arguments());
  } catch (const std::exception& e) {
    std::cerr << "kameya7-cli: " << e.what() << std::endl;
  }
  return 1;
}
