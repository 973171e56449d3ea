#pragma once
// What kameya7-cli returns.
enum ExitCode : int {
  ExitOk = 0,
  ExitFailed = 1,   // the command could not be done; the reason is on stderr
  ExitUsage = 2,    // wrong command line
  ExitDamaged = 3,  // the output was written, but parts of the input are damaged (listed on stderr)
};
// A command ended by a signal returns 128 + its number (130 after Ctrl+C,
// 141 after a write to a closed pipe): InterruptedExitCode (Interrupt.h).
