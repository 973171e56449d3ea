# The sources of the print command's library, relative to this folder (read
# by the build and by the Windows compile check).
set(K7_CLI_PRINT_SOURCES
  PrintCommand.cpp)
