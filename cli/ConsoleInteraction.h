#pragma once
// The interaction seam on a terminal: messages go to stderr, questions are
// asked on the terminal (or answered Yes by --yes, No when nobody can be
// asked), and the file dialogs are answered by the file the command line
// names. It remembers what happened, so a command can tell a failure the
// shared code reported by message from a success. Ctrl+C is caught for its
// lifetime: at a question it ends the command at once, during a transfer at
// the next event pump (Interrupted, see Interrupt.h).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Interaction.h"
#include "Interrupt.h"

class ConsoleInteraction : public Interaction {
 public:
  explicit ConsoleInteraction(bool assumeYes);
  ~ConsoleInteraction() override;  // puts the default interaction back

  // What the next file dialogs return (nothing = cancelled).
  void AnswerFileDialogs(std::optional<std::string> path) { file_ = std::move(path); }

  // The next time exactly this question is asked, `answer` is given without
  // asking again (a command asked it itself before it began).
  void AnswerNextQuestion(std::string text, Answer answer) { preAnswered_.emplace_back(std::move(text), answer); }

  bool MessageShown() const { return !messages_.empty(); }
  bool QuestionRefused() const { return refused_; }

  void ShowMessage(const std::string& text) override;
  Answer AskYesNo(const std::string& text) override;
  Answer AskYesNoCancel(const std::string& text) override;
  std::optional<std::string> OpenFileDialog(const FileDialogDescription& dialogSetup) override;
  std::optional<std::string> SaveFileDialog(const FileDialogDescription& dialogSetup) override;
  void Beep() override {}
  LocalDateTime Now() override { return SystemLocalNow(); }
  // Ends the command with Interrupted after Ctrl+C (see Interrupt.h).
  void ProcessEvents() override;

 private:
  Answer Ask(const std::string& text, bool withCancel);

  InterruptScope interrupts_;
  bool assumeYes_;
  bool refused_ = false;
  std::optional<std::string> file_;
  std::vector<std::string> messages_;
  std::vector<std::pair<std::string, Answer>> preAnswered_;
};

// True when standard input, output or error is a terminal.
bool InputIsTerminal();
bool OutputIsTerminal();
bool ErrorIsTerminal();
// The width of the terminal standard error is on, 0 when it does not say.
int ErrorTerminalColumns();
