#pragma once
// The command line of kameya7-cli: "kameya7-cli COMMAND [options] [files]",
// one parser per command, each with its own --help.
#include <QStringList>

// Runs the command the arguments name (arguments[0] is the program) and
// returns the ExitCode.
int RunCommandLine(const QStringList& arguments);
