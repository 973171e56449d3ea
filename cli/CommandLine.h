#pragma once
// The command line of kameya7-cli: "kameya7-cli COMMAND [options] [files]",
// one parser per command, each with its own --help.
#include <QStringList>

#include "PrintRequest.h"

// Runs the command the arguments name (arguments[0] is the program) and
// returns the ExitCode. `print` runs the print command (without one, print
// is refused).
int RunCommandLine(const QStringList& arguments, PrintCommand print = nullptr);

// True when the arguments ask for a command that draws (print), which needs
// a GUI application instead of the core one.
bool CommandDraws(const QStringList& arguments);
