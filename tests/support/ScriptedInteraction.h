#pragma once
// The interaction seam for tests: every question, message and file dialog
// the code brings up must have been scripted beforehand, in the order it
// comes up, and every scripted entry must be used. A question, message or
// dialog nothing was scripted for, a message other than the one scripted,
// and scripted entries left over when the script ends each fail the running
// test (through the handler below), and an unscripted question is refused.
// Every text shown is also recorded, for the test's own checks.
#include "Interaction.h"
#include "Progress.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class ScriptedInteraction : public Interaction {
 public:
  ScriptedInteraction();            // installs itself
  ~ScriptedInteraction() override;  // checks that the script was used up, puts the default back

  // What the test scripts.
  std::deque<Answer> answers;                        // for AskYesNo / AskYesNoCancel
  std::deque<std::string> expectedMessages;          // ShowMessage and ShowError texts, in order
  std::deque<std::optional<std::string>> openFiles;  // nullopt = cancel
  std::deque<std::optional<std::string>> saveFiles;
  LocalDateTime now;  // what Now() returns
  bool useSystemClock = false;
  std::function<void()> onProcessEvents;  // run at every ProcessEvents

  // What the code did.
  std::vector<std::string> messages;           // ShowMessage and ShowError texts
  std::vector<std::string> questions;          // every question asked
  std::vector<FileDialogDescription> dialogs;  // every file dialog opened
  int beeps = 0;
  int unexpectedQuestions = 0;  // unscripted questions (each also a failure)
  long processEventsCalls = 0;

  // Fails the test for every scripted entry not used by now and drops them
  // (the destructor does the same), for tests that check midway.
  void ExpectScriptUsed();

  void ShowMessage(const std::string& text) override;
  Answer AskYesNo(const std::string& text) override;
  Answer AskYesNoCancel(const std::string& text) override;
  std::optional<std::string> OpenFileDialog(const FileDialogDescription& dialogSetup) override;
  std::optional<std::string> SaveFileDialog(const FileDialogDescription& dialogSetup) override;
  void Beep() override;
  LocalDateTime Now() override;
  void ProcessEvents() override;

 private:
  Answer NextAnswer(const std::string& text, Answer refusal);
  std::optional<std::string> NextFile(std::deque<std::optional<std::string>>& files, const char* kind);
};

// How a breach of the script fails the running test. The default adds a
// GoogleTest failure; Qt Test programs install one of their own.
using ScriptFailureHandler = void (*)(const std::string& what);
void SetScriptFailureHandler(ScriptFailureHandler handler);
void ReportScriptFailure(const std::string& what);

// Records the progress protocol: every caption, position and show/close.
class RecordingProgress : public ProgressSink {
 public:
  RecordingProgress();  // installs itself
  ~RecordingProgress() override;

  std::vector<std::string> captions;
  std::vector<int> positions;
  int shows = 0, closes = 0;
  bool visible = false;

  void SetCaption(const std::string& caption) override { captions.push_back(caption); }
  void Show() override {
    ++shows;
    visible = true;
  }
  void SetPosition(int percent) override { positions.push_back(percent); }
  void Close() override {
    ++closes;
    visible = false;
  }
};
