#pragma once
// The seam between the core and the user: every message box, question, file
// dialog, beep, the local clock and the pumping of pending window events go
// through one object. The window program installs a Qt implementation; tests
// install a scripted one that answers from a queue and records every text.
// Texts are UTF-8.
#include <optional>
#include <string>

enum class Answer { Yes, No, Cancel };

// A file dialog as the caller sets it up.
struct FileDialogDescription {
  std::string filter;            // e.g. "Файлы параметров крана|*.krn"
  std::string initialFolder;     // folder the dialog starts in
  std::string defaultExtension;  // e.g. "*.nkp"; empty for none
  bool hideReadOnly = false;
};

// The computer's local date and time, split as the recorder clock wants it.
struct LocalDateTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  int dayOfWeek = 1;  // 1 = Monday ... 7 = Sunday
};

class Interaction {
 public:
  virtual ~Interaction() = default;
  virtual void ShowMessage(const std::string& text) = 0;
  virtual void ShowError(const std::string& text) { ShowMessage(text); }
  virtual Answer AskYesNo(const std::string& text) = 0;
  virtual Answer AskYesNoCancel(const std::string& text) = 0;
  // The chosen file's path, or nothing when the user cancelled.
  virtual std::optional<std::string> OpenFileDialog(const FileDialogDescription& dialogSetup) = 0;
  virtual std::optional<std::string> SaveFileDialog(const FileDialogDescription& dialogSetup) = 0;
  virtual void Beep() = 0;
  virtual LocalDateTime Now() = 0;
  // Lets pending window events (timers, repaints) run once.
  virtual void ProcessEvents() = 0;
};

// The installed interaction; a console default (messages to stderr, every
// question refused, every file dialog cancelled, the system clock) until a
// program or test installs its own.
Interaction& UI();
// Installs `ui` (not owned); nullptr puts the console default back.
void SetInteraction(Interaction* ui);

// The system clock split into LocalDateTime, for implementations to share.
LocalDateTime SystemLocalNow();
