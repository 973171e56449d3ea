// show and report on files built by the tests, and every kind of bad input.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <sstream>

#include "AddressMap.h"
#include "CliRun.h"
#include "Fixtures.h"

namespace {

// The lines of `text` with every run of blanks shrunk to one and the ends
// trimmed, so that expectations do not depend on column widths.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::string shrunk;
    for (char c : line) {
      if (c == ' ' && (shrunk.empty() || shrunk.back() == ' ')) continue;
      shrunk += c;
    }
    while (!shrunk.empty() && shrunk.back() == ' ') shrunk.pop_back();
    lines.push_back(shrunk);
  }
  return lines;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(ShowCommand, DecodesEveryFieldOfASettingsFile) {
  TempDir dir;
  WriteBytes(dir.Path("crane.krn"), SettingsFixture());
  const CliResult r = RunCli({"show", dir.Path("crane.krn")});
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const auto lines = Lines(r.out);
  for (const char* expected :
       {"256 mode names 2 lines:", "1 \"Стрела 20 м \"", "2 \"Стрела 30 м \"", "513 mode count 2",
        "694 capacity table 2 of 100 records in use", "0 1 22 m 5 m 8 t 12.5 m 6 t 20 m 4 t",
        "1 2 32 m 5 m 8 t 12.5 m 6 t 20 m 4 t", "2894 reference voltage 5 V", "2939 telescopic boom on (255)",
        "2940 rod pressure compensation off", "3000 hook weight 0.25 t", "3033 channel 1: message \"ПОДЪ\"",
        "3063 channel 7: message \"ТЕЛЕ\"", "3840 averaging 5"}) {
    EXPECT_TRUE(HasLine(lines, expected)) << expected << "\n" << r.out;
  }
  // Records beyond the mode count are not listed.
  for (const std::string& line : lines) EXPECT_NE(line.rfind("2 0 ", 0), 0u) << line;
}

TEST(ShowCommand, ListsOnlyTheFieldsTwoFilesDifferIn) {
  TempDir dir;
  Bytes a = SettingsFixture(), b = a;
  PutFloat24(b, 2894, 6);
  PutText(b, 3043, "ВЫЛ-");
  b[3840] = 8;
  WriteBytes(dir.Path("a.krn"), a);
  WriteBytes(dir.Path("b.krn"), b);
  const CliResult r = RunCli({"show", dir.Path("a.krn"), dir.Path("b.krn")});
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.code, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 6u) << r.out;  // title, blank, header, three fields
  EXPECT_EQ(lines[0], "a.krn and b.krn: 3 differences");
  EXPECT_EQ(lines[2], "address field a.krn b.krn");
  EXPECT_EQ(lines[3], "2894 reference voltage 5 V 6 V");
  EXPECT_EQ(lines[4], "3043 channel 3: message \"ВЫЛ+\" \"ВЫЛ-\"");
  EXPECT_EQ(lines[5], "3840 averaging 5 8");

  const CliResult same = RunCli({"show", dir.Path("a.krn"), dir.Path("a.krn")});
  EXPECT_EQ(same.code, 0);
  EXPECT_NE(same.out.find("no differences"), std::string::npos) << same.out;
}

