#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <functional>
#include <iostream>

#include "ExitCodes.h"
#include "RecorderCommands.h"
#include "ReportCommand.h"
#include "ShowCommand.h"
#include "TraceCommand.h"
#include "Translate.h"

namespace {

enum class Kind { Recorder, File };

struct CommandDescription {
  const char* name;
  const char* files;      // the files it takes, as shown in the usage line
  const char* filesHelp;  // what they are, '|' between the files
  int minFiles, maxFiles;
  Kind kind;
  const char* summary;
};

constexpr std::array<CommandDescription, 8> Commands = {{
    {"find", "", "", 0, 0, Kind::Recorder,
     QT_TRANSLATE_NOOP(
         "CommandLine",
         "Searches COM1 to COM16 for the recorder as the window does, prints the search log, the port found and the "
         "recorder's firmware version.")},
    {"read-settings", "FILE.krn", QT_TRANSLATE_NOOP("CommandLine", "the settings file to write"), 1, 1, Kind::Recorder,
     QT_TRANSLATE_NOOP(
         "CommandLine",
         "Reads the recorder's settings memory into a settings file (\".krn\" is appended to a name without it).")},
    {"write-settings", "FILE.krn", QT_TRANSLATE_NOOP("CommandLine", "the settings file to send to the recorder"), 1, 1,
     Kind::Recorder,
     QT_TRANSLATE_NOOP(
         "CommandLine",
         "Writes a settings file to the recorder's settings memory. First lists the fields the write changes on the "
         "recorder (only their count beyond 40, unless --all-changes), then asks unless --yes; refuses a file that is "
         "not 4938 bytes long or holds damaged fields unless --force (which sends bytes 0..4939 of a longer file and "
         "says "
         "which it leaves out). Afterwards reads the settings memory back and "
         "prints \"verified\", or the fields the recorder did not take (exit 1); --no-verify leaves that out.")},
    {"dump-storage", "FILE.nkp", QT_TRANSLATE_NOOP("CommandLine", "the storage file to write"), 1, 1, Kind::Recorder,
     QT_TRANSLATE_NOOP(
         "CommandLine",
         "Reads the recorder's whole data storage into a storage file, with the same stamps and counter resets as the "
         "window's menu command.")},
    {"show", "FILE.krn [B.krn]",
     QT_TRANSLATE_NOOP("CommandLine", "the settings file|a second settings file to compare it with"), 1, 2, Kind::File,
     QT_TRANSLATE_NOOP(
         "CommandLine",
         "Shows every field of a settings file: address, name, value with its unit. With two files, shows only the "
         "fields that differ, side by side.")},
    {"report", "FILE.nkp", QT_TRANSLATE_NOOP("CommandLine", "the storage file"), 1, 1, Kind::File,
     QT_TRANSLATE_NOOP(
         "CommandLine",
         "Shows a storage file: service information, read-out stamp, statistics with the load histogram, the crane's "
         "duty class from the histogram (with --design, against the passport's classes) and the operational log as "
         "the recording check shows it. --csv writes the log as CSV instead, --json the whole report as JSON.")},
    {"trace", "FILE", QT_TRANSLATE_NOOP("CommandLine", "the trace file (written through KAMEYA7_TRACE)"), 1, 1,
     Kind::File,
     QT_TRANSLATE_NOOP(
         "CommandLine",
         "Decodes a protocol trace: one line per exchange with its time, command, memory space, address and the "
         "settings field or storage area there, the data as a value and how each attempt ended; then the counts, the "
         "longest gap and the time each kind of command took. A damaged trace decodes up to the damage (exit 3).")},
    {"print", "FILE.krn", QT_TRANSLATE_NOOP("CommandLine", "the settings file"), 1, 1, Kind::File,
     QT_TRANSLATE_NOOP(
         "CommandLine",
         "Prints a settings file as a record for the crane's documents: A4 pages in Russian (PDF) with the settings, "
         "the sensor calibrations, the capacity table with each mode's load chart and, with --storage, the service "
         "information, the load histogram and the duty class of a storage file. Asks before it replaces an existing "
         "file unless --yes; never writes over the files it prints.")},
}};

constexpr const char* VersionLine = "kameya7-cli 01.03";

// The headings of the parser's help, translated here as well: Qt's own
// translation is a package of its own and may be missing. Ours is looked up
// before Qt's.
[[maybe_unused]] constexpr const char* ParserHelpTexts[] = {
    QT_TRANSLATE_NOOP("QCommandLineParser", "Usage: %1"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "[options]"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Options:"),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Arguments:"),
};

const CommandDescription* FindCommandDescription(const QString& name) {
  for (const CommandDescription& entry : Commands) {
    if (name == QLatin1String(entry.name)) return &entry;
  }
  return nullptr;
}

std::string Utf8(const QString& text) { return text.toStdString(); }

void PrintOverview(std::ostream& out) {
  out << Translate(
      "CommandLine",
      "kameya7-cli: the КАМЕЯ-7 parameter recorder from a terminal; settings files (.krn) and storage files "
      "(.nkp) for people to read.\n\n"
      "Usage: kameya7-cli COMMAND [options] [files]   (options may also stand before the command)\n\n"
      "Commands that talk to the recorder (searched on COM1..COM16, or the device --port names):\n"
      "  find                       search for the recorder; print the search log, its port and firmware version\n"
      "  read-settings FILE.krn     read the recorder's settings into a settings file\n"
      "  write-settings FILE.krn    write a settings file to the recorder\n"
      "  dump-storage FILE.nkp      read the recorder's data storage into a storage file\n"
      "Commands on files:\n"
      "  show FILE.krn [B.krn]      every field of a settings file, or the fields two files differ in\n"
      "  report FILE.nkp            service information, statistics, duty class and operational log of a storage\n"
      "                             file\n"
      "  trace FILE                 a protocol trace, one line per exchange, with a summary\n"
      "  print FILE.krn --output FILE.pdf [--storage FILE.nkp]\n"
      "                             the crane's settings record as A4 pages (PDF)\n\n"
      "kameya7-cli COMMAND --help shows the options of a command; no help or version option runs one.\n\n"
      "Exit codes: 0 done; 1 failed (the reason is on stderr); 2 wrong command line;\n"
      "            3 output written, but parts of the input are damaged (listed on stderr);\n"
      "            129 ended by SIGHUP (the terminal closed), 130 by Ctrl+C, 131 by SIGQUIT (Ctrl+\\),\n"
      "            141 by a write to a closed pipe (SIGPIPE), 143 by SIGTERM: each ends the command cleanly.\n"
      "Environment: KAMEYA7_PORTS  device paths of COM1, COM2, ... separated by ':' (Linux)\n"
      "             KAMEYA7_TRACE  file to which every frame sent and received is appended, time-stamped\n");
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The options of one command, added to the parser and read back.
struct CommandOptions {
  // Our own help options rather than Qt's, whose texts its releases word
  // differently (and translate or not); there are no Qt options to add.
  QCommandLineOption help{QStringList{"h", "help"}, Text(Translate("CommandLine", "Show this help."))};
  QCommandLineOption helpAll{"help-all", Text(Translate("CommandLine", "Show this help (the same as --help)."))};
  QCommandLineOption version{QStringList{"v", "version"},
                             Text(Translate("CommandLine", "Show the program's version."))};
  QCommandLineOption port{
      "port", Text(Translate("CommandLine", "Connect to this device (a path, or COMn) instead of searching.")), "PATH"};
  QCommandLineOption yes{QStringList{"y", "yes"}, Text(Translate("CommandLine", "Answer every question with yes."))};
  QCommandLineOption force{
      "force", Text(Translate("CommandLine", "Write a file of another size or with damaged fields all the same."))};
  QCommandLineOption csv{
      "csv", Text(Translate("CommandLine", "Write the operational log as CSV (UTF-8 with a byte-order mark)."))};
  QCommandLineOption separator{"separator", Text(Translate("CommandLine", "CSV field separator (default ';').")),
                               "CHAR", QString(DefaultCsvSeparator)};
  QCommandLineOption decimal{
      "decimal",
      Text(Translate("CommandLine", "CSV decimal separator (default ',' with the separator ';', otherwise '.').")),
      "CHAR"};
  QCommandLineOption azimuth{
      "azimuth",
      Text(Translate("CommandLine",
                     "Show the azimuth column (the recorder has a wind sensor: settings byte 2941 = 0xFF)."))};
  QCommandLineOption allChanges{"all-changes",
                                Text(Translate("CommandLine", "List every field the write changes, however many."))};
  QCommandLineOption noVerify{"no-verify",
                              Text(Translate("CommandLine", "Do not read the settings back after the write."))};
  QCommandLineOption failures{
      "failures", Text(Translate("CommandLine",
                                 "Only the exchanges that did not go through on the first attempt, with the two "
                                 "before each."))};
  QCommandLineOption json{"json", Text(Translate("CommandLine", "Write the whole report as JSON (UTF-8)."))};
  QCommandLineOption design{
      "design",
      Text(Translate("CommandLine",
                     "The crane's design classes from its passport, class of utilization and load spectrum class "
                     "(U4Q3): the duty class is measured against them.")),
      "UQ"};
  QCommandLineOption output{"output", Text(Translate("CommandLine", "The PDF file to write.")), "FILE.pdf"};
  QCommandLineOption storage{
      "storage",
      Text(Translate("CommandLine", "A storage file whose service information, histogram and duty class to add.")),
      "FILE.nkp"};

  void AddTo(QCommandLineParser& parser, const CommandDescription& entry) {
    parser.addOptions({help, helpAll, version});
    if (entry.kind == Kind::Recorder) {
      parser.addOption(port);
      if (entry.maxFiles > 0) parser.addOption(yes);
    }
    if (QLatin1String(entry.name) == QLatin1String("write-settings")) parser.addOptions({force, allChanges, noVerify});
    if (QLatin1String(entry.name) == QLatin1String("trace")) parser.addOption(failures);
    if (QLatin1String(entry.name) == QLatin1String("print")) parser.addOptions({output, storage, design, yes});
    if (QLatin1String(entry.name) == QLatin1String("report")) {
      parser.addOptions({csv, json, separator, decimal, azimuth, design});
    }
  }
};

bool UsageError(const std::string& text) {
  std::cerr << "kameya7-cli: " << text << "\n"
            << Translate("CommandLine", "(kameya7-cli --help lists the commands)") << std::endl;
  return false;
}

// One character that may separate CSV fields or decimals.
bool SingleCharacter(const QString& value, const char* what, char& out) {
  if (value.size() != 1 || value[0].unicode() > 0x7E || value[0] == QLatin1Char('"') || value[0].isSpace()) {
    return UsageError(FillIn(Translate("CommandLine", "--%1 takes one printable ASCII character other than '\"'"),
                             {std::string(what)}));
  }
  out = static_cast<char>(value[0].unicode());
  return true;
}

// --design U4Q3, when given.
bool ReadDesignClasses(const QCommandLineParser& parser, const CommandOptions& o,
                       std::optional<DesignClasses>& design) {
  if (!parser.isSet(o.design)) return true;
  design = ParseDesignClasses(Utf8(parser.value(o.design)));
  if (design) return true;
  return UsageError(Translate("CommandLine",
                              "--design takes the class of utilization U0..U9 and the load spectrum class Q1..Q4, "
                              "as U4Q3"));
}

bool ReadReportOptions(const QCommandLineParser& parser, const CommandOptions& o, ReportOptions& report) {
  report.csv = parser.isSet(o.csv);
  report.json = parser.isSet(o.json);
  if (report.csv && report.json) return UsageError(Translate("CommandLine", "choose --csv or --json, not both"));
  if (!ReadDesignClasses(parser, o, report.design)) return false;
  report.azimuth = parser.isSet(o.azimuth);
  if (!report.csv && (parser.isSet(o.separator) || parser.isSet(o.decimal))) {
    return UsageError(Translate("CommandLine", "--separator and --decimal shape the CSV: give them with --csv"));
  }
  if (!SingleCharacter(parser.value(o.separator), "separator", report.separator)) return false;
  report.decimalPoint = DecimalPointFor(report.separator);
  if (parser.isSet(o.decimal) && !SingleCharacter(parser.value(o.decimal), "decimal", report.decimalPoint)) {
    return false;
  }
  if (report.decimalPoint == report.separator) {
    return UsageError(FillIn(Translate("CommandLine",
                                       "the decimal separator '%1' is the field separator too: choose another with "
                                       "--decimal"),
                             {std::string(1, report.decimalPoint)}));
  }
  return true;
}

bool ReadRecorderOptions(const QCommandLineParser& parser, const CommandOptions& o, const CommandDescription& entry,
                         RecorderOptions& recorder) {
  if (parser.isSet(o.port)) {
    if (parser.value(o.port).isEmpty()) return UsageError(Translate("CommandLine", "--port needs a device path"));
    recorder.port = Utf8(parser.value(o.port));
  }
  recorder.yes = entry.maxFiles > 0 && parser.isSet(o.yes);
  const bool writing = QLatin1String(entry.name) == QLatin1String("write-settings");
  recorder.force = writing && parser.isSet(o.force);
  recorder.allChanges = writing && parser.isSet(o.allChanges);
  recorder.noVerify = writing && parser.isSet(o.noVerify);
  return true;
}

bool ReadPrintOptions(const QCommandLineParser& parser, const CommandOptions& o, PrintRequest& request) {
  if (!parser.isSet(o.output) || parser.value(o.output).isEmpty())
    return UsageError(Translate("CommandLine", "print needs --output FILE.pdf"));
  request.outputPath = Utf8(parser.value(o.output));
  if (!ReadDesignClasses(parser, o, request.design)) return false;
  request.yes = parser.isSet(o.yes);
  if (parser.isSet(o.storage)) {
    if (parser.value(o.storage).isEmpty())
      return UsageError(Translate("CommandLine", "--storage needs a storage file"));
    request.storagePath = Utf8(parser.value(o.storage));
  }
  return true;
}

struct CommandRun {
  RecorderOptions recorder;
  ReportOptions report;
  bool failuresOnly = false;
  PrintRequest print;
  PrintCommand printCommand = nullptr;
};

// The options whose value is the next argument (unless given as --name=value).
bool TakesValue(const QString& a) {
  for (const char* name : {"--port", "--separator", "--decimal", "--output", "--storage"}) {
    if (a == QLatin1String(name)) return true;
  }
  return false;
}

// What is wrong with the arguments the parser refused, in our words (Qt's own
// start with a capital, end with a full stop and quote as its translators
// chose).
std::string ParseErrorText(const QCommandLineParser& parser, const QStringList& arguments) {
  const QStringList unknown = parser.unknownOptionNames();
  if (!unknown.isEmpty()) {
    const QString dashes = unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--");
    return FillIn(Translate("CommandLine", "unknown option \"%1\""), {Utf8(dashes + unknown.first())});
  }
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    if (a == QLatin1String("--")) break;
    if (TakesValue(a) && i + 1 == arguments.size())
      return FillIn(Translate("CommandLine", "%1 needs a value"), {Utf8(a)});
    const qsizetype equals = a.indexOf(QLatin1Char('='));
    if (a.startsWith(QLatin1String("--")) && equals > 0 && !TakesValue(a.left(equals)))
      return FillIn(Translate("CommandLine", "%1 takes no value"), {Utf8(a.left(equals))});
  }
  return Utf8(parser.errorText());
}

// The parser's help with the program named as the usage lines name it, not
// by the path it was started from.
std::string HelpText(const QCommandLineParser& parser) {
  QString text = parser.helpText();
  const QString started = QCoreApplication::arguments().value(0);
  const qsizetype at = started.isEmpty() ? -1 : text.indexOf(started + QLatin1Char(' '));
  if (at >= 0 && at < text.indexOf(QLatin1Char('\n'))) text.replace(at, started.size(), QStringLiteral("kameya7-cli"));
  return Utf8(text);
}

int Dispatch(const CommandDescription& entry, const std::vector<std::string>& files, const CommandRun& run) {
  const RecorderOptions& recorder = run.recorder;
  const std::string name = entry.name;
  if (name == "find") return RunFind(recorder);
  if (name == "read-settings") return RunReadSettings(files[0], recorder);
  if (name == "write-settings") return RunWriteSettings(files[0], recorder);
  if (name == "dump-storage") return RunDumpStorage(files[0], recorder);
  if (name == "show") return files.size() == 1 ? ShowSettingsFile(files[0]) : CompareSettingsFiles(files[0], files[1]);
  if (name == "trace") return DecodeTraceFile(files[0], run.failuresOnly);
  if (name == "print") {
    if (!run.printCommand)
      return UsageError(Translate("CommandLine", "print is not available in this program")), ExitUsage;
    PrintRequest request = run.print;
    request.settingsPath = files[0];
    return run.printCommand(request);
  }
  return ReportStorageFile(files[0], run.report);
}

int RunCommand(const CommandDescription& entry, QStringList arguments, PrintCommand print) {
  arguments[0] = QStringLiteral("kameya7-cli");  // as the usage lines name it
  QCommandLineParser parser;
  parser.setApplicationDescription(Text(Translate("CommandLine", entry.summary)));
  CommandOptions options;
  options.AddTo(parser, entry);
  parser.addPositionalArgument(QLatin1String(entry.name), Text(Translate("CommandLine", "this command")),
                               QLatin1String(entry.name));
  const QStringList fileNames = QString::fromUtf8(entry.files).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  const QStringList helps =
      (*entry.filesHelp ? Text(Translate("CommandLine", entry.filesHelp)) : QString()).split(QLatin1Char('|'));
  for (qsizetype i = 0; i < fileNames.size(); ++i) {
    parser.addPositionalArgument(fileNames[i], helps.value(i), fileNames[i]);
  }
  if (!parser.parse(arguments)) return UsageError(ParseErrorText(parser, arguments)), ExitUsage;
  // Every help and version option only shows its text (--help-all too).
  if (parser.isSet(options.help) || parser.isSet(options.helpAll)) {
    std::cout << HelpText(parser) << std::flush;
    return ExitOk;
  }
  if (parser.isSet(options.version)) {
    std::cout << VersionLine << std::endl;
    return ExitOk;
  }
  QStringList positional = parser.positionalArguments();
  positional.removeFirst();  // the command itself
  if (positional.size() < entry.minFiles || positional.size() > entry.maxFiles) {
    UsageError(FillIn(Translate("CommandLine", "usage: kameya7-cli %1 [options] %2"), {entry.name, entry.files}));
    return ExitUsage;
  }
  std::vector<std::string> files;
  for (const QString& file : positional) files.push_back(Utf8(file));
  CommandRun run;
  run.printCommand = print;
  if (entry.kind == Kind::Recorder && !ReadRecorderOptions(parser, options, entry, run.recorder)) return ExitUsage;
  const QLatin1String name(entry.name);
  if (name == QLatin1String("report") && !ReadReportOptions(parser, options, run.report)) return ExitUsage;
  if (name == QLatin1String("print") && !ReadPrintOptions(parser, options, run.print)) return ExitUsage;
  run.failuresOnly = name == QLatin1String("trace") && parser.isSet(options.failures);
  return Dispatch(entry, files, run);
}

bool IsHelpOption(const QString& a) {
  return a == QLatin1String("--help") || a == QLatin1String("-h") || a == QLatin1String("--help-all") ||
         a == QLatin1String("-?");
}

bool IsVersionOption(const QString& a) { return a == QLatin1String("--version") || a == QLatin1String("-v"); }

// Where the command stands: the first argument that is neither an option nor
// an option's value; 0 when there is none.
qsizetype CommandIndex(const QStringList& arguments) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    if (a == QLatin1String("--")) return i + 1 < arguments.size() ? i + 1 : 0;
    if (a.size() > 1 && a.startsWith(QLatin1Char('-'))) {
      if (TakesValue(a)) ++i;
      continue;
    }
    return i;
  }
  return 0;
}

}  // namespace

