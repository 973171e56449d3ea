// The manual pages against the programs' own help, the English pages
// against the English help (LANG=C), the Russian pages (ru/) against the
// Russian help: every command, option (with the name of its value) and exit
// code the help of kameya7, kameya7-cli (and each of its commands) and
// kameya7-sim lists stands in the page, and the page lists nothing the help
// does not know, so the two cannot drift apart.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Option name (with its dashes) -> the name of its value ("" for none).
using Options = std::map<std::string, std::string>;

// The words by which the tests find the parts of a help and of a page.
struct Language {
  const char* name;
  const char* environment;  // how the help is asked for in this language
  const char* folder;       // of the pages, below packaging/man
  const char* usage;        // the help's usage line
  const char* exitCodes;    // the help's exit codes
  const char* options;      // the page's sections
  const char* commands;
  const char* exitStatus;
};

const Language English{"en",         "LC_ALL=C LANG=C LANGUAGE=", "", "Usage: ", "Exit codes:", "OPTIONS", "COMMANDS",
                       "EXIT STATUS"};
const Language Russian{"ru",           "LC_ALL= LC_MESSAGES= LANG=ru_RU.UTF-8 LANGUAGE=",
                       "ru/",          "Использование: ",
                       "Коды выхода:", "ПАРАМЕТРЫ",
                       "КОМАНДЫ",      "КОД ВОЗВРАТА"};

std::string Output(const Language& language, const std::string& command) {
  std::string text;
  FILE* pipe = popen((std::string(language.environment) + " " + command + " 2>&1").c_str(), "r");
  if (!pipe) return text;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
  pclose(pipe);
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Trim(const std::string& text) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return {};
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// "-y, --yes", "--port <PATH>", "FILE.krn, --file FILE.krn, --file=FILE.krn":
// the options among the alternatives, with their value's name.
void AddAlternatives(const std::string& text, Options& options) {
  std::size_t from = 0;
  while (from <= text.size()) {
    std::size_t to = text.find(", ", from);
    if (to == std::string::npos) to = text.size();
    const std::string alternative = Trim(text.substr(from, to - from));
    from = to + 2;
    if (alternative.size() < 2 || alternative[0] != '-' || alternative == "--") continue;
    const std::size_t end = alternative.find_first_of(" =");
    std::string value = end == std::string::npos ? std::string() : Trim(alternative.substr(end + 1));
    if (value.size() > 2 && value.front() == '<' && value.back() == '>') value = value.substr(1, value.size() - 2);
    options[alternative.substr(0, end)] = value;
  }
}

// A help's option lines: two blanks, the option's forms, two blanks or more,
// what it does (continuation lines are indented further).
Options HelpOptions(const std::string& help) {
  Options options;
  for (const std::string& line : Lines(help)) {
    if (line.size() < 3 || line.compare(0, 2, "  ") != 0 || line[2] == ' ') continue;
    const std::string forms = line.substr(2, line.find("  ", 2) - 2);
    if (forms[0] == '-' || forms.find(", -") != std::string::npos) AddAlternatives(forms, options);
  }
  return options;
}

// The commands of kameya7-cli's overview: two blanks and a lower-case word.
std::set<std::string> HelpCommands(const std::string& overview) {
  std::set<std::string> commands;
  for (const std::string& line : Lines(overview)) {
    if (line.size() > 2 && line.compare(0, 2, "  ") == 0 && line[2] >= 'a' && line[2] <= 'z') {
      commands.insert(line.substr(2, line.find(' ', 2) - 2));
    }
  }
  return commands;
}

// The numbers of "Exit codes: 0 done; 1 failed ...; 130 interrupted".
std::set<std::string> HelpExitCodes(const std::string& help, const Language& language) {
  std::set<std::string> codes;
  const std::size_t at = help.find(language.exitCodes);
  if (at == std::string::npos) return codes;
  const std::string text = help.substr(at, help.find("\n\n", at) - at);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool starts = i == 0 || text[i - 1] == ' ' || text[i - 1] == ':';
    if (!starts || text[i] < '0' || text[i] > '9') continue;
    std::size_t end = i;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    if (end < text.size() && text[end] == ' ') codes.insert(text.substr(i, end - i));
    i = end;
  }
  return codes;
}