// Mode names on one side only, or one long line of them: the other rows keep
// columns as wide as their own values.
TEST(ShowCommand, LongModeNamesWidenNoOtherRow) {
  const std::string longLine(100, 'A');
  const struct {
    const char* name;
    std::string modeNamesB;  // "" for an empty text
    std::vector<std::string> rows;
  } cases[] = {
      {"empty on one side",
       "",
       {"     256  mode names          2 lines           (empty; length byte 0)",
        "     256  mode names, line 1  \"Стрела 20 м   \"  (no line)",
        "     256  mode names, line 2  \"Стрела 30 м   \"  (no line)",
        "    3840  averaging           5                 8"}},
      {"one long line",
       longLine,
       {"     256  mode names, line 1  \"Стрела 20 м   \"  \"" + longLine + "\"",
        "     256  mode names, line 2  \"Стрела 30 м   \"  (no line)",
        "    3840  averaging           5                 8"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    Bytes a = SettingsFixture(), b = a;
    b[ModeNamesAddr] = static_cast<uint8_t>(c.modeNamesB.size());
    std::copy(c.modeNamesB.begin(), c.modeNamesB.end(), b.begin() + ModeNamesAddr + 1);
    b[3840] = 8;
    WriteBytes(dir.Path("a.krn"), a);
    WriteBytes(dir.Path("b.krn"), b);
    const CliResult r = RunCli({"show", dir.Path("a.krn"), dir.Path("b.krn")});
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.code, 0) << r.err;
    for (const std::string& row : c.rows) EXPECT_NE(r.out.find(row + "\n"), std::string::npos) << row << "\n" << r.out;
  }
}

TEST(ReportCommand, ShowsServiceInformationStatisticsAndTheLog) {
  TempDir dir;
  WriteBytes(dir.Path("s.nkp"), StorageFixture({{0, 0x05, FixtureStamp, 12.5, 3.25, 87.5, 270},
                                                {9, 0x40, FixtureStamp, 30, 0.5, 101.25, 45}}));
  const CliResult r = RunCli({"report", dir.Path("s.nkp")}, {{"LC_ALL", "C"}, {"LANG", "C"}});
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.code, 0) << r.err;
  const auto lines = Lines(r.out);
  for (const char* expected :
       {"Марка: \"КБ-403\"", "Зав. №: \"1234\"", "Рег.№: (empty)", "Владелец крана \"ООО Кран\"",
        "Общее количество циклов 1234", "Характеристическое число 10.0", "10% 1 ###",
        "130% 13 !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!", "Оперативная информация",
        "2 of 1984 slots in use, in address order", "Дата - время Длина Вылет Вес Загр. Азимут Разовые команды"}) {
    EXPECT_TRUE(HasLine(lines, expected)) << expected << "\n" << r.out;
  }
  // The log rows: the date in the system's format, then the grid's cells.
  const std::string first = lines[lines.size() - 2], second = lines.back();
  EXPECT_NE(first.find("10:57:30 ------ 12.50м 3.25т 87.5% ------ 1_3____"), std::string::npos) << first;
  EXPECT_NE(second.find("10:57:30 ------ 30.00м 0.50т 101.3% ------ ______7"), std::string::npos) << second;

  const CliResult withAzimuth = RunCli({"report", "--azimuth", dir.Path("s.nkp")});
  EXPECT_NE(Lines(withAzimuth.out).rbegin()[1].find("87.5% 270° 1_3____"), std::string::npos) << withAzimuth.out;

  // In Russian the labels are Russian too; the window's headings are the same.
  const auto russian = Lines(RunCli({"report", dir.Path("s.nkp")}, {{"LANG", "ru_RU.UTF-8"}}).out);
  for (const char* expected : {"Рег.№: (пусто)", "Считывание", "Оперативная информация",
                               "занято 2 места из 1984, по порядку адресов", "позиция журнала (накопитель 804) 0"}) {
    EXPECT_TRUE(HasLine(russian, expected)) << expected;
  }
}

TEST(ReportCommand, WritesTheLogAsCsv) {
  TempDir dir;
  WriteBytes(dir.Path("s.nkp"), StorageFixture({{1983, 0x05, FixtureStamp, 12.5, 3.25, 87.5, 270}}));
  const CliResult semicolon = RunCli({"report", "--csv", dir.Path("s.nkp")});
  EXPECT_EQ(semicolon.code, 0) << semicolon.err;
  EXPECT_EQ(semicolon.out,
            "\xEF\xBB\xBF"
            "Запись;Адрес;Дата - время;Вылет, м;Вес, т;Загрузка, %;Азимут, °;Разовые команды\r\n"
            "1983;65504;2026-12-21T10:57:30;12,50;3,25;87,5;;1_3____\r\n");
  const CliResult comma = RunCli({"report", "--csv", "--separator", ",", "--azimuth", dir.Path("s.nkp")});
  EXPECT_NE(comma.out.find("\r\n1983,65504,2026-12-21T10:57:30,12.50,3.25,87.5,270,1_3____\r\n"), std::string::npos)
      << comma.out;
}

