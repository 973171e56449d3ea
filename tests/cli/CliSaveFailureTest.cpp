// The command line's read-outs when a step of the file system fails: the
// command fails, names the file, keeps the old one byte for byte and leaves
// no temporary file behind. In this process, so that the failing file
// system can be installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>

#include "CliRun.h"
#include "FaultyFiles.h"
#include "RecorderCommands.h"
#include "Simulator.h"

namespace {

struct CommandCase {
  const char* name;  // of the file replaced
  std::size_t size;  // of the file it writes
  int (*run)(const std::string&, const RecorderOptions&);
};

const CommandCase Commands[] = {{"crane.krn", 4938, RunReadSettings}, {"dump.nkp", 65536, RunDumpStorage}};

TEST(CliSaveFailure, EachStepFailedInTurnKeepsTheOldFileAndNamesIt) {
  sim::Options still;
  still.craneMoves = false;
  sim::Simulator recorder(still);
  ASSERT_TRUE(recorder.Start());
  RecorderOptions options;
  options.port = recorder.DevicePath();
  options.yes = true;
  const std::string reason = std::generic_category().message(ENOSPC);
  for (const CommandCase& command : Commands) {
    for (const SaveStepCase& c : SaveSteps) {
      SCOPED_TRACE(std::string(command.name) + ", failing " + c.what);
      TempDir dir;
      const std::string path = dir.Path(command.name);
      const std::vector<uint8_t> old(1000, 0x33);
      WriteBytes(path, old);
      std::ostringstream err;
      std::streambuf* const stderrBuffer = std::cerr.rdbuf(err.rdbuf());
      int code = 0;
      {
        FaultyFiles files(c.step, std::make_error_code(std::errc::no_space_on_device), command.size);
        code = command.run(path, options);
      }
      std::cerr.rdbuf(stderrBuffer);
      EXPECT_EQ(code, 1);
      EXPECT_NE(err.str().find("\"" + path + "\""), std::string::npos) << err.str();
      EXPECT_NE(err.str().find(reason), std::string::npos) << err.str();
      if (c.oldFileKept) {
        EXPECT_EQ(ReadBytes(path), old);
      } else {
        EXPECT_EQ(ReadBytes(path).size(), command.size);
      }
      EXPECT_EQ(FolderEntries(dir.path()), std::set<std::string>{command.name});
    }
  }
}

}  // namespace
