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

// A read-out whose recorder read fails part-way: the command fails with the
// recorder's message and where it stopped, keeps the old file byte for byte
// and leaves no temporary; with no old file, it saves none.
TEST(CliSaveFailure, AFailedReadOutKeepsTheOldFile) {
  struct ReadoutCase {
    const CommandCase& command;
    int space;  // of the failing read
    int32_t address;
    const char* message;  // the recorder's, then ours
  };
  const ReadoutCase cases[] = {
      {Commands[0], 2, 2000, "Ошибка чтения установок !\nkameya7-cli: reading the settings stopped at address 2000"},
      {Commands[1], 1, 4096,
       "Ошибка чтения из накопителя !4096\nkameya7-cli: the storage read-out stopped at address 4096"},
      {Commands[1], 1, 0, "Ошибка чтения из накопителя !0\nkameya7-cli: the storage read-out stopped at address 0"},
  };
  for (const ReadoutCase& c : cases) {
    for (const bool existing : {true, false}) {
      SCOPED_TRACE(std::string(c.command.name) + " failing at " + std::to_string(c.address) +
                   (existing ? ", over a file" : ", no file before"));
      sim::Options still;
      still.craneMoves = false;
      still.faults.failSpace = c.space;
      still.faults.failAddress = c.address;
      sim::Simulator recorder(still);
      ASSERT_TRUE(recorder.Start());
      RecorderOptions options;
      options.port = recorder.DevicePath();
      options.yes = true;
      TempDir dir;
      const std::string path = dir.Path(c.command.name);
      const std::vector<uint8_t> old(c.command.size, 0x33);
      if (existing) WriteBytes(path, old);
      std::ostringstream err;
      std::streambuf* const stderrBuffer = std::cerr.rdbuf(err.rdbuf());
      const int code = c.command.run(path, options);
      std::cerr.rdbuf(stderrBuffer);
      EXPECT_EQ(code, 1);
      const std::string outcome = existing ? "; " + path + " is left as it was\n" : "; no file written\n";
      EXPECT_NE(err.str().find(c.message + outcome), std::string::npos) << err.str();
      if (existing) {
        EXPECT_EQ(ReadBytes(path), old);
        EXPECT_EQ(FolderEntries(dir.path()), std::set<std::string>{c.command.name});
      } else {
        EXPECT_EQ(FolderEntries(dir.path()), std::set<std::string>{});
      }
      EXPECT_EQ(recorder.StorageReadBegins(), recorder.StorageReadEnds());
    }
  }
}

}  // namespace
