#pragma once
// Runs the kameya7-cli program in a child process, as a technician would from
// a shell: standard input from /dev/null (no terminal), standard output and
// error captured.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TempDirectory.h"  // TempDir: a fresh folder for a test

struct CliResult {
  bool exited = false;   // ended by exit(), not by a signal (a crash)
  bool stopped = false;  // killed by FinishWithin: it did not end in time
  int code = -1;         // its exit code
  std::string out, err;
};

// An `env` value that sets the variable to the empty string.
inline const std::string EmptyValue = "(set and empty)";

// `env` entries are set in the child (an empty value unsets the variable).
CliResult RunCli(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {});
// The same as `nobody` when the tests run as root (as themselves otherwise):
// what a technician outside the device's group meets.
CliResult RunCliAsOrdinaryUser(const std::vector<std::string>& args,
                               const std::map<std::string, std::string>& env = {});

// Where the program's standard input comes from: nothing (/dev/null), or a
// pseudo-terminal, so that it asks its questions as on a technician's
// terminal (nobody types: a test interrupts it there).
enum class CliInput { None, Terminal };

// The same in two steps, for a test that acts while the program runs.
class RunningCli {
 public:
  explicit RunningCli(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {},
                      CliInput input = CliInput::None, bool asOrdinaryUser = false);
  ~RunningCli();  // waits for the program if Finish was not called
  RunningCli(const RunningCli&) = delete;
  RunningCli& operator=(const RunningCli&) = delete;
  void Signal(int signal);
  // What the program has written to stderr so far.
  std::string ErrorSoFar() const;
  // Waits (a generous bound) until stderr holds `text`; false if it never does.
  bool WaitForError(const std::string& text, int seconds = 30) const;
  CliResult Finish();
  // Finish, killing the program when it has not ended within `seconds` (a
  // generous "does not hang" bound, not a measurement).
  CliResult FinishWithin(int seconds);

 private:
  std::unique_ptr<TempDir> capture_;
  int pid_ = -1;
  int terminal_ = -1;  // the pseudo-terminal's master side, held open while the program runs
};

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadBytes(const std::string& path);
