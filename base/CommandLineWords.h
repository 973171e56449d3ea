#pragma once
// Windows: the words the program was started with, after its own name, in
// UTF-8, read from the wide command line, so that a file name in any script
// arrives whole whatever the system's code page (argv has them in that code
// page, with '?' for what it cannot hold).
#include <string>
#include <vector>

#ifdef _WIN32
std::vector<std::string> WideCommandLineWords();
#endif
