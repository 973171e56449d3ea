// The numbers show and trace print do not follow the C locale the program
// runs under: with a Russian locale installed (its decimal separator is a
// comma) the output is the same bytes as without it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "CliRun.h"
#include "Fixtures.h"

namespace {

// ru_RU.UTF-8 generated into `folder` (the test's own, reached through
// LOCPATH); false where localedef or the locale's sources are missing, or
// the locale made gives no comma.
bool MakeRussianLocale(const std::string& folder) {
  const std::string make = "localedef -i ru_RU -f UTF-8 '" + folder + "/ru_RU.UTF-8' >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) return false;
  const std::string ask = "LOCPATH='" + folder + "' LC_ALL=ru_RU.UTF-8 locale decimal_point 2>/dev/null";
  FILE* pipe = popen(ask.c_str(), "r");
  if (!pipe) return false;
  char point[8] = {};
  const bool read = std::fgets(point, sizeof point, pipe) != nullptr;
  pclose(pipe);
  return read && std::string(point) == ",\n";
}

TEST(LocaleNumbers, ShowAndTraceAreTheSameUnderAnInstalledRussianLocale) {
  TempDir dir;
  const std::string locales = dir.Path("locales");
  ASSERT_EQ(std::system(("mkdir '" + locales + "'").c_str()), 0);
  if (!MakeRussianLocale(locales)) {
    GTEST_SKIP() << "ru_RU.UTF-8 cannot be generated here (localedef or /usr/share/i18n/locales missing)";
  }
  WriteBytes(dir.Path("s.krn"), SettingsFixture());
  const std::string trace =
      "2026-12-21T10:00:00.000 send  00 00 00 00 00 00 00 00 00 AA AA\n"
      "2026-12-21T10:00:01.250 no echo\n"
      "2026-12-21T10:00:01.260 send  00 00 00 00 00 00 00 00 00 AA AA\n"
      "2026-12-21T10:00:01.260 echo  00 00 00 00 00 00 00 00 00 AA AA\n"
      "2026-12-21T10:00:01.265 reply 00 03 01 00 00 00 00 00 00 55 59\n";
  WriteBytes(dir.Path("t.txt"), Bytes(trace.begin(), trace.end()));

  struct Case {
    std::vector<std::string> args;
    std::string number;  // a number the output holds, with its point
  };
  const std::vector<Case> cases = {{{"show", dir.Path("s.krn")}, " 0.25"}, {{"trace", dir.Path("t.txt")}, "1.250 s"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const CliResult plain = RunCli(c.args, {{"LANG", "C"}});
    ASSERT_EQ(plain.code, 0) << plain.err;
    EXPECT_NE(plain.out.find(c.number), std::string::npos) << plain.out;
    const CliResult numbers = RunCli(c.args, {{"LANG", "C"}, {"LC_NUMERIC", "ru_RU.UTF-8"}, {"LOCPATH", locales}});
    EXPECT_EQ(numbers.out, plain.out);
    // Russian words either way; the numbers as they are without the locale.
    const CliResult russian = RunCli(c.args, {{"LANG", "ru_RU.UTF-8"}, {"LOCPATH", dir.Path("none")}});
    const CliResult installed = RunCli(c.args, {{"LANG", "ru_RU.UTF-8"}, {"LOCPATH", locales}});
    EXPECT_EQ(installed.out, russian.out);
  }
}

}  // namespace
