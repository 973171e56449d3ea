# The sources of the command line's library, without its main.cpp (read by
# the build and by the Windows compile check).
set(K7_CLI_SOURCES
  CommandLine.cpp
  ConsoleInteraction.cpp
  ConsoleOutput.cpp
  ConsoleProgress.cpp
  DamageLines.cpp
  DutyReportText.cpp
  FileCheckText.cpp
  InputFile.cpp
  Interrupt.cpp
  LocalDateText.cpp
  LowerFirst.cpp
  RecorderCommands.cpp
  RecorderConnection.cpp
  ReportCommand.cpp
  ReportJson.cpp
  ShowCommand.cpp
  StorageReportText.cpp
  TerminalText.cpp
  TextWidth.cpp
  TraceCommand.cpp
  TraceDecode.cpp)
