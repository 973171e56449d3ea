# Run as a script (cmake -DROOT=<source folder> -P EnglishOutput.cmake): fails
# when a C++ file of the command line (cli/) holds an English text of its own
# outside Translate() or QT_TRANSLATE_NOOP(): a string literal with two
# English words ("not set", "of 1984 slots"), or a lone word ("yes") that is
# not a name the user types. Comments and includes are left out.
cmake_minimum_required(VERSION 3.21)

# The deliberate exceptions, as <file>|<literal>:
#   - show's column headings and field names, and the trace's vocabulary
#     (its commands, spaces, outcomes and summary words) are English in every
#     language: they name what a technician finds in the address map and in
#     the trace file;
#   - the JSON of report --json (cli/ReportJson.cpp): keys and values for
#     programs to read, the same in every language;
#   - the names of the commands and options (cli/CommandLine.cpp, every lone
#     word there), the answers typed to a question ("yes", the keys of
#     "(y/n)"), the file mode of fopen, Qt's platform name and the PDF's font.
set(exception_files cli/ShowCommand.cpp cli/TraceCommand.cpp cli/TraceDecode.cpp cli/ReportJson.cpp)
set(lone_word_files cli/CommandLine.cpp)
set(exceptions "cli/ConsoleInteraction.cpp|yes" "cli/ConsoleInteraction.cpp| (y/n) "
               "cli/ConsoleInteraction.cpp| (y/n/c) " "cli/InputFile.cpp|rb" "cli/print/PrintCommand.cpp|offscreen"
               "cli/print/RecordPdf.h|Liberation Sans")

set(literal "\"([^\"\\\\\n]|\\\\.)*\"")
set(translated "(Translate|QT_TRANSLATE_NOOP)\\([ \t\r\n]*${literal}[ \t\r\n]*,([ \t\r\n]*${literal})+")

file(GLOB_RECURSE files "${ROOT}/cli/*.cpp" "${ROOT}/cli/*.h")
set(faults)
foreach(file IN LISTS files)
  file(RELATIVE_PATH name "${ROOT}" "${file}")
  if(name IN_LIST exception_files)
    continue()
  endif()
  file(READ "${file}" text)
  # Characters that would upset CMake's lists.
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  string(REGEX REPLACE "#include[^\n]*" "" text "${text}")
  string(REGEX REPLACE "${translated}" "" text "${text}")
  string(REGEX MATCHALL "${literal}" literals "${text}")
  foreach(quoted IN LISTS literals)
    string(REGEX REPLACE "^\"(.*)\"$" "\\1" value "${quoted}")
    if("${name}|${value}" IN_LIST exceptions)
      continue()
    endif()
    set(english FALSE)
    if(value MATCHES "[A-Za-z][A-Za-z]+ +[A-Za-z][A-Za-z]+" OR value MATCHES "\\([a-z]")
      set(english TRUE)
    elseif(value MATCHES "^[A-Za-z][a-z]+(-[a-z]+)?[:.]?(\\\\n)?$" AND NOT name IN_LIST lone_word_files)
      set(english TRUE)
    endif()
    if(english)
      list(APPEND faults "${name}: ${quoted}")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " listed)
  message(FATAL_ERROR "English texts of the command line outside Translate():\n  ${listed}")
endif()
message(STATUS "Every English text the command line prints goes through Translate()")