// ---- Bad input ----------------------------------------------------------------

struct BadInput {
  const char* name;
  std::function<std::vector<std::string>(const TempDir&)> prepare;  // writes the input, gives the arguments
  int code;
  const char* message;  // part of what stderr says
};

// write-settings' options that send a file whatever it holds, unasked.
const std::vector<std::string> ForcedWithoutAsking{"--yes", "--force"};

std::vector<std::string> Write(const TempDir& dir, const char* command, const std::string& name, const Bytes& bytes,
                               std::vector<std::string> extra = {}) {
  WriteBytes(dir.Path(name), bytes);
  std::vector<std::string> args{command};
  args.insert(args.end(), extra.begin(), extra.end());
  args.push_back(dir.Path(name));
  return args;
}

// The arguments of a command line that writes no input.
template <typename... Parts>
std::vector<std::string> Args(const Parts&... parts) {
  return {std::string(parts)...};
}

Bytes WithByte(Bytes bytes, int32_t address, uint8_t value) {
  bytes.at(static_cast<std::size_t>(address)) = value;
  return bytes;
}

Bytes DamagedDateStorage() {
  std::array<uint8_t, 8> date = FixtureStamp;
  date[5] = 0x13;  // month 13
  return StorageFixture({{2, 0x01, FixtureStamp, 1, 1, 1, 1}, {3, 0x01, date, 1, 1, 1, 1}});
}

