#include "ScriptedInteraction.h"

ScriptedInteraction::ScriptedInteraction() { SetInteraction(this); }
ScriptedInteraction::~ScriptedInteraction() { SetInteraction(nullptr); }

void ScriptedInteraction::ShowMessage(const std::string& text) { messages.push_back(text); }

Answer ScriptedInteraction::NextAnswer(const std::string& text) {
  questions.push_back(text);
  if (answers.empty()) {
    ++unexpectedQuestions;
    return fallbackAnswer;
  }
  Answer a = answers.front();
  answers.pop_front();
  return a;
}

Answer ScriptedInteraction::AskYesNo(const std::string& text) { return NextAnswer(text); }
Answer ScriptedInteraction::AskYesNoCancel(const std::string& text) { return NextAnswer(text); }

std::optional<std::string> ScriptedInteraction::OpenFileDialog(const FileDialogSpec& dialogSetup) {
  dialogs.push_back(dialogSetup);
  if (openFiles.empty()) return std::nullopt;
  auto f = openFiles.front();
  openFiles.pop_front();
  return f;
}

std::optional<std::string> ScriptedInteraction::SaveFileDialog(const FileDialogSpec& dialogSetup) {
  dialogs.push_back(dialogSetup);
  if (saveFiles.empty()) return std::nullopt;
  auto f = saveFiles.front();
  saveFiles.pop_front();
  return f;
}

void ScriptedInteraction::Beep() { ++beeps; }

LocalDateTime ScriptedInteraction::Now() { return useSystemClock ? SystemLocalNow() : now; }

void ScriptedInteraction::ProcessEvents() {
  ++processEventsCalls;
  if (onProcessEvents) onProcessEvents();
}

RecordingProgress::RecordingProgress() { SetProgress(this); }
RecordingProgress::~RecordingProgress() { SetProgress(nullptr); }
