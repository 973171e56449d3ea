/*
 * Writes and reads whole text files through standard streams, with a write replacing whatever the
 * file held before.
 */
#include "TestFiles.h"

#include <fstream>
#include <sstream>

void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
