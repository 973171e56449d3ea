// A save in progress when the program is ended by a signal: the end's
// handler removes the save's temporary file and leaves the old file whole.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "BinaryFile.h"
#include "FaultyFiles.h"
#include "PendingTemporary.h"
#include "TempDirectory.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PendingTemporary, TheEndOfTheProgramRemovesTheTemporaryOfASaveInProgress) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows removes no file that is open";
#endif
  TempDir dir;
  const std::string path = dir.Path("crane.krn");
  const std::vector<uint8_t> old(100, 0x33);
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(old.data()), static_cast<std::streamsize>(old.size()));
  }
  OutputFile file(path);
  const uint8_t part[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  file.Write(part, sizeof part);
  ASSERT_EQ(FolderEntries(dir.path()).size(), 2u);  // the file and the temporary
  RemovePendingTemporaries();                       // as a fatal signal's handler does
  EXPECT_EQ(FolderEntries(dir.path()), std::set<std::string>{"crane.krn"});
  EXPECT_EQ(Bytes(path), old);
}

}  // namespace
