// report's duty section and its JSON, print's duty page, and --design, on a
// storage file whose histogram holds k + 1 cycles in class k (total 1234).
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

#include "CliRun.h"
#include "Fixtures.h"
#include "RecorderMemory.h"

namespace {

// By hand: C_T = 1 + 2 + ... + 13 = 91; N = sum j (j / 10)^3 = (1^4 + ... +
// 13^4) / 1000 = 89.271; K_p = 89.271 / 91 = 0.981: Q4; 1234 cycles: U0; A2.
// Against U0Q3: N_d = 16,000 x 0.5 = 8000, share 1.1158875 %, left
// (8000 - 89.271) / 0.981 = 8063.94...; the design group A1 is below A2.
// Overloads: 11 + 12 + 13 = 36 cycles; one logged record of 101.25 %.
Bytes DutyStorage() {
  return StorageFixture({{0, 0x05, FixtureStamp, 12.5, 3.25, 87.5, 270}, {9, 0x40, FixtureStamp, 30, 0.5, 101.25, 45}});
}

const std::map<std::string, std::string> English = {{"LC_ALL", "C"}, {"LANG", "C"}};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::string shrunk;
    for (char c : line) {
      if (c != ' ' || (!shrunk.empty() && shrunk.back() != ' ')) shrunk += c;
    }
    while (!shrunk.empty() && shrunk.back() == ' ') shrunk.pop_back();
    lines.push_back(shrunk);
  }
  return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(DutyReport, ClassifiesTheHistogramAgainstTheDesignClasses) {
  TempDir dir;
  WriteBytes(dir.Path("s.nkp"), DutyStorage());
  const CliResult r = RunCli({"report", "--design", "U0Q3", dir.Path("s.nkp")}, English);
  ASSERT_EQ(r.code, 0) << r.err;
  const auto lines = Lines(r.out);
  for (const char* expected :
       {"Cycles in the histogram, C_T 91", "Total number of cycles, for the class of utilization 1234",
        "Load spectrum factor K_p 0.9810", "Equivalent full-load cycles N 89.3", "Load spectrum class Q4",
        "Class of utilization U0", "Group of the crane as a whole A2 (!)", "фактическая группа выше паспортной (!)",
        "Design classes (passport) U0Q3, A1", "Design equivalent cycles N_d 8000.0", "Share used, N / N_d 1.12 %",
        "Cycles left at the recorded spectrum 8063", "Cycles in the 110-130 % classes 36",
        "Log records with a load of 100 % or more 1"}) {
    EXPECT_TRUE(Has(lines, expected)) << expected << "\n" << r.out;
  }
  EXPECT_NE(r.out.find("101.3 % on "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(", reach 30.00 m, weight 0.50 t (log slot 9)"), std::string::npos) << r.out;

  // Without design classes the group stands alone; an empty histogram is
  // not classified.
  const CliResult plain = RunCli({"report", dir.Path("s.nkp")}, English);
  EXPECT_TRUE(Has(Lines(plain.out), "Group of the crane as a whole A2")) << plain.out;
  EXPECT_EQ(plain.out.find("Design classes"), std::string::npos);
  Bytes empty = DutyStorage();
  for (int k = 0; k < 13; ++k) PutLong(empty, StorageHistogramCountAddr(StorageStatisticsGroup0Addr, k), 0);
  WriteBytes(dir.Path("e.nkp"), empty);
  const CliResult none = RunCli({"report", "--design", "U4Q3", dir.Path("e.nkp")}, English);
  const auto noneLines = Lines(none.out);
  EXPECT_TRUE(Has(noneLines, "Cycles циклов нет")) << none.out;
  EXPECT_EQ(none.out.find("Load spectrum class"), std::string::npos) << none.out;
  EXPECT_TRUE(Has(noneLines, "Log records with a load of 100 % or more 1")) << none.out;
}

TEST(DutyReport, WritesTheWholeReportAsJson) {
  TempDir dir;
  Bytes storage = DutyStorage();
  PutText(storage, 544, std::string("\x1b[2J\x7f", 5));  // control bytes in a text
  WriteBytes(dir.Path("s.nkp"), storage);
  const CliResult r = RunCli({"report", "--json", "--design", "u0 q3", dir.Path("s.nkp")}, English);
  ASSERT_EQ(r.code, 0) << r.err;
  for (unsigned char c : r.out) ASSERT_TRUE((c >= 0x20 && c != 0x7F) || c == '\n') << "byte " << int(c);
  QJsonParseError error{};
  const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << r.out;
  const QJsonObject root = json.object();

  const QJsonObject duty = root["duty"].toObject();
  EXPECT_EQ(duty["histogramCycles"].toInt(), 91);
  EXPECT_EQ(duty["totalCycles"].toInt(), 1234);
  EXPECT_NEAR(duty["spectrumFactor"].toDouble(), 0.981, 1e-12);
  EXPECT_NEAR(duty["equivalentCycles"].toDouble(), 89.271, 1e-9);
  EXPECT_EQ(duty["spectrumClass"].toString(), "Q4");
  EXPECT_EQ(duty["utilizationClass"].toString(), "U0");
  EXPECT_EQ(duty["group"].toString(), "A2");
  const QJsonObject design = duty["design"].toObject();
  EXPECT_EQ(design["classes"].toString(), "U0Q3");
  EXPECT_EQ(design["group"].toString(), "A1");
  EXPECT_TRUE(design["recordedGroupAbove"].toBool());
  EXPECT_NEAR(design["sharePercent"].toDouble(), 1.1158875, 1e-9);
  EXPECT_NEAR(design["cyclesLeft"].toDouble(), 7910.729 / 0.981, 1e-6);
  const QJsonObject overloads = duty["overloads"].toObject();
  EXPECT_EQ(overloads["cyclesAbove100Percent"].toInt(), 36);
  EXPECT_EQ(overloads["logRecords"].toInt(), 1);
  const QJsonObject highest = overloads["highest"].toObject();
  EXPECT_EQ(highest["slot"].toInt(), 9);
  EXPECT_EQ(highest["load"].toDouble(), 101.25);
  EXPECT_EQ(highest["date"].toObject()["dateTime"].toString(), "2026-12-21T10:57:30");

  const QJsonObject statistics = root["statistics"].toObject();
  EXPECT_EQ(statistics["totalCycles"].toInt(), 1234);
  EXPECT_EQ(statistics["characteristicNumber"].toDouble(), 10.0);
  const QJsonArray histogram = statistics["histogram"].toArray();
  ASSERT_EQ(histogram.size(), 13);
  EXPECT_EQ(histogram[12].toObject()["class"].toString(), "130%");
  EXPECT_EQ(histogram[12].toObject()["cycles"].toInt(), 13);
  const QJsonArray log = root["log"].toArray();
  ASSERT_EQ(log.size(), 2);
  EXPECT_EQ(log[0].toObject()["commands"].toString(), "1_3____");
  EXPECT_EQ(log[1].toObject()["reach"].toDouble(), 30.0);
  EXPECT_FALSE(log[0].toObject().contains("azimuth"));
  const QJsonArray fields = root["serviceInformation"].toObject()["fields"].toArray();
  EXPECT_EQ(fields[0].toObject()["text"].toString(), QString::fromUtf8("КБ-403"));
  EXPECT_EQ(fields[1].toObject()["text"].toString(), QString::fromUtf8("\x1b[2J\x7f"));
  EXPECT_TRUE(root["damage"].toArray().isEmpty());
}

TEST(DutyReport, RefusesABadDesignAndMixedOutputs) {
  const struct {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"report", "--design", "U4Q5", "x.nkp"}, "--design takes the class of utilization U0..U9"},
      {{"report", "--design", "A5", "x.nkp"}, "--design takes"},
      {{"print", "x.krn", "--output", "x.pdf", "--design", "U10Q1"}, "--design takes"},
      {{"report", "--csv", "--json", "x.nkp"}, "choose --csv or --json"},
  };
  for (const auto& c : cases) {
    const CliResult r = RunCli(c.args, English);
    EXPECT_EQ(r.code, 2) << c.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
}

