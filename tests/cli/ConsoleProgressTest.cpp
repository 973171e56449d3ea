// The progress bar on the terminal: drawn as the transfer moves, within the
// terminal's width, and at its end (the transfers set 0, then close)
// cleared without an empty bar drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <sstream>

#include "ConsoleProgress.h"
#include "TextWidth.h"

namespace {

// Standard error is no terminal here: the bar is drawn for the usual 80
// columns.
TEST(ConsoleProgress, ClearsTheBarAtTheEndWithoutDrawingItEmpty) {
  std::ostringstream drawn;
  std::streambuf* const stderrBuffer = std::cerr.rdbuf(drawn.rdbuf());
  {
    ConsoleProgress progress(true);
    progress.SetCaption("x");
    progress.Show();
    progress.SetPosition(50);
    progress.SetPosition(100);
    const std::size_t full = drawn.str().size();
    progress.SetPosition(0);
    progress.Close();
    const std::string end = drawn.str().substr(full);
    const std::string blank = "\r" + std::string(ConsoleProgress::Line("x", 100, 80).size(), ' ') + "\r";
    EXPECT_EQ(end, blank);
  }
  std::cerr.rdbuf(stderrBuffer);
  EXPECT_NE(drawn.str().find(ConsoleProgress::Line("x", 50, 80)), std::string::npos);
}

TEST(ConsoleProgressLine, FitsTheTerminal) {
  const std::string caption = "Чтение установок из регистратора, подождите";  // 43 characters
  for (int columns : {200, 80, 60, 40, 20, 1}) {
    for (int percent : {0, 37, 100}) {
      const std::string line = ConsoleProgress::Line(caption, percent, columns);
      SCOPED_TRACE(line);
      EXPECT_LT(DisplayWidth(line), static_cast<std::size_t>(std::max(columns, 19))) << columns << " columns";
      EXPECT_EQ(line.substr(line.size() - 4), (percent == 0    ? "  0"
                                               : percent == 37 ? " 37"
                                                               : "100") +
                                                  std::string("%"));
    }
  }
  // Room enough: the caption whole and the bar at its full 40.
  EXPECT_EQ(ConsoleProgress::Line(caption, 50, 200),
            caption + " [" + std::string(20, '#') + std::string(20, ' ') + "]  50%");
  // On 80 columns the bar gives way first; the caption stays whole.
  EXPECT_EQ(ConsoleProgress::Line(caption, 100, 80), caption + " [" + std::string(28, '#') + "] 100%");
  // Narrower still, the caption is cut after the bar's shortest 10.
  EXPECT_EQ(ConsoleProgress::Line(caption, 0, 40),
            "Чтение установок из р" + std::string(" [") + std::string(10, ' ') + "]   0%");
}

}  // namespace