const BadInput BadInputs[] = {
    {"show, missing file", [](const TempDir& d) { return Args("show", d.Path("none.krn")); }, 1,
     "none.krn: no such file"},
    {"show, a directory", [](const TempDir& d) { return Args("show", d.Path("")); }, 1, "is a directory"},
    {"show, empty file", [](const TempDir& d) { return Write(d, "show", "e.krn", {}); }, 1, "the file is empty"},
    {"show, truncated file", [](const TempDir& d) { return Write(d, "show", "t.krn", Bytes(1000, 0)); }, 1,
     "truncated: 1000 bytes, a settings file holds 4938 bytes"},
    {"show, a storage file", [](const TempDir& d) { return Write(d, "show", "s.krn", StorageFixture({})); }, 1,
     "a storage file (.nkp), not a settings file"},
    {"show, length byte beyond its slot",
     [](const TempDir& d) { return Write(d, "show", "l.krn", WithByte(SettingsFixture(), 3038, 9)); }, 3,
     "settings 3038 (channel 2: message): length byte 9 beyond its slot of 4 characters"},
    {"show, too long", [](const TempDir& d) { return Write(d, "show", "g.krn", Bytes(70000, 0)); }, 1,
     "g.krn: 70000 bytes: not a settings file (it holds 4938 bytes)"},
    {"show, erased memory", [](const TempDir& d) { return Write(d, "show", "f.krn", Bytes(4938, 0xFF)); }, 1,
     "erased settings memory"},
    {"show, mode count beyond the table",
     [](const TempDir& d) { return Write(d, "show", "m.krn", WithByte(SettingsFixture(), 513, 101)); }, 3,
     "(mode count): 101 above the 100 records"},
    {"report, missing file", [](const TempDir& d) { return Args("report", d.Path("x.nkp")); }, 1,
     "x.nkp: no such file"},
    {"report, empty file", [](const TempDir& d) { return Write(d, "report", "e.nkp", {}); }, 1, "the file is empty"},
    {"report, truncated file", [](const TempDir& d) { return Write(d, "report", "t.nkp", Bytes(4096, 0)); }, 1,
     "truncated: 4096 bytes of 65536 bytes"},
    {"report, a settings file", [](const TempDir& d) { return Write(d, "report", "k.nkp", SettingsFixture()); }, 1,
     "a settings file (.krn), not a storage file"},
    {"report, too long", [](const TempDir& d) { return Write(d, "report", "g.nkp", Bytes(70000, 0)); }, 1,
     "g.nkp: 70000 bytes: not a storage file (it holds 65536 bytes)"},
    {"report, a file beyond 4 GiB (sparse), its size told whole",
     [](const TempDir& d) {
       WriteBytes(d.Path("big.nkp"), {});
       std::filesystem::resize_file(d.Path("big.nkp"), (uint64_t{5} << 30) + 1);
       return Args("report", d.Path("big.nkp"));
     },
     1, "big.nkp: 5368709121 bytes: not a storage file (it holds 65536 bytes)"},
    {"report, damaged date", [](const TempDir& d) { return Write(d, "report", "d.nkp", DamagedDateStorage()); }, 3,
     "storage 2145 (log record 3): damaged date 30 57 10 01 21 13 26 00"},
    {"report, length byte beyond its slot",
     [](const TempDir& d) { return Write(d, "report", "l.nkp", WithByte(StorageFixture({}), 640, 40)); }, 3,
     "storage 640 (Владелец крана): length byte 40 beyond its slot of 31 characters"},
    {"report, erased memory", [](const TempDir& d) { return Write(d, "report", "f.nkp", Bytes(65536, 0xFF)); }, 1,
     "erased memory"},
    {"write-settings, truncated file",
     [](const TempDir& d) { return Write(d, "write-settings", "t.krn", Bytes(4000, 0), {"--yes"}); }, 1,
     "truncated: 4000 bytes, a settings file holds 4938 bytes; --force writes it all the same"},
    {"write-settings, too long",
     [](const TempDir& d) { return Write(d, "write-settings", "g.krn", Bytes(70000, 0), {"--yes"}); }, 1,
     "g.krn: 70000 bytes: not a settings file (it holds 4938 bytes); --force writes it all the same"},
    // --force writes a damaged file, never an empty one (which would send the recorder's own settings back).
    {"write-settings, empty file, with --force",
     [](const TempDir& d) { return Write(d, "write-settings", "e.krn", Bytes(), ForcedWithoutAsking); }, 1,
     "e.krn: the file is empty"},
    {"write-settings, erased memory",
     [](const TempDir& d) { return Write(d, "write-settings", "f.krn", Bytes(4938, 0xFF), {"--yes"}); }, 1,
     "erased settings memory; --force"},
    {"write-settings, nobody to confirm",
     [](const TempDir& d) { return Write(d, "write-settings", "a.krn", SettingsFixture()); }, 1, "give --yes"},
    {"unknown command", [](const TempDir&) { return Args("shwo"); }, 2, "unknown command \"shwo\""},
    {"too many files", [](const TempDir&) { return Args("show", "a", "b", "c"); }, 2, "usage: kameya7-cli show"},
    {"bad separator", [](const TempDir&) { return Args("report", "--csv", "--separator", "ab", "x"); }, 2,
     "--separator takes one printable ASCII character"},
    {"separator without --csv", [](const TempDir&) { return Args("report", "--separator", ",", "x"); }, 2,
     "give them with --csv"},
    {"decimal without --csv", [](const TempDir&) { return Args("report", "--decimal", ".", "x"); }, 2,
     "give them with --csv"},
    {"decimal equal to the separator",
     [](const TempDir&) { return Args("report", "--csv", "--separator", ";", "--decimal", ";", "x"); }, 2,
     "the decimal separator ';' is the field separator too"},
    {"separator that is the default decimal",
     [](const TempDir&) { return Args("report", "--csv", "--separator", ".", "x"); }, 2,
     "the decimal separator '.' is the field separator too"},
};

TEST(BadInput, GetsAClearMessageAndAFailingExit) {
  for (const BadInput& bad : BadInputs) {
    SCOPED_TRACE(bad.name);
    TempDir dir;
    const CliResult r = RunCli(bad.prepare(dir));
    ASSERT_TRUE(r.exited) << "crashed";
    EXPECT_EQ(r.code, bad.code) << r.err;
    EXPECT_NE(r.err.find(bad.message), std::string::npos) << r.err;
  }
}

