// print: the settings record as PDF pages, read back with the poppler tools
// (pdftotext for its text, pdftoppm to render every page).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>

#include <sys/stat.h>

#include "CliRun.h"
#include "Fixtures.h"
#include "PlantedLink.h"

namespace {

// Standard output of a shell command, and whether it succeeded.
bool Capture(const std::string& command, std::string& out) {
  // Cleared first, so that a failed popen leaves an empty text and not that of an earlier command.
  out.clear();
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return false;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  // pclose gives the shell's wait status, which is 0 only for a normal exit with code 0. The text
  // read so far stays in out on failure too, for the caller's message.
  return pclose(pipe) == 0;
}

// The final "-" sends the text to standard output, where Capture picks it up. The path stands in
// single quotes for the shell, so it must not contain one itself. A failure is only recorded here,
// and the caller goes on with whatever text there is.
std::string PdfText(const std::string& pdf) {
  std::string text;
  EXPECT_TRUE(Capture("pdftotext -enc UTF-8 '" + pdf + "' -", text))
      << "pdftotext failed (scripts/deps installs poppler-utils)";
  return text;
}

TEST(PrintCommand, WritesTheRecordAsPdfPages) {
  TempDir dir;
  WriteBytes(dir.Path("crane.krn"), SettingsFixture());
  Bytes storage = StorageFixture({});
  // StorageFixture leaves this field zero. The number is put only into the storage image, so
  // finding it in a PDF shows that the storage file was read.
  PutText(storage, 1094, "РН-0417");  // the registration number
  WriteBytes(dir.Path("crane.nkp"), storage);

  const CliResult plain = RunCli({"print", dir.Path("crane.krn"), "--output", dir.Path("plain.pdf")});
  ASSERT_TRUE(plain.exited);
  ASSERT_EQ(plain.code, 0) << plain.err;
  EXPECT_EQ(plain.err, "");
  const std::string text = PdfText(dir.Path("plain.pdf"));
  for (const char* expected : {"Установки регистратора параметров КАМЕЯ-7", "Стрела 20 м", "Стрела 30 м",
                               "Вес крюковой подвески", "0.25 т", "ПОДЪ", "Режим 1: Стрела 20 м", "Дата печати: "}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
  // crane.nkp lies in the same folder, but without --storage nothing from it may get into the
  // record.
  EXPECT_EQ(text.find("РН-0417"), std::string::npos);
  EXPECT_EQ(text.find("Гистограмма загрузки"), std::string::npos);

  const CliResult full =
      RunCli({"print", dir.Path("crane.krn"), "--storage", dir.Path("crane.nkp"), "--output", dir.Path("full.pdf")});
  ASSERT_EQ(full.code, 0) << full.err;
  const std::string fullText = PdfText(dir.Path("full.pdf"));
  // The settings texts must still be there, now joined by the storage's own: registration number,
  // crane mark and load histogram.
  for (const char* expected : {"Стрела 30 м", "0.25 т", "РН-0417", "КБ-403", "Гистограмма загрузки", "130%"}) {
    EXPECT_NE(fullText.find(expected), std::string::npos) << expected << "\n" << fullText;
  }
  // The fonts travel with the file, and every page renders.
  std::string fonts;
  ASSERT_TRUE(Capture("pdffonts '" + dir.Path("full.pdf") + "'", fonts));
  EXPECT_NE(fonts.find("LiberationSans"), std::string::npos) << fonts;
  // Matches the end of a pdffonts row, for example "yes yes yes 12 0", and captures the three
  // flags; m[1] is the "emb" column. The heading and the dashes below it do not match and are
  // skipped.
  const std::regex columns(R"(\s(yes|no)\s+(yes|no)\s+(yes|no)\s+\d+\s+\d+\s*$)");  // emb sub uni object ID
  int fontLines = 0;
  for (std::size_t begin = 0, end; (end = fonts.find('\n', begin)) != std::string::npos; begin = end + 1) {
    std::smatch m;
    const std::string line = fonts.substr(begin, end - begin);
    if (!std::regex_search(line, m, columns)) continue;
    ++fontLines;
    EXPECT_EQ(m[1], "yes") << "not embedded: " << line;
  }
  // Without a matching row the loop above would check nothing and still pass.
  EXPECT_GT(fontLines, 0) << fonts;
  std::string rendered;
  // A low resolution is enough, since only the existence of the page images counts. Error output
  // is joined to the text, so that a failure shows the reason.
  ASSERT_TRUE(Capture("pdftoppm -r 30 -png '" + dir.Path("full.pdf") + "' '" + dir.Path("page") + "' 2>&1", rendered))
      << rendered;
  int pages = 0;
  // pdftoppm writes one PNG for each page beside the other files, hence the filter by extension;
  // an empty image does not count as rendered.
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path(""))) {
    if (entry.path().extension() == ".png" && std::filesystem::file_size(entry.path()) > 0) ++pages;
  }
  EXPECT_GE(pages, 3);
}

