// What kameya7-cli hands the console: whole lines, never half a UTF-8
// character.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ConsoleOutput.h"

namespace {

struct Writes {
  const char* name;
  std::vector<std::string> pieces;  // "<flush>" flushes the stream
  std::vector<std::string> handed;
};

class LineWriterTest : public testing::TestWithParam<Writes> {};

TEST_P(LineWriterTest, HandsWholeLinesAndWholeCharacters) {
  std::vector<std::string> handed;
  {
    LineWriter writer([&](const std::string& text) { handed.push_back(text); });
    std::ostream stream(&writer);
    for (const std::string& piece : GetParam().pieces) {
      if (piece == "<flush>") stream.flush();
      else
        for (char c : piece) stream.put(c);  // a byte at a time, as a terminal stream may write
    }
  }
  EXPECT_EQ(handed, GetParam().handed);
}

const std::string Ya = "\xD1\x8F";        // я, two bytes
const std::string Euro = "\xE2\x82\xAC";  // €, three bytes
const std::string Crane = "Кран ТБ-1: ЖДИТЕ !";

INSTANTIATE_TEST_SUITE_P(
    Cases, LineWriterTest,
    testing::Values(
        Writes{"OneLine", {Crane + "\n"}, {Crane + "\n"}}, Writes{"LinesAsTheyEnd", {"а\nб\nв"}, {"а\n", "б\n", "в"}},
        Writes{"FlushMidLine", {"Ждите", "<flush>", " !\n"}, {"Ждите", " !\n"}},
        Writes{"FlushInsideTwoBytes", {Ya.substr(0, 1), "<flush>", Ya.substr(1), "<flush>"}, {Ya}},
        Writes{"FlushInsideThreeBytes", {Euro.substr(0, 2), "<flush>", Euro.substr(2) + "\n"}, {Euro + "\n"}},
        Writes{"ProgressRedrawn",
               {"\rЧтение 10%", "<flush>", "\rЧтение 20%", "<flush>"},
               {"\rЧтение 10%", "\rЧтение 20%"}},
        Writes{"NotUtf8KeptAsIs", {"\xFF\xFE", "<flush>"}, {"\xFF\xFE"}}, Writes{"NothingWritten", {"<flush>"}, {}}),
    [](const testing::TestParamInfo<Writes>& info) { return info.param.name; });

}  // namespace
