#pragma once
// The main() of a window test program: the program's own application object
// (so errors thrown by handlers are reported as in the program), offscreen
// unless a platform was chosen, fast waits, and breaches of the scripted
// interaction failing the Qt test that runs.
#include <QTest>
#include <cstdlib>

#include "Application.h"
#include "ProgramFixture.h"

#define K7_UI_TEST_MAIN(TestClass)                                                  \
  int main(int argc, char** argv) {                                                 \
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1); \
    TApplication app(argc, argv);                                                   \
    TApplication::setQuitOnLastWindowClosed(false);                                 \
    ConfigureApplication();                                                         \
    UseFastWaits();                                                                 \
    SetScriptFailureHandler(FailRunningQtTest);                                     \
    TestClass test;                                                                 \
    return QTest::qExec(&test, argc, argv);                                         \
  }
