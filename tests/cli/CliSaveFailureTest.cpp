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

struct StepCase {
  SaveStep step;
  const char* what;
  bool oldFileKept;  // after the rename only the folder's sync can fail
};

const StepCase Steps[] = {
    {SaveStep::Create, "creating the temporary file", true},
    {SaveStep::Write, "the write of the last bytes", true},
    {SaveStep::Flush, "the flush", true},
    {SaveStep::Sync, "the sync to the disk", true},
    {SaveStep::Close, "the close", true},
    {SaveStep::Rename, "the rename over the old file", true},
    {SaveStep::SyncFolder, "the sync of the folder", false},
};

struct CommandCase {
  const char* name;  // of the file replaced
  std::size_t size;  // of the file it writes
  int (*run)(const std::string&, const RecorderOptions&);
};

const CommandCase Commands[] = {{"crane.krn", 4938, RunReadSettings}, {"dump.nkp", 65536, RunDumpStorage}};

std::set<std::string> Names(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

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
    for (const StepCase& c : Steps) {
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
      EXPECT_EQ(Names(dir.path()), std::set<std::string>{command.name});
    }
  }
}

}  // namespace
