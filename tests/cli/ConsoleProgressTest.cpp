// The progress bar on the terminal: drawn as the transfer moves, and at its
// end (the transfers set 0, then close) cleared without an empty bar drawn.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "ConsoleProgress.h"

namespace {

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
    const std::string blank = "\r" + std::string(ConsoleProgress::Line("x", 100).size(), ' ') + "\r";
    EXPECT_EQ(end, blank);
  }
  std::cerr.rdbuf(stderrBuffer);
  EXPECT_NE(drawn.str().find(ConsoleProgress::Line("x", 50)), std::string::npos);
}

}  // namespace
