// The search for the recorder: each of COM1..COM16 is opened in turn and
// probed with one eight-byte read of the working memory.
#include "FindRecorder.h"

#include "COM_PORT.h"
#include "Interaction.h"
#include "PortNames.h"
#include "Pribor_Fun.h"
#include "RecorderPort.h"

namespace {

constexpr int FirstPort = 1;
constexpr int LastPort = 16;
constexpr uint32_t FoundPauseMs = 3000;

// Not owned; set while a FindSearchScope lives, and read by SendCommand's progress report.
FindListener* currentListener = nullptr;
std::vector<SearchedPort> searchedPorts;

// Notes whether an attempt of the probe failed on an echo that differs from
// the frame sent while a valid reply followed it.
class EchoWatch final : public EchoMismatchListener {
 public:
  EchoWatch() { SetEchoMismatchListener(this); }
  ~EchoWatch() override { SetEchoMismatchListener(nullptr); }
  EchoWatch(const EchoWatch&) = delete;
  EchoWatch& operator=(const EchoWatch&) = delete;
  void EchoDiffered() override { seen = true; }
  bool seen = false;
};

// The probe: true when the recorder answered. When it did not and an echo
// differed, the log says so: the technician then looks at the adapter.
bool Probe(const std::string& com, FindListener& listener) {
  EchoWatch watch;
  if (SendCommand(0, 0, 0)) return true;
  listener.FindLog("   Прибор на " + com + " не обнаружен");
  if (watch.seen) {
    listener.FindLog("   " + std::string(EchoDiffersLogText));
    searchedPorts.back().echoDiffered = true;
  }
  return false;
}

bool ProbePort(int port, FindListener& listener) {
  const std::string com = "COM" + std::to_string(port);
  ComClose();
  listener.FindLog("Проверка наличия " + com);
  const PortOpenOutcome opened = OpenRecorderPort(port);
  searchedPorts.push_back({port, PortDevicePath(port), opened});
  if (!opened) {
    listener.FindLog(" " + com + " недоступен");
    return false;
  }
  listener.FindLog(" " + com + " открыт");
  LinkOpen = true;
  listener.FindLog("  Поиск прибора на " + com);
  if (Probe(com, listener)) return true;
  LinkOpen = false;
  return false;
}

// The port that answered, or 0.
int SearchPorts(FindListener& listener) {
  listener.ShowFindWindow();
  // Ends on every return from this function, so the search is already over when FindRecorder
  // reports success.
  FindSearchScope scope(listener);
  searchedPorts.clear();
  for (int port = FirstPort; port <= LastPort; ++port) {
    if (ProbePort(port, listener)) return port;
  }
  return 0;
}

}  // namespace

FindListener* CurrentFindListener() { return currentListener; }

const std::vector<SearchedPort>& LastSearchPorts() { return searchedPorts; }

std::vector<SearchedPort> PortsRefusedByPermission() {
  std::vector<SearchedPort> refused;
  for (const SearchedPort& port : searchedPorts) {
    if (port.opened.status == PortOpenStatus::NoPermission) refused.push_back(port);
  }
  return refused;
}

// The listener must outlive the scope. Scopes do not nest: leaving an inner one clears the
// listener instead of restoring the outer one.
FindSearchScope::FindSearchScope(FindListener& listener) {
  currentListener = &listener;
  SearchActive = true;
}

FindSearchScope::~FindSearchScope() {
  SearchActive = false;
  currentListener = nullptr;
}

bool FindRecorder(FindListener& listener) {
  const int port = SearchPorts(listener);
  if (port == 0) return false;
  // Called directly, since SendCommand reports 6 down to 1 and returns without reporting 0.
  listener.FindProgress(0);
  listener.FindLog("   ПРИБОР ПОДКЛЮЧЕН К COM" + std::to_string(port));
  // Lets pending window events run before the three-second pause.
  UI().ProcessEvents();
  ComDelay(FoundPauseMs);
  return true;
}
