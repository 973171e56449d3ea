#pragma once
// The commands that talk to the recorder. Each runs the same shared code as
// the window's menu command (the search, the download, the bulk write, the
// settings file load and save, the storage read-out), with the terminal's
// interaction and progress bar installed. The result is an ExitCode.
#include <cstddef>
#include <optional>
#include <string>

struct RecorderOptions {
  std::optional<std::string> port;  // --port: this device instead of the search
  bool yes = false;                 // --yes: answer the questions with yes
  bool force = false;               // --force: write a file of another size or with damage
  bool allChanges = false;          // --all-changes: list every change, however many
  bool noVerify = false;            // --no-verify: no read-back after the write
};

int RunFind(const RecorderOptions& options);
int RunReadSettings(const std::string& path, const RecorderOptions& options);
// write-settings also lists, before its question, the fields the write will
// change on the recorder (only their count beyond ChangesListedAtMost), and
// reads the settings memory back afterwards to prove that the recorder holds
// what was sent ("verified"; otherwise the fields that differ, and failure).
// A file longer than the 4940 bytes the write sends (--force) is named with
// the bytes left out, and "verified" then speaks of the bytes sent.
constexpr std::size_t ChangesListedAtMost = 40;
int RunWriteSettings(const std::string& path, const RecorderOptions& options);
int RunDumpStorage(const std::string& path, const RecorderOptions& options);
