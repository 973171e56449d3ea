#include <gtest/gtest.h>

#include <optional>

#include "FormatValue.h"
#include "ParseText.h"

namespace {

struct Case {
  const char* text;
  std::optional<Extended> expected;
};

const Case kCases[] = {
    {"12.5", 12.5L},
    {" 12.50", 12.5L},
    {"+7", 7},
    {".5", 0.5L},
    {"5.", 5},
    // Signs and letters after the first character are skipped.
    {"1e-3", 1000},
    {"1E3", 1000},
    {"x-3y", -3},
    {"°45", 45},
    {"1,5", 15},
    // A blank ends the number, so unit texts after a blank are ignored.
    {" 20.00 V", 20},
    {" 2.50 м/с", 2.5L},
    {"12 34", 12},
    {"-1.50°", -1.5L},
    {" 0.00 V", 0},
    // A blank right after the sign leaves a lone sign.
    {"- 1.50°", std::nullopt},
    {"-   0.50 V", std::nullopt},
    {"-", std::nullopt},
    {"+", std::nullopt},
    // A lone point reads as 0.
    {".", 0},
    {"-.", 0},
    {" . V", 0},
    // Malformed numbers.
    {"", std::nullopt},
    {"abc", std::nullopt},
    {"1.2.3", std::nullopt},
    {"1e", std::nullopt},
    {"1e5e3", std::nullopt},
    {"1e99999", std::nullopt},
};

TEST(ParseText, ReadsTypedTextByTheScanRule) {
  for (const Case& c : kCases) {
    const std::optional<Extended> got = ParseText(c.text);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << "text \"" << c.text << "\"";
    if (got) {
      EXPECT_EQ(*got, *c.expected) << "text \"" << c.text << "\"";
    }
  }
}

// What an edit shows reads back as the shown number, except for a negative
// number under a pattern with a blank before its digits: the blank after the
// minus sign ends the scan.
TEST(ParseText, ReadsBackWhatTheEditsShow) {
  const char* plain[] = {"#####0.00 V", "#####0.00 m", "#####0.00 T",   "#####0.000", "##0.0°",
                         "#####0.0°",   "#0.0 м/с",    "#####0.00 м/с", "#0 м/с",     "#####0.00 м",
                         "#####0 %",    "#0",          "#.00",          "#####0.00 "};
  const char* blankFirst[] = {" #0.00°", " #0.00", "  #0.00 T", "   ##0.00 V"};
  const Extended numbers[] = {0, 0.125L, 1.5L, 12.25L, 999.5L, -3.75L};
  auto readsBack = [](const char* pattern, Extended x) {
    const std::string shown = " " + FormatValue(pattern, x);
    const std::optional<Extended> back = ParseText(shown);
    return back && " " + FormatValue(pattern, *back) == shown;
  };
  for (Extended x : numbers) {
    for (const char* pattern : plain) EXPECT_TRUE(readsBack(pattern, x)) << pattern << " " << x;
    for (const char* pattern : blankFirst) EXPECT_EQ(readsBack(pattern, x), x >= 0) << pattern << " " << x;
  }
}

}  // namespace
