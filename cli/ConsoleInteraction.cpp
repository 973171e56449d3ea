#include "ConsoleInteraction.h"

#include <cstdio>
#include <iostream>

#include "Interrupt.h"
#include "Translate.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#define K7_ISATTY _isatty
#define K7_FILENO _fileno
#else
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>
#define K7_ISATTY isatty
#define K7_FILENO fileno
#endif

namespace {

bool IsYes(std::string reply) {
  while (!reply.empty() && (reply.back() == '\r' || reply.back() == ' ')) reply.pop_back();
  for (char& c : reply) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return reply == "y" || reply == "yes" || reply == "д" || reply == "да" || reply == "Д" || reply == "Да" ||
         reply == "ДА";
}

// Waits until the terminal has a line to read or an interrupt has arrived.
// An interrupt that lands after the question is shown but before the read
// begins would leave a plain read waiting for Enter, so the wait looks at
// the interrupt every tenth of a second.
void WaitForAnswerOrInterrupt() {
#ifndef _WIN32
  pollfd input{K7_FILENO(stdin), POLLIN, 0};
  while (!InterruptArrived()) {
    if (poll(&input, 1, 100) != 0) return;  // a line, the end, an error or EINTR: the read tells which
  }
#endif
}

}  // namespace

bool InputIsTerminal() { return K7_ISATTY(K7_FILENO(stdin)) != 0; }
bool OutputIsTerminal() { return K7_ISATTY(K7_FILENO(stdout)) != 0; }
bool ErrorIsTerminal() { return K7_ISATTY(K7_FILENO(stderr)) != 0; }

int ErrorTerminalColumns() {
#ifdef _WIN32
  CONSOLE_SCREEN_BUFFER_INFO console{};
  if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &console)) return 0;
  return console.srWindow.Right - console.srWindow.Left + 1;
#else
  winsize size{};
  if (ioctl(K7_FILENO(stderr), TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
#endif
}

ConsoleInteraction::ConsoleInteraction(bool assumeYes) : assumeYes_(assumeYes) { SetInteraction(this); }

ConsoleInteraction::~ConsoleInteraction() { SetInteraction(nullptr); }

void ConsoleInteraction::ShowMessage(const std::string& text) {
  messages_.push_back(text);
  std::cerr << text << std::endl;
}

Answer ConsoleInteraction::Ask(const std::string& text, bool withCancel) {
  for (auto it = preAnswered_.begin(); it != preAnswered_.end(); ++it) {
    if (it->first == text) {
      const Answer answer = it->second;
      preAnswered_.erase(it);
      return answer;
    }
  }
  if (assumeYes_) {
    std::cerr << text << " " << Translate("ConsoleInteraction", "yes (--yes)") << std::endl;
    return Answer::Yes;
  }
  if (!InputIsTerminal()) {
    std::cerr << text << " "
              << Translate("ConsoleInteraction",
                           "no (nobody to ask: standard input is not a terminal; --yes answers yes)")
              << std::endl;
    refused_ = true;
    return withCancel ? Answer::Cancel : Answer::No;
  }
  std::cerr << text << (withCancel ? " [y/n/c] " : " [y/n] ") << std::flush;
  std::string reply;
  WaitForAnswerOrInterrupt();
  if (!InterruptArrived() && !std::getline(std::cin, reply)) reply.clear();
  if (InterruptArrived()) {  // Ctrl+C ended the wait for the answer
    std::cin.clear();
    std::clearerr(stdin);
    std::cerr << std::endl;
    throw Interrupted();
  }
  if (IsYes(reply)) return Answer::Yes;
  refused_ = true;
  const bool no = !reply.empty() && (reply[0] == 'n' || reply[0] == 'N');
  return withCancel && !no ? Answer::Cancel : Answer::No;
}

Answer ConsoleInteraction::AskYesNo(const std::string& text) { return Ask(text, false); }

Answer ConsoleInteraction::AskYesNoCancel(const std::string& text) { return Ask(text, true); }

std::optional<std::string> ConsoleInteraction::OpenFileDialog(const FileDialogDescription&) { return file_; }

std::optional<std::string> ConsoleInteraction::SaveFileDialog(const FileDialogDescription&) { return file_; }

void ConsoleInteraction::ProcessEvents() { ThrowIfInterrupted(); }
