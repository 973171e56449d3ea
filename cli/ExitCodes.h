#pragma once
// What kameya7-cli returns.
enum ExitCode : int {
  ExitOk = 0,
  ExitFailed = 1,         // the command could not be done; the reason is on stderr
  ExitUsage = 2,          // wrong command line
  ExitDamaged = 3,        // the output was written, but parts of the input are damaged (listed on stderr)
  ExitInterrupted = 130,  // ended by Ctrl+C (or SIGTERM), as shells report a command ended by SIGINT
};