bool CommandDraws(const QStringList& arguments) {
  const qsizetype at = CommandIndex(arguments);
  return at > 0 && arguments[at] == QLatin1String("print");
}

int RunCommandLine(const QStringList& arguments, PrintCommand print) {
  if (arguments.size() < 2) {
    PrintOverview(std::cerr);
    return ExitUsage;
  }
  const qsizetype at = CommandIndex(arguments);
  const QStringList before = arguments.mid(1, at == 0 ? -1 : at - 1);
  const bool help = std::any_of(before.begin(), before.end(), IsHelpOption);
  const bool version = std::any_of(before.begin(), before.end(), IsVersionOption);
  const QString name = at == 0 ? QString() : arguments[at];
  if (name == QLatin1String("help")) {
    const QString topic = arguments.value(at + 1);
    if (const CommandDescription* entry = FindCommandDescription(topic)) {
      return RunCommand(*entry, {arguments[0], topic, QStringLiteral("--help")}, print);
    }
    PrintOverview(std::cout);
    return ExitOk;
  }
  const CommandDescription* entry = FindCommandDescription(name);
  if (!entry) {
    if (help || version || at == 0) {
      if (version && !help) {
        std::cout << VersionLine << std::endl;
      } else if (help) {
        PrintOverview(std::cout);
      } else {
        UsageError(Translate("CommandLine", "no command given"));
        return ExitUsage;
      }
      return ExitOk;
    }
    UsageError(FillIn(Translate("CommandLine", "unknown command \"%1\""), {Utf8(name)}));
    return ExitUsage;
  }
  // The command first, then every option and file in their order.
  QStringList ordered{arguments[0], name};
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    if (i != at) ordered.append(arguments[i]);
  }
  return RunCommand(*entry, ordered, print);
}