// The program's own lines speak the locale the environment names (LC_ALL,
// then LC_MESSAGES, then LANG), whether or not it is installed: English by
// default, Russian for ru_*, one language a line, plurals of either.
TEST(Language, OneLanguagePerLineWithItsPlurals) {
  struct Case {
    std::map<std::string, std::string> env;
    std::size_t bytes;  // of a truncated storage file; 0: a missing settings file
    std::string line;   // FILE stands for the path
  };
  const std::vector<Case> cases = {
      {{}, 1, "kameya7-cli: FILE: truncated: 1 byte of 65536 bytes (a read-out that stopped part-way?)"},
      {{}, 2, "kameya7-cli: FILE: truncated: 2 bytes of 65536 bytes (a read-out that stopped part-way?)"},
      {{}, 0, "kameya7-cli: FILE: no such file"},
      {{{"LANG", "ru_RU.UTF-8"}}, 1, "kameya7-cli: FILE: файл обрезан: 1 байт из 65536 байт (чтение прервалось?)"},
      {{{"LANG", "ru_RU.UTF-8"}}, 22, "kameya7-cli: FILE: файл обрезан: 22 байта из 65536 байт (чтение прервалось?)"},
      {{{"LC_MESSAGES", "ru_RU.UTF-8"}},
       5,
       "kameya7-cli: FILE: файл обрезан: 5 байт из 65536 байт (чтение прервалось?)"},
      {{{"LANG", "ru_RU.UTF-8"}}, 0, "kameya7-cli: FILE: такого файла нет"},
      {{{"LANG", "ru_RU.UTF-8"}, {"LC_ALL", "C"}},
       2,
       "kameya7-cli: FILE: truncated: 2 bytes of 65536 bytes (a read-out that stopped part-way?)"},
      // An empty variable names no locale: the next one decides.
      {{{"LANG", "ru_RU.UTF-8"}, {"LC_ALL", EmptyValue}}, 0, "kameya7-cli: FILE: такого файла нет"},
      {{{"LC_MESSAGES", "C"}, {"LC_ALL", "ru_RU.UTF-8"}}, 0, "kameya7-cli: FILE: такого файла нет"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TempDir dir;
    const std::string path = dir.Path(c.bytes ? "t.nkp" : "none.krn");
    if (c.bytes) WriteBytes(path, Bytes(c.bytes, 0));
    const CliResult r = RunCli({c.bytes ? "report" : "show", path}, c.env);
    EXPECT_EQ(r.code, 1);
    std::string line = c.line;
    line.replace(line.find("FILE"), 4, path);
    EXPECT_EQ(r.err, line + "\n");
  }
  // An output that cannot be written, refused before any recorder is sought:
  // the file's message and the system's reason in one language.
  TempDir dir;
  const std::string folder = dir.Path("none"), output = folder + "/x.krn";
  const CliResult russian = RunCli({"read-settings", output}, {{"LANG", "ru_RU.UTF-8"}});
  EXPECT_EQ(russian.err, "kameya7-cli: не удаётся записать файл \"" + output + "\": Нет такого файла или каталога\n");
  // Where a trace stops, in the words of each language around the line's own.
  WriteBytes(dir.Path("t.txt"), Bytes{'x', '\n'});
  EXPECT_EQ(
      RunCli({"trace", dir.Path("t.txt")}, {{"LANG", "ru_RU.UTF-8"}}).err,
      "kameya7-cli: " + dir.Path("t.txt") + ": трасса оборвана: строка 1: нет отметки времени; расшифровано 0 строк\n");
  const CliResult english = RunCli({"read-settings", output}, {{"LANG", "C"}});
  EXPECT_EQ(english.err, "kameya7-cli: cannot write file \"" + output + "\": No such file or directory\n");
}

TEST(BadInput, AFileThatCannotBeRead) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  TempDir dir;
  WriteBytes(dir.Path("locked.krn"), SettingsFixture());
  std::filesystem::permissions(dir.Path("locked.krn"), std::filesystem::perms::none);
  const CliResult r = RunCli({"show", dir.Path("locked.krn")});
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("locked.krn: cannot be read"), std::string::npos) << r.err;
}

