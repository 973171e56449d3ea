/*
 * Stands in for the user: the constructor installs the object as the current interaction, and
 * calls then take their answers from the front of queues the test has filled. Each call is
 * recorded before its queue is looked at, so even unscripted ones leave a trace. Breaches go
 * through one replaceable handler, and the run continues with a refusal or a cancel.
 */
#include "ScriptedInteraction.h"

#include <gtest/gtest.h>

namespace {

void AddGoogleTestFailure(const std::string& what) { ADD_FAILURE() << what; }

ScriptFailureHandler failureHandler = AddGoogleTestFailure;

const char* AnswerName(Answer a) {
  switch (a) {
    case Answer::Yes: return "Yes";
    case Answer::No: return "No";
    case Answer::Cancel: return "Cancel";
  }
  return "?";
}

std::string FileName(const std::optional<std::string>& file) { return file ? "\"" + *file + "\"" : "cancel"; }

}  // namespace

// Null brings back the GoogleTest handler, so failureHandler can be called without a check.
void SetScriptFailureHandler(ScriptFailureHandler handler) {
  failureHandler = handler ? handler : AddGoogleTestFailure;
}

void ReportScriptFailure(const std::string& what) { failureHandler(what); }

ScriptedInteraction::ScriptedInteraction() { SetInteraction(this); }

ScriptedInteraction::~ScriptedInteraction() {
  // Reported before the default interaction is put back, so leftovers count against the test that
  // scripted them.
  ExpectScriptUsed();
  SetInteraction(nullptr);
}

void ScriptedInteraction::ExpectScriptUsed() {
  for (Answer a : answers) ReportScriptFailure(std::string("scripted answer ") + AnswerName(a) + " left unused");
  for (const std::string& m : expectedMessages) ReportScriptFailure("scripted message \"" + m + "\" never shown");
  for (const auto& f : openFiles) ReportScriptFailure("scripted open-file choice " + FileName(f) + " left unused");
  for (const auto& f : saveFiles) ReportScriptFailure("scripted save-file choice " + FileName(f) + " left unused");
  // Emptied once reported, so the destructor does not report the same entries again after a check
  // midway.
  answers.clear();
  expectedMessages.clear();
  openFiles.clear();
  saveFiles.clear();
}

void ScriptedInteraction::ShowMessage(const std::string& text) {
  messages.push_back(text);
  if (expectedMessages.empty()) {
    ReportScriptFailure("unscripted message \"" + text + "\"");
    return;
  }
  if (expectedMessages.front() != text) {
    ReportScriptFailure("message \"" + text + "\" shown where \"" + expectedMessages.front() + "\" was scripted");
  }
  // A wrong text uses up its entry too, which keeps the rest in step: with A, B scripted and X, B
  // shown, only X fails.
  expectedMessages.pop_front();
}

// `refusal` is what an unscripted question gets: No from AskYesNo, Cancel from AskYesNoCancel.
Answer ScriptedInteraction::NextAnswer(const std::string& text, Answer refusal) {
  questions.push_back(text);
  if (answers.empty()) {
    ++unexpectedQuestions;
    ReportScriptFailure("unscripted question \"" + text + "\"");
    return refusal;
  }
  Answer a = answers.front();
  answers.pop_front();
  return a;
}

Answer ScriptedInteraction::AskYesNo(const std::string& text) { return NextAnswer(text, Answer::No); }
Answer ScriptedInteraction::AskYesNoCancel(const std::string& text) { return NextAnswer(text, Answer::Cancel); }

std::optional<std::string> ScriptedInteraction::NextFile(std::deque<std::optional<std::string>>& files,
                                                         const char* kind) {
  if (files.empty()) {
    // Reads the last recorded dialog, so callers must add theirs to `dialogs` before calling.
    ReportScriptFailure(std::string("unscripted ") + kind + " dialog (filter \"" + dialogs.back().filter + "\")");
    // The caller sees the same as for a scripted cancel. Only the reported failure tells them
    // apart.
    return std::nullopt;
  }
  auto f = files.front();
  files.pop_front();
  return f;
}

std::optional<std::string> ScriptedInteraction::OpenFileDialog(const FileDialogDescription& dialogSetup) {
  dialogs.push_back(dialogSetup);
  return NextFile(openFiles, "open-file");
}

std::optional<std::string> ScriptedInteraction::SaveFileDialog(const FileDialogDescription& dialogSetup) {
  dialogs.push_back(dialogSetup);
  return NextFile(saveFiles, "save-file");
}

void ScriptedInteraction::Beep() { ++beeps; }

LocalDateTime ScriptedInteraction::Now() { return useSystemClock ? SystemLocalNow() : now; }

void ScriptedInteraction::ProcessEvents() {
  ++processEventsCalls;
  if (onProcessEvents) onProcessEvents();
}

RecordingProgress::RecordingProgress() { SetProgress(this); }
RecordingProgress::~RecordingProgress() { SetProgress(nullptr); }
