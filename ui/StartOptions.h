#pragma once
// The window program's command line: nothing (search for the recorder, as
// always), a settings file to work on without a recorder, or a request for
// the help text or the version. Standard C++; arguments are UTF-8.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct StartOptions {
  enum class Action {
    Recorder,  // no arguments: search for the recorder and download its settings
    File,      // work on `file` with no recorder attached
    Help,      // print StartHelpText and end
    Version,   // print StartVersionText and end
    Refused,   // print `error` and end with the usage exit code
  };
  Action action = Action::Recorder;
  std::string file;
  std::string error;
};

// Exit codes of the window program besides 0.
constexpr int StartFailedExit = 1;  // the settings file could not be opened, or there is no display
constexpr int StartUsageExit = 2;   // wrong command line

// The arguments after the program's name: "FILE", "--file FILE",
// "--file=FILE", "--help" ("-h"), "--version"; "--" ends the options, so
// that "-- -name.krn" names a file. Read left to right: help and version
// take effect where they stand, and anything else is refused. The refusal's
// text is in the language of the translation installed when it is called.
StartOptions ParseStartOptions(const std::vector<std::string>& arguments);

std::string StartHelpText();     // several lines, ending in a newline
std::string StartVersionText();  // "kameya7 01.03\n"

// True on a system with X11 or Wayland when neither DISPLAY nor
// WAYLAND_DISPLAY is set and no Qt platform was chosen (QT_QPA_PLATFORM):
// the window has nowhere to open.
bool NoDisplay();

// Help and version go to `out`, a refusal to `err`; the exit code follows
// (0, 0, StartUsageExit). Nothing when the options want the window.
std::optional<int> AnswerWithoutWindow(const StartOptions& options, std::ostream& out, std::ostream& err);