TEST(PrintCommand, RefusesWhatItCannotPrint) {
  TempDir dir;
  WriteBytes(dir.Path("crane.krn"), SettingsFixture());
  WriteBytes(dir.Path("short.nkp"), Bytes(100, 0));
  WriteBytes(dir.Path("crane.nkp"), StorageFixture({}));
  WriteBytes(dir.Path("old.pdf"), Bytes(10, 'x'));
  // The link has an innocent name but leads to the settings file, so comparing the path texts
  // alone would not notice that input and output are the same.
  std::filesystem::create_symlink(dir.Path("crane.krn"), dir.Path("link.pdf"));
  ASSERT_EQ(mkfifo(dir.Path("pipe.pdf").c_str(), 0600), 0);
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* err;
  };
  // The text in each case is only a part of stderr, enough to tell the reasons for refusal apart.
  std::vector<Case> cases = {
      {{"print", dir.Path("crane.krn")}, 2, "print needs --output FILE.pdf"},
      {{"print", dir.Path("none.krn"), "--output", dir.Path("x.pdf")}, 1, "no such file"},
      {{"print", dir.Path("crane.krn"), "--storage", dir.Path("short.nkp"), "--output", dir.Path("x.pdf")},
       1,
       "short.nkp"},
      {{"print", dir.Path("crane.krn"), "--output", dir.Path("no/such/folder/x.pdf")}, 1, "x.pdf"},
      // Never over what it prints, a link to it included, even with --yes.
      {{"print", dir.Path("crane.krn"), "--yes", "--output", dir.Path("crane.krn")}, 1, "is the settings file printed"},
      {{"print", dir.Path("crane.krn"), "--yes", "--output", dir.Path("link.pdf")}, 1, "is the settings file printed"},
      {{"print", dir.Path("crane.krn"), "--storage", dir.Path("crane.nkp"), "--yes", "--output", dir.Path("crane.nkp")},
       1,
       "is the storage file printed"},
      {{"print", dir.Path("crane.krn"), "--yes", "--output", dir.Path("pipe.pdf")}, 1, "is a named pipe, not a file"},
      {{"print", dir.Path("crane.krn"), "--yes", "--output", dir.Path("")}, 1, "is a directory, not a file"},
      // An existing file is replaced only when the question is answered,
      // and nobody can answer it without a terminal.
      {{"print", dir.Path("crane.krn"), "--output", dir.Path("old.pdf")},
       1,
       "Такой файл существует ! Заменить ? no (nobody to ask"},
  };
  // Another user's link in a shared folder (only root can arrange one).
  WriteBytes(dir.Path("victim"), Bytes(10, 'v'));
  // Where the link cannot be arranged, the case is left out and the others still run.
  if (const auto planted = PlantForeignLink(dir.Path(""), "planted.pdf", dir.Path("victim"))) {
    cases.push_back({{"print", dir.Path("crane.krn"), "--yes", "--output", *planted}, 1, "another user"});
  }
  for (const Case& c : cases) {
    // Opening a named pipe for writing blocks until somebody reads it, so a command that tried
    // would hang. The time limit turns that into a failure of its case.
    RunningCli cli(c.args);
    const CliResult r = cli.FinishWithin(60);
    ASSERT_FALSE(r.stopped) << c.err;
    EXPECT_EQ(r.code, c.code) << c.err << "\n" << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
  // Checked once after all the cases: none of the refused runs may have changed an input, the
  // existing PDF or the target of the planted link.
  EXPECT_EQ(ReadBytes(dir.Path("crane.krn")), SettingsFixture());
  EXPECT_EQ(ReadBytes(dir.Path("crane.nkp")), StorageFixture({}));
  EXPECT_EQ(ReadBytes(dir.Path("old.pdf")), Bytes(10, 'x'));
  EXPECT_EQ(ReadBytes(dir.Path("victim")), Bytes(10, 'v'));

  // The same existing file as in the refused case, now with the question answered by --yes: it
  // must be replaced by a real PDF.
  const CliResult yes = RunCli({"print", dir.Path("crane.krn"), "--yes", "--output", dir.Path("old.pdf")});
  EXPECT_EQ(yes.code, 0) << yes.err;
  EXPECT_NE(yes.err.find("Такой файл существует ! Заменить ? yes (--yes)"), std::string::npos) << yes.err;
  EXPECT_NE(PdfText(dir.Path("old.pdf")).find("Стрела 30 м"), std::string::npos);
}

}  // namespace