// A path that names a named pipe, a device or a folder is refused by every
// command that reads one; none waits for a writer that never comes.
TEST(BadInput, WhatIsNotARegularFileIsRefused) {
  constexpr int Bound = 30;  // seconds: a watchdog against blocking forever, not a speed bound
  TempDir dir;
  ASSERT_EQ(mkfifo(dir.Path("pipe.krn").c_str(), 0600), 0);
  WriteBytes(dir.Path("good.krn"), SettingsFixture());
  const struct {
    std::string path;
    const char* reason;
  } inputs[] = {{dir.Path("pipe.krn"), "is a named pipe, not a file"},
                {"/dev/null", "is a device, not a file"},
                {dir.Path(""), "is a directory, not a file"}};
  for (const auto& input : inputs) {
    const std::string good = dir.Path("good.krn");
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"show", input.path},
                                               {"show", good, input.path},
                                               {"show", input.path, good},
                                               {"report", input.path},
                                               {"report", "--csv", input.path},
                                               {"write-settings", "--yes", input.path}}) {
      SCOPED_TRACE(args.front() + " " + args.back());
      RunningCli cli(args);
      const CliResult r = cli.FinishWithin(Bound);
      ASSERT_FALSE(r.stopped) << "still waiting after " << Bound << " s: it blocks on the input";
      ASSERT_TRUE(r.exited);
      EXPECT_EQ(r.code, 1);
      EXPECT_NE(r.err.find(input.reason), std::string::npos) << r.err;
    }
  }
}

// Control bytes in a file's texts (mode names, channel messages, service
// information) and in file names reach the output only escaped: nothing
// below 0x20 but the line feeds of the output's own lines. A backslash in a
// text is shown doubled; in a path (a Windows folder) it stays one.
TEST(TerminalOutput, ControlBytesFromAFileArePrintedEscaped) {
  TempDir dir;
  Bytes a = SettingsFixture(), b = a;
  constexpr char raw[] = "\x1b[2J\x1b[H\rA\x07\x00Z\r\nB\x1b]0;t\x07";
  const std::string modeNames(raw, sizeof raw - 1);
  a[ModeNamesAddr] = static_cast<uint8_t>(modeNames.size());
  std::copy(modeNames.begin(), modeNames.end(), a.begin() + ModeNamesAddr + 1);
  PutText(a, 3033, "\x1b[2J");
  PutText(b, 3038, std::string("\b\t\n\x7f", 4));
  WriteBytes(dir.Path("a.krn"), a);
  WriteBytes(dir.Path("b.krn"), b);
  Bytes storage = StorageFixture({});
  PutText(storage, 512, "\x1b[31m\r\x1b[2K\\");
  WriteBytes(dir.Path("s.nkp"), storage);
  const std::string oddName = dir.Path("C:\\kran\x1b[2J.krn");
  WriteBytes(oddName, SettingsFixture());
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> shown;
  } runs[] = {
      {{"show", dir.Path("a.krn")}, {"\"\\x1b[2J\\x1b[H\\rA\\x07\\x00Z\"", "\"B\\x1b]0;t\\x07\"", "\"\\x1b[2J\""}},
      {{"show", dir.Path("a.krn"), dir.Path("b.krn")}, {"\"\\x1b[2J\"", "\"\\x08\\t\\n\\x7f\""}},
      {{"report", dir.Path("s.nkp")}, {"\"\\x1b[31m\\r\\x1b[2K\\\\\""}},
      {{"show", oddName}, {"C:\\kran\\x1b[2J.krn ("}},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.args.front() + " " + run.args.back());
    const CliResult r = RunCli(run.args);
    ASSERT_TRUE(r.exited);
    for (const std::string* output : {&r.out, &r.err}) {
      for (unsigned char c : *output) EXPECT_TRUE(c >= 0x20 || c == '\n') << "byte " << int(c) << " in\n" << *output;
    }
    for (const std::string& text : run.shown) EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n" << r.out;
  }
}

