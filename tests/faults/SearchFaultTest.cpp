// The recorder search (COM1 is the recorder, COM2..COM16 are missing)
// against every line fault, met by the probe of COM1.
#include "COM_PORT.h"
#include "FaultLine.h"
#include "FindRecorder.h"
#include "Pribor_Fun.h"

namespace {

const std::string kFoundLine = "   ПРИБОР ПОДКЛЮЧЕН К COM1";
const std::string kNotFoundLine = "   Прибор на COM1 не обнаружен";

// Records the search window's log and bar; at the probe's first attempt it
// runs `atFirstAttempt` once.
class SearchWindow : public FindListener {
 public:
  std::function<void()> atFirstAttempt;
  std::vector<std::string> lines;
  std::vector<int> progress;

  void FindLog(const std::string& line) override { lines.push_back(line); }
  void FindProgress(int position) override {
    progress.push_back(position);
    if (atFirstAttempt) std::exchange(atFirstAttempt, nullptr)();
  }
};

// The log of a search that found nothing on COM1 and no port after it.
std::vector<std::string> NotFoundLog() {
  std::vector<std::string> log = {"Проверка наличия COM1", " COM1 открыт", "  Поиск прибора на COM1", kNotFoundLine};
  for (int port = 2; port <= 16; ++port) {
    const std::string com = "COM" + std::to_string(port);
    log.push_back("Проверка наличия " + com);
    log.push_back(" " + com + " недоступен");
  }
  return log;
}

class SearchFaults : public FaultCell {
 protected:
  void SetUp() override {
    FaultCell::SetUp();
    LinkOpen = false;  // as at start: nothing found yet
  }
  bool Search(SearchWindow& search) {
    const bool found = FindRecorder(search);
    EXPECT_FALSE(SearchActive);
    EXPECT_EQ(CurrentFindListener(), nullptr);
    return found;
  }
};

TEST_P(SearchFaults, FindsTheRecorderOrLogsItAsNotFound) {
  SearchWindow search;
  search.atFirstAttempt = [&] { BeginNow({msRam, 0}); };
  bool found = false;
  const double seconds = SecondsOf([&] { found = Search(search); });

  EXPECT_EQ(found, !Fails(Fault()));
  EXPECT_EQ(LinkOpen, found);
  if (found) {
    EXPECT_EQ(search.lines.back(), kFoundLine);
    EXPECT_EQ(search.progress.back(), 0);
    EXPECT_TRUE(ComIsOpen());
  } else {
    EXPECT_EQ(search.lines, NotFoundLog());
    // Six attempts, unless the reopen after the first one found no port.
    const std::vector<int> attempts = PortLost() ? std::vector<int>{6} : std::vector<int>{6, 5, 4, 3, 2, 1};
    EXPECT_EQ(search.progress, attempts);
  }
  EXPECT_EQ(ui.messages, std::vector<std::string>{});
  EXPECT_LT(seconds, kFailingExchangeBoundSeconds + 5);  // with the 3 s pause after a find

  // A search on a good line finds the recorder again, even after it was
  // unplugged: the search opens the port afresh.
  Heal();
  SearchWindow again;
  EXPECT_TRUE(Search(again));
  EXPECT_TRUE(LinkOpen);
  EXPECT_EQ(again.progress, (std::vector<int>{6, 0}));
}

INSTANTIATE_TEST_SUITE_P(Line, SearchFaults, testing::ValuesIn(LineFaultTable()), LineFaultName);

}  // namespace
