/*
 * Keeps one process-wide pointer for user interaction and one for progress display, each starting
 * at a built-in object that needs no window. Installing null puts that object back, so both
 * accessors can return a reference without a check. Installed objects are not owned and must stay
 * alive until replaced.
 */
#include "Interaction.h"
#include "Progress.h"

#include <ctime>
#include <iostream>

#include "LocalTime.h"

namespace {

class ConsoleInteraction final : public Interaction {
 public:
  void ShowMessage(const std::string& text) override { std::cerr << text << '\n'; }
  // Nobody is there to answer: every question is refused.
  Answer AskYesNo(const std::string&) override { return Answer::No; }
  Answer AskYesNoCancel(const std::string&) override { return Answer::Cancel; }
  std::optional<std::string> OpenFileDialog(const FileDialogDescription&) override { return std::nullopt; }
  std::optional<std::string> SaveFileDialog(const FileDialogDescription&) override { return std::nullopt; }
  void Beep() override {}
  LocalDateTime Now() override { return SystemLocalNow(); }
  void ProcessEvents() override {}
};

class SilentProgress final : public ProgressSink {
 public:
  void SetCaption(const std::string&) override {}
  void Show() override {}
  void SetPosition(int) override {}
  void Close() override {}
};

ConsoleInteraction consoleInteraction;
Interaction* installedInteraction = &consoleInteraction;
SilentProgress silentProgress;
ProgressSink* installedProgress = &silentProgress;

}  // namespace

Interaction& UI() { return *installedInteraction; }
void SetInteraction(Interaction* ui) { installedInteraction = ui ? ui : &consoleInteraction; }

ProgressSink& Progress() { return *installedProgress; }
void SetProgress(ProgressSink* sink) { installedProgress = sink ? sink : &silentProgress; }

LocalDateTime SystemLocalNow() {
  const std::tm tm = LocalTime(std::time(nullptr));
  LocalDateTime now;
  // std::tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  now.year = tm.tm_year + 1900;
  now.month = tm.tm_mon + 1;
  now.day = tm.tm_mday;
  now.hour = tm.tm_hour;
  now.minute = tm.tm_min;
  now.second = tm.tm_sec;
  // tm_wday runs from 0 for Sunday to 6 for Saturday, so only Sunday changes, to 7.
  now.dayOfWeek = tm.tm_wday == 0 ? 7 : tm.tm_wday;
  return now;
}
