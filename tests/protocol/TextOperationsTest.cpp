// Counted texts against the simulator: the reads and writes they make and
// what ends up in the text or in the recorder.
#include "LinkFixture.h"

namespace {

using TextOperationsTest = SimulatorTest;

// Builds the stored form of a text: one count byte, then the bytes themselves, so "ABC" becomes 3,
// 'A', 'B', 'C' and an empty text a single 0. The count is cut to a byte, so it is right only for
// texts of up to 255 bytes.
std::vector<uint8_t> Counted(const std::string& text) {
  std::vector<uint8_t> bytes(text.size() + 1);
  bytes[0] = static_cast<uint8_t>(text.size());
  std::copy(text.begin(), text.end(), bytes.begin() + 1);
  return bytes;
}

TEST_F(TextOperationsTest, ReadTextExchangesAndResults) {
  const std::string twenty = "ABCDEFGHIJKLMNOPQRST";
  const struct {
    std::vector<uint8_t> slot;
    uint8_t maxLength;
    std::string text;
    std::vector<int> readAddresses;
  } cases[] = {
      {Counted("ABC"), 31, "ABC", {512, 513}},
      {Counted("ABC"), 2, "", {512}},  // longer than the caller's slot
      {Counted(""), 31, "", {512}},
      {Counted("ABC"), 0, "", {}},
      {Counted(twenty), 31, twenty, {512, 513, 521, 529}},
      {Counted("\xC0\xC1\xFF"), 31, "\xC0\xC1\xFF", {512, 513}},  // raw Windows-1251 bytes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " max " + std::to_string(c.maxLength));
    // The 'z' background replaces what the previous case left, and shows up in the result if
    // ReadText takes bytes beyond the count.
    SetStorage(512, std::vector<uint8_t>(40, 'z'));
    SetStorage(512, c.slot);
    // Starts non-empty, so the cases that expect "" prove that the old contents are cleared.
    std::string text = "previous";
    ASSERT_TRUE(ReadText(msStorage, 512, text, c.maxLength));
    EXPECT_EQ(text, c.text);
    std::vector<std::pair<int, int>> expected;
    // The count is read alone at 512, then the text in steps of 8: twenty bytes need reads at 513,
    // 521 and 529. A maximum of 0 makes no exchange at all.
    for (int a : c.readAddresses) expected.emplace_back(7, a);
    EXPECT_EQ(TakeExchanges(), expected);
  }
}

TEST_F(TextOperationsTest, WriteTextCutsToTheMaximumAndTouchesNothingElse) {
  const struct {
    std::string text;
    uint8_t maxLength;
    std::vector<uint8_t> stored;
  } cases[] = {
      {"ABCDEFGH", 4, {4, 'A', 'B', 'C', 'D'}},
      {"AB", 31, {2, 'A', 'B'}},
      {"", 31, {0}},
      {"\xC0\xFF", 31, {2, 0xC0, 0xFF}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetStorage(600, std::vector<uint8_t>(16, 0xEE));
    ASSERT_TRUE(WriteText(msStorage, 600, c.text, c.maxLength));
    std::vector<uint8_t> expected = c.stored;
    // Whatever lies after the stored text must still be the 0xEE background.
    expected.resize(16, 0xEE);
    EXPECT_EQ(Storage(600, 16), expected);
    std::vector<std::pair<int, int>> exchanges;
    // One write per stored byte, count first: "AB" goes to 600, 601 and 602.
    for (size_t i = 0; i < c.stored.size(); ++i) exchanges.emplace_back(8, 600 + int(i));
    EXPECT_EQ(TakeExchanges(), exchanges);
  }
}

TEST_F(TextOperationsTest, TextRoundTripInSettings) {
  ASSERT_TRUE(WriteText(msSettings, 2000, "Кран", 31));  // UTF-8 bytes are just bytes here
  std::string text;
  ASSERT_TRUE(ReadText(msSettings, 2000, text, 31));
  EXPECT_EQ(text, "Кран");
}

}  // namespace
