// A save that fails at any step of the file system keeps the old file byte
// for byte, leaves no temporary file behind and names the file: each step
// failed in turn, for the settings save and the storage read-out.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "Errors.h"
#include "FaultyFiles.h"
#include "SettingsFiles.h"
#include "StorageDump.h"
#include "TransferTestRecorder.h"

namespace {

struct CommandCase {
  const char* what;
  const char* name;  // of the file replaced
  std::size_t size;  // of the file it writes
  std::function<void(RecordingTransferHooks&)> run;
};

const CommandCase Commands[] = {
    {"settings save", "crane.krn", 4938, [](RecordingTransferHooks& hooks) { SaveSettingsFileCommand(hooks); }},
    {"storage read-out", "dump.nkp", 65536, [](RecordingTransferHooks& hooks) { DumpStorageCommand(hooks); }},
};

TEST(SaveFailure, EachStepFailedInTurnKeepsTheOldFileAndNamesIt) {
  RecorderLine line;
  ASSERT_TRUE(line.Open());
  const std::string reason = std::generic_category().message(ENOSPC);
  for (const CommandCase& command : Commands) {
    for (const SaveStepCase& c : SaveSteps) {
      SCOPED_TRACE(std::string(command.what) + ", failing " + c.what);
      TempFolder folder;
      const std::string path = folder.File(command.name);
      const std::vector<uint8_t> old = RandomBytes(1000, 5);
      WriteBytes(path, old);
      std::string error;
      {
        ScriptedInteraction ui;
        RecordingProgress progress;
        RecordingTransferHooks hooks;
        ui.saveFiles = {path};
        if (c.step != SaveStep::Create) ui.answers = {Answer::Yes};  // the temporary comes before the question
        FaultyFiles files(c.step, std::make_error_code(std::errc::no_space_on_device), command.size);
        line.sim.ClearReceived();
        try {
          command.run(hooks);
        } catch (const FileError& e) {
          error = e.what();
        }
        EXPECT_FALSE(progress.visible);
        if (c.step == SaveStep::Create) {
          EXPECT_TRUE(line.sim.ReceivedFrames().empty());
        }
      }
      EXPECT_NE(error.find("\"" + path + "\""), std::string::npos) << error;
      EXPECT_NE(error.find(reason), std::string::npos) << error;
      if (c.oldFileKept) {
        EXPECT_EQ(FileBytes(path), old);
      } else {
        EXPECT_EQ(FileBytes(path).size(), command.size);
      }
      EXPECT_EQ(FolderEntries(folder.Path()), std::set<std::string>{command.name});
    }
  }
}

}  // namespace