// ---- Traces and bounded output --------------------------------------------------

// A trace line `ms` milliseconds after 21.12.2026 10:00:00.000.
std::string TraceLine(int ms, const std::string& entry) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "2026-12-21T10:00:%02d.%03d ", ms / 1000, ms % 1000);
  return stamp + entry + "\n";
}

const std::string Probe = "00 00 00 00 00 00 00 00 00 AA AA";  // read ram 0
const std::string GoodReply = "00 03 01 00 00 00 00 00 00 55 59";
const std::string ForeignEcho = "00 00 00 00 00 00 00 08 00 AA B2";  // read ram 8

// The probe going unanswered `attempts` times, each attempt but the last
// followed by a reopen when `reopens`, then the probe answered.
std::string UnansweredProbe(int attempts, bool reopens) {
  std::string trace;
  int ms = 0;
  for (int k = 1; k <= attempts; ++k) {
    trace += TraceLine(ms, "send  " + Probe) + TraceLine(ms + 200, "no echo");
    if (reopens && k < attempts) trace += TraceLine(ms + 210, "reopen");
    ms += 300;
  }
  return trace + TraceLine(ms, "send  " + Probe) + TraceLine(ms, "echo  " + Probe) +
         TraceLine(ms + 5, "reply " + GoodReply);
}

