#pragma once
// The interaction seam for tests: questions and file dialogs are answered
// from queues the test fills beforehand, and every text shown is recorded.
// An unexpected question (empty queue) is recorded and answered with the
// fallback answer, so a test sees it instead of hanging.
#include "Interaction.h"
#include "Progress.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class ScriptedInteraction : public Interaction {
 public:
  ScriptedInteraction();   // installs itself
  ~ScriptedInteraction() override;  // puts the default back

  // What the test scripts.
  std::deque<Answer> answers;                         // for AskYesNo / AskYesNoCancel
  Answer fallbackAnswer = Answer::Yes;
  std::deque<std::optional<std::string>> openFiles;   // nullopt = cancel
  std::deque<std::optional<std::string>> saveFiles;
  LocalDateTime now;                                  // what Now() returns
  bool useSystemClock = false;
  std::function<void()> onProcessEvents;              // run at every ProcessEvents

  // What the code did.
  std::vector<std::string> messages;                  // ShowMessage and ShowError texts
  std::vector<std::string> questions;                 // every question asked
  std::vector<FileDialogSpec> dialogs;                // every file dialog opened
  int beeps = 0;
  int unexpectedQuestions = 0;
  long processEventsCalls = 0;

  void ShowMessage(const std::string& text) override;
  Answer AskYesNo(const std::string& text) override;
  Answer AskYesNoCancel(const std::string& text) override;
  std::optional<std::string> OpenFileDialog(const FileDialogSpec& dialogSetup) override;
  std::optional<std::string> SaveFileDialog(const FileDialogSpec& dialogSetup) override;
  void Beep() override;
  LocalDateTime Now() override;
  void ProcessEvents() override;

 private:
  Answer NextAnswer(const std::string& text);
};

// Records the progress protocol: every caption, position and show/close.
class RecordingProgress : public ProgressSink {
 public:
  RecordingProgress();   // installs itself
  ~RecordingProgress() override;

  std::vector<std::string> captions;
  std::vector<int> positions;
  int shows = 0, closes = 0;
  bool visible = false;

  void SetCaption(const std::string& caption) override { captions.push_back(caption); }
  void Show() override { ++shows; visible = true; }
  void SetPosition(int percent) override { positions.push_back(percent); }
  void Close() override { ++closes; visible = false; }
};