std::string Capture(const std::string& command) {
  std::string out;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << command;
  return out;
}

// The pixels of one PDF page (1-based) that are clearly red, rendered by
// pdftoppm (a PPM on standard output).
int RedPixels(const std::string& pdf, int page) {
  const std::string n = std::to_string(page);
  const std::string ppm = Capture("pdftoppm -r 100 -f " + n + " -l " + n + " '" + pdf + "'");
  std::istringstream in(ppm);
  std::string magic;
  int width = 0, height = 0, depth = 0;
  in >> magic >> width >> height >> depth;
  in.get();
  int red = 0;
  for (int i = 0; i < width * height; ++i) {
    const int r = in.get(), g = in.get(), b = in.get();
    if (r > 180 && g < 90 && b < 90) ++red;
  }
  EXPECT_EQ(magic, "P6");
  return red;
}

// The printed record's duty page: on a page of its own after the histogram,
// the group above the design's in red.
TEST(DutyReport, PrintsTheDutyPage) {
  TempDir dir;
  WriteBytes(dir.Path("crane.krn"), SettingsFixture());
  WriteBytes(dir.Path("crane.nkp"), DutyStorage());
  for (const bool design : {true, false}) {
    SCOPED_TRACE(design ? "against U0Q3" : "without design classes");
    const std::string pdf = dir.Path(design ? "design.pdf" : "plain.pdf");
    std::vector<std::string> args = {"print", dir.Path("crane.krn"), "--storage", dir.Path("crane.nkp"), "--output",
                                     pdf};
    if (design) args.insert(args.end(), {"--design", "U0Q3"});
    const CliResult r = RunCli(args);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string text = Capture("pdftotext -enc UTF-8 '" + pdf + "' -");
    const std::size_t at = text.find("\f6. Режим работы крана");
    ASSERT_NE(at, std::string::npos) << text;
    const std::string duty = text.substr(at);
    for (const char* expected : {"P_k = (k + 1) / 10", "0.9810", "Q4", "U0", "36", "101.3 %", "21.12.2026 10:57:30"}) {
      EXPECT_NE(duty.find(expected), std::string::npos) << expected << "\n" << duty;
    }
    const int page = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at) + 1, '\f')) + 1;
    if (design) {
      for (const char* expected : {"A2 — фактическая группа выше паспортной", "U0Q3, A1", "8000.0", "1.12 %", "8063"}) {
        EXPECT_NE(duty.find(expected), std::string::npos) << expected << "\n" << duty;
      }
      EXPECT_GT(RedPixels(pdf, page), 20);
    } else {
      EXPECT_EQ(duty.find("фактическая группа"), std::string::npos) << duty;
      EXPECT_EQ(RedPixels(pdf, page), 0);
    }
  }
}

}  // namespace