// Traces written by hand: a call that spends its six attempts, and clocks
// set back.
TEST(TraceCommand, DecodesTheAttemptLimitAndOutOfOrderTimes) {
  const std::string sixFailed =
      "no echo, reopen; attempt 2: no echo, reopen; attempt 3: no echo, reopen; attempt 4: "
      "no echo, reopen; attempt 5: no echo, reopen; attempt 6: no echo -- FAILED";
  const struct {
    const char* name;
    std::string trace;
    int code;
    std::vector<std::string> lines;  // in stdout, blanks shrunk
    const char* err;
  } cases[] = {
      {"six attempts with their reopens",
       UnansweredProbe(6, true),
       0,
       {"10:00:00.000 read ram 0 " + sixFailed, "2 exchanges, 1 retried, 1 failed"},
       ""},
      // Without reopen notes the seventh send of the same frame is a new call.
      {"seven sends without reopen notes",
       UnansweredProbe(7, false),
       0,
       {"10:00:01.800 read ram 0 03 01 00 00 00 00 00 00 no echo; attempt 2: good", "2 exchanges, 2 retried, 1 failed"},
       ""},
      {"a reopen after the sixth attempt",
       UnansweredProbe(6, true) + TraceLine(1900, "reopen"),
       3,
       {"2 exchanges, 1 retried, 1 failed"},
       "the trace stops at line 21: a reopen where none belongs; 20 lines decoded"},
      // The echo of another frame ends its attempt: no reply is read after it.
      {"an echo of another frame",
       TraceLine(0, "send  " + Probe) + TraceLine(2, "echo  " + ForeignEcho) + TraceLine(210, "reopen") +
           TraceLine(300, "send  " + Probe) + TraceLine(300, "echo  " + Probe) + TraceLine(305, "reply " + GoodReply) +
           TraceLine(400, "send  " + Probe) + TraceLine(402, "echo  " + ForeignEcho),
       0,
       {"10:00:00.000 read ram 0 03 01 00 00 00 00 00 00 no echo, reopen; attempt 2: good",
        "10:00:00.400 read ram 0 no echo -- FAILED", "2 exchanges, 1 retried, 1 failed"},
       ""},
      // Bytes skipped before the echo are counted; a valid reply behind an
      // echo of another frame, noted "echo differs", names the attempt so and
      // answers nothing.
      {"skipped bytes and an echo that differs",
       TraceLine(0, "send  " + Probe) + TraceLine(2, "skipped 7E 55") + TraceLine(2, "echo  " + Probe) +
           TraceLine(5, "reply " + GoodReply) + TraceLine(100, "send  " + Probe) +
           TraceLine(102, "echo  " + ForeignEcho) + TraceLine(105, "reply " + GoodReply) +
           TraceLine(105, "echo differs") + TraceLine(110, "reopen") + TraceLine(500, "send  " + Probe) +
           TraceLine(502, "echo  " + ForeignEcho) + TraceLine(505, "no reply"),
       0,
       {"10:00:00.000 read ram 0 03 01 00 00 00 00 00 00 2 bytes skipped, good",
        "10:00:00.100 read ram 0 echo differs from the frame sent, reopen; attempt 2: no echo -- FAILED",
        "2 exchanges, 1 retried, 1 failed, 2 bytes skipped before echoes"},
       ""},
      {"\"echo differs\" behind its own echo",
       TraceLine(0, "send  " + Probe) + TraceLine(2, "echo  " + Probe) + TraceLine(5, "reply " + GoodReply) +
           TraceLine(5, "echo differs"),
       3,
       {},
       "the trace stops at line 4: \"echo differs\" where none belongs"},
      {"a clock set back",
       TraceLine(1000, "send  " + Probe) + TraceLine(1000, "echo  " + Probe) + TraceLine(400, "reply " + GoodReply) +
           TraceLine(500, "send  " + Probe) + TraceLine(500, "echo  " + Probe) + TraceLine(520, "reply " + GoodReply),
       0,
       {"2 exchanges, 0 retried, 0 failed",
        "out of order: 1 line timed before the line above, the first at line 3 (10:00:00.400 after 10:00:01.000)",
        "read ram 2 0.020 s (1 out of order, not timed)"},
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteBytes(dir.Path("trace.txt"), Bytes(c.trace.begin(), c.trace.end()));
    const CliResult r = RunCli({"trace", dir.Path("trace.txt")});
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.code, c.code) << r.err;
    const auto lines = Lines(r.out);
    for (const std::string& line : c.lines) EXPECT_TRUE(HasLine(lines, line)) << line << "\n" << r.out;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("-0."), std::string::npos) << "a negative time\n" << r.out;
  }
}

// What a file holds reaches an error or damage line only as a short
// excerpt, and the damage is listed up to 20 items: a line of a trace that
// is one long word, an all-zero storage file printed with a settings file.
TEST(TerminalOutput, ErrorAndDamageLinesStayShort) {
  TempDir dir;
  const std::string word(100000, 'x');
  const std::string trace = TraceLine(0, "send  " + Probe) + TraceLine(0, word);
  WriteBytes(dir.Path("trace.txt"), Bytes(trace.begin(), trace.end()));
  WriteBytes(dir.Path("crane.krn"), SettingsFixture());
  WriteBytes(dir.Path("zero.nkp"), Bytes(65536, 0));
  const struct {
    std::vector<std::string> args;
    int code;
    std::string err;  // part of stderr
  } runs[] = {
      {{"trace", dir.Path("trace.txt")},
       3,
       "the trace stops at line 2: unknown entry \"" + std::string(80, 'x') + "…\"; 1 line decoded\n"},
      {{"print", dir.Path("crane.krn"), "--storage", dir.Path("zero.nkp"), "--output", dir.Path("crane.pdf")},
       3,
       "zero.nkp: ... and "},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.args.front());
    const CliResult r = RunCli(run.args);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.code, run.code) << r.err;
    EXPECT_NE(r.err.find(run.err), std::string::npos) << r.err.substr(0, 2000);
    const auto lines = Lines(r.err);
    EXPECT_LE(lines.size(), 21u) << r.err.substr(0, 2000);
    for (const std::string& line : lines) EXPECT_LE(line.size(), 300u) << line.substr(0, 400);
  }
}

}  // namespace