// A roff line as read: no macro name, font changes, quotes or escaped dashes.
std::string PlainRoff(std::string line) {
  if (!line.empty() && line[0] == '.') {
    const std::size_t space = line.find(' ');
    line = space == std::string::npos ? std::string() : line.substr(space + 1);
  }
  std::string plain;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) {
      const char next = line[i + 1];
      if (next == 'f' && i + 2 < line.size()) {
        i += 2;  // \fB, \fI, \fR, \fP
      } else if (next == '-') {
        plain += '-';
        ++i;
      } else if (next == 'e') {
        plain += '\\';
        ++i;
      } else if (next == '&') {
        ++i;
      } else {
        plain += line[i];
      }
    } else if (line[i] != '"') {
      plain += line[i];
    }
  }
  return plain;
}

struct Page {
  std::map<std::string, std::vector<std::string>> tags;  // section -> the tag line of each .TP, as read
};

Page ReadPage(const std::string& path) {
  std::ifstream in(path);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  Page page;
  std::string section;
  bool tagNext = false;
  for (const std::string& line : Lines(text)) {
    if (line.rfind(".SH ", 0) == 0) {
      section = PlainRoff(line);
    } else if (line == ".TP") {
      tagNext = true;
    } else if (tagNext) {
      page.tags[section].push_back(PlainRoff(line));
      tagNext = false;
    }
  }
  return page;
}

Options PageOptions(const Page& page, const Language& language) {
  Options options;
  if (const auto it = page.tags.find(language.options); it != page.tags.end()) {
    for (const std::string& tag : it->second) AddAlternatives(tag, options);
  }
  return options;
}

std::set<std::string> FirstWords(const Page& page, const std::string& section) {
  std::set<std::string> words;
  if (const auto it = page.tags.find(section); it != page.tags.end()) {
    for (const std::string& tag : it->second) words.insert(tag.substr(0, tag.find(' ')));
  }
  return words;
}

std::string PagePath(const std::string& program, const Language& language) {
  return std::string(KAMEYA7_MAN_DIR) + "/" + language.folder + program + ".1";
}

struct Program {
  const char* name;
  const char* path;
  const Language* language;
};

void PrintTo(const Program& program, std::ostream* out) { *out << program.name << " " << program.language->name; }

class ManualPage : public ::testing::TestWithParam<Program> {};

TEST_P(ManualPage, ListsWhatTheHelpLists) {
  const Program& program = GetParam();
  const Language& language = *program.language;
  const std::string path = std::string("'") + program.path + "'";  // through the shell
  const std::string overview = Output(language, path + " --help");
  ASSERT_NE(overview.find(language.usage), std::string::npos) << overview;
  Options help = HelpOptions(overview);
  const std::set<std::string> commands =
      program.name == std::string("kameya7-cli") ? HelpCommands(overview) : std::set<std::string>{};
  for (const std::string& command : commands) {
    const std::string commandHelp = Output(language, path + " " + command + " --help");
    ASSERT_NE(commandHelp.find(language.usage), std::string::npos) << command << "\n" << commandHelp;
    for (const auto& [name, value] : HelpOptions(commandHelp)) {
      EXPECT_TRUE(!help.count(name) || help[name] == value) << name << " takes two kinds of values";
      help[name] = value;
    }
  }
  ASSERT_GE(help.size(), 2u) << overview;  // --help and --version at least

  const Page page = ReadPage(PagePath(program.name, language));
  const Options documented = PageOptions(page, language);
  for (const auto& [name, value] : help) {
    const auto it = documented.find(name);
    EXPECT_TRUE(it != documented.end()) << name << " is missing from " << program.name << "(1)";
    if (it != documented.end()) {
      EXPECT_EQ(it->second, value) << "the value of " << name;
    }
  }
  for (const auto& entry : documented) {
    EXPECT_TRUE(help.count(entry.first)) << program.name << "(1) documents " << entry.first << ", the help does not";
  }
  EXPECT_EQ(FirstWords(page, language.commands), commands);
  EXPECT_EQ(FirstWords(page, language.exitStatus), HelpExitCodes(overview, language));
}

INSTANTIATE_TEST_SUITE_P(Programs, ManualPage,
                         ::testing::Values(Program{"kameya7", KAMEYA7_WINDOW, &English},
                                           Program{"kameya7", KAMEYA7_WINDOW, &Russian},
                                           Program{"kameya7-cli", KAMEYA7_CLI, &English},
                                           Program{"kameya7-cli", KAMEYA7_CLI, &Russian},
                                           Program{"kameya7-sim", KAMEYA7_SIM, &English}),
                         [](const ::testing::TestParamInfo<Program>& info) {
                           std::string name = std::string(info.param.name) + "_" + info.param.language->name;
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

}  // namespace
