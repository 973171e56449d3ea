#include "StartOptions.h"

#include <cstdlib>

#include "Pribor_Fun.h"
#include "Translate.h"
#include "VersionText.h"

namespace {

StartOptions Refuse(const std::string& why) {
  StartOptions options;
  options.action = StartOptions::Action::Refused;
  options.error = "kameya7: " + why + " " + Translate("StartOptions", "(kameya7 --help lists the options)");
  return options;
}

std::string OneFileAtATime() { return Translate("StartOptions", "one settings file at a time"); }
std::string FileNeeded() { return Translate("StartOptions", "--file needs a settings file"); }

StartOptions Only(StartOptions::Action action) {
  StartOptions options;
  options.action = action;
  return options;
}

}  // namespace

StartOptions ParseStartOptions(const std::vector<std::string>& arguments) {
  StartOptions options;
  bool optionsEnded = false;
  const auto takeFile = [&](const std::string& file) {
    if (options.action == StartOptions::Action::File) return false;
    options.action = StartOptions::Action::File;
    options.file = file;
    return true;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
      if (!takeFile(argument)) return Refuse(OneFileAtATime());
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h") {
      return Only(StartOptions::Action::Help);
    } else if (argument == "--version") {
      return Only(StartOptions::Action::Version);
    } else if (argument == "--file") {
      if (i + 1 == arguments.size()) return Refuse(FileNeeded());
      if (!takeFile(arguments[++i])) return Refuse(OneFileAtATime());
    } else if (argument.rfind("--file=", 0) == 0) {
      if (!takeFile(argument.substr(7))) return Refuse(OneFileAtATime());
    } else {
      return Refuse(FillIn(Translate("StartOptions", "unknown option \"%1\""), {argument}));
    }
  }
  if (options.action == StartOptions::Action::File && options.file.empty()) return Refuse(FileNeeded());
  return options;
}

std::string StartHelpText() {
  return Translate("StartOptions",
                   "Usage: kameya7 [FILE.krn | FILE.nkp | --file FILE]\n"
                   "Set-up and calibration of the KAMEYA-7 crane parameter recorder.\n"
                   "\n"
                   "Without arguments the program searches COM1 to COM16 for the recorder,\n"
                   "checks its firmware version and downloads its settings.\n"
                   "\n"
                   "  FILE.krn, --file FILE.krn  work on a crane settings file with no recorder\n"
                   "                             attached: no search, the settings and calibration\n"
                   "                             dialogs edit the file's settings, the File menu\n"
                   "                             saves them; the recorder's commands are disabled\n"
                   "  FILE.nkp                   open a storage file read out of the recorder in\n"
                   "                             the storage window, with no recorder attached:\n"
                   "                             its summary, histogram and log, exported and\n"
                   "                             printed; the program ends when it closes\n"
                   "  -h, --help                 print this help and end\n"
                   "  --version                  print the program's version and end\n"
                   "\n"
                   "Exit codes: 0 done, 1 the settings or storage file cannot be opened (missing,\n"
                   "unreadable or damaged) or there is no display, 2 wrong command line.\n");
}

std::string StartVersionText() { return "kameya7 " + VersionText(ProgramVersion) + "\n"; }

bool NoDisplay() {
#if defined(_WIN32) || defined(__APPLE__)
  return false;
#else
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  return !set("QT_QPA_PLATFORM") && !set("DISPLAY") && !set("WAYLAND_DISPLAY");
#endif
}

std::optional<int> AnswerWithoutWindow(const StartOptions& options, std::ostream& out, std::ostream& err) {
  switch (options.action) {
    case StartOptions::Action::Help: out << StartHelpText() << std::flush; return 0;
    case StartOptions::Action::Version: out << StartVersionText() << std::flush; return 0;
    case StartOptions::Action::Refused: err << options.error << std::endl; return StartUsageExit;
    case StartOptions::Action::Recorder:
    case StartOptions::Action::File: break;
  }
  return std::nullopt;
}
