#pragma once
// The search for the recorder on COM1..COM16, reported line by line to a
// listener (the search window; tests record it).
#include <string>
#include <vector>

#include "RecorderPort.h"

class FindListener {
 public:
  virtual ~FindListener() = default;
  // The search begins: show the window, clear its log, bar at 0.
  virtual void ShowFindWindow() {}
  virtual void FindLog(const std::string& line) = 0;  // UTF-8
  // Attempts left before each attempt of an exchange (6 .. 1) while the
  // search runs, and 0 once the recorder has answered; the window shows
  // (6 - position) * 20 percent.
  virtual void FindProgress(int position) = 0;
};

// What the program says when no port has the recorder.
inline constexpr const char* NoRecorderMessage =
    "Не удается установить связь с регистратором ! Проверьте правильность соединений !";

// The search log's line, after "Прибор на COMn не обнаружен", for a port
// whose probe failed on an echo that differs from the frame sent while a
// valid reply followed it.
inline constexpr const char* EchoDiffersLogText = "эхо не совпадает с посланным кадром";

// Opens each port in turn (RecorderBaud, DTR on, RTS off) and probes it with
// one exchange. True when a recorder answered: that port stays open and
// LinkOpen stays true. SearchActive is true while it runs.
bool FindRecorder(FindListener& listener);

// What the last search learned of one port it tried.
struct SearchedPort {
  int number = 0;             // n of COMn
  std::string devicePath;     // the device behind it ("" when there is no such port)
  PortOpenOutcome opened;     // how its open ended
  bool echoDiffered = false;  // its probe failed on an echo that differs from the frame sent
};

// Every port the last search tried, in order; emptied when a search begins.
const std::vector<SearchedPort>& LastSearchPorts();
// The ports of the last search that are there but would not open for lack
// of permission: the likely reason when no recorder was found.
std::vector<SearchedPort> PortsRefusedByPermission();

// The listener of the search in progress, or nullptr outside a search.
FindListener* CurrentFindListener();

// Marks a search in progress for its lifetime: installs the listener as
// CurrentFindListener and sets SearchActive; both are cleared on leaving.
class FindSearchScope {
 public:
  explicit FindSearchScope(FindListener& listener);
  ~FindSearchScope();
  FindSearchScope(const FindSearchScope&) = delete;
  FindSearchScope& operator=(const FindSearchScope&) = delete;
};
