// The settings transfers and the storage read-out against the simulated
// recorder: what reaches the recorder, what comes back, and the flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include "PlantedLink.h"
#endif

#include "Errors.h"
#include "RecorderMemory.h"
#include "SettingsFiles.h"
#include "StorageDump.h"
#include "TransferTestRecorder.h"
#include "Transfers.h"

namespace {

class TransferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(line.Open());
    SettingsImage.fill(0);
    SettingsDirty = SettingsChanged = false;
    ui.now = {2026, 12, 21, 10, 57, 30, 1};
    line.sim.ClearReceived();
  }

  std::vector<uint8_t> Storage() {
    return line.sim.WithMemories([](sim::Memories& m) { return m.storage; });
  }
  std::vector<uint8_t> RecorderSettings() {
    return line.sim.WithMemories([](sim::Memories& m) { return m.settings; });
  }

  RecorderLine line;
  ScriptedInteraction ui;
  RecordingProgress progress;
  RecordingTransferHooks hooks;
  TempFolder folder;
};

TEST_F(TransferTest, DownloadFillsBytes0To4943AndUpdatesTheRecordingCheck) {
  const auto recorder = RandomBytes(sim::kMemorySize, 1);
  for (uint8_t serviceState : {uint8_t{0}, uint8_t{255}}) {
    line.sim.WithMemories([&](sim::Memories& m) {
      m.settings = recorder;
      m.storage[StorageServiceInfoStateAddr] = serviceState;
    });
    SettingsImage.fill(0xA5);
    // The first download leaves the settings changed, so the second one
    // offers to save them first: declined.
    if (SettingsChanged) ui.answers = {Answer::No};
    DownloadSettingsCommand(hooks);
    EXPECT_TRUE(std::equal(SettingsImage.begin(), SettingsImage.begin() + 4944, recorder.begin()));
    EXPECT_EQ(SettingsImage[4944], 0xA5);
    EXPECT_EQ(SettingsImage[4945], 0xA5);
    EXPECT_EQ(hooks.recordingCheck.back(), serviceState == 0);
  }
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(progress.captions.back(), DownloadSettingsCaption);
  EXPECT_EQ(*std::max_element(progress.positions.begin(), progress.positions.end()), 99);
  EXPECT_EQ(progress.positions.back(), 0);
  EXPECT_FALSE(progress.visible);
}

TEST_F(TransferTest, DownloadOffersToSaveUnsavedChangesFirst) {
  SettingsChanged = true;
  ui.answers = {Answer::Yes};
  ui.saveFiles = {folder.File("before")};
  DownloadSettingsCommand(hooks);
  ASSERT_EQ(ui.questions.size(), 1u);
  EXPECT_EQ(ui.questions[0], SaveSettingsQuestion);
  EXPECT_EQ(FileBytes(folder.File("before.krn")).size(), 4938u);
  EXPECT_FALSE(SettingsDirty);
  EXPECT_TRUE(SettingsChanged);
}

TEST_F(TransferTest, BulkWriteSends1235LongWordsAndTheRecorderThenHoldsTheImage) {
  const auto image = RandomBytes(SettingsImageSize, 2);
  std::copy(image.begin(), image.end(), SettingsImage.begin());
  line.sim.WithMemories([](sim::Memories& m) { std::fill(m.settings.begin(), m.settings.end(), 0x5A); });
  SettingsDirty = SettingsChanged = true;
  EXPECT_TRUE(WriteSettingsToRecorder());

  const auto frames = line.sim.ReceivedFrames();
  ASSERT_EQ(frames.size(), 1235u);
  for (std::size_t k = 0; k < frames.size(); ++k) {
    ASSERT_EQ(FrameCode(frames[k]), 16) << k;  // long-word write to the settings memory
    ASSERT_EQ(FrameAddress(frames[k]), static_cast<int>(4 * k)) << k;
  }
  const auto recorder = RecorderSettings();
  EXPECT_TRUE(std::equal(recorder.begin(), recorder.begin() + 4940, image.begin()));
  EXPECT_EQ(recorder[4940], 0x5A);
  EXPECT_FALSE(SettingsDirty);
  EXPECT_TRUE(SettingsChanged);
  EXPECT_EQ(progress.captions.back(), WriteSettingsCaption);
  EXPECT_LT(*std::max_element(progress.positions.begin(), progress.positions.end()), 100);
}

TEST_F(TransferTest, WriteCommandAsksFirstAndSendsNothingOnNo) {
  ui.answers = {Answer::No};
  SettingsDirty = true;
  WriteSettingsCommand();
  EXPECT_EQ(ui.questions, std::vector<std::string>{ConfirmWriteQuestion});
  EXPECT_TRUE(line.sim.ReceivedFrames().empty());
  EXPECT_TRUE(SettingsDirty);
}

TEST_F(TransferTest, StorageDumpCopiesTheStorageThenResetsThePerReadoutCounters) {
  const auto original = RandomBytes(sim::kMemorySize, 3);
  line.sim.WithMemories([&](sim::Memories& m) {
    m.storage = original;
    for (int k = 0; k < 7; ++k) {  // channel messages in the recorder, not in the image
      const std::string text = "Ch" + std::to_string(k + 1);
      m.settings[3033 + 5 * k] = static_cast<uint8_t>(text.size());
      std::copy(text.begin(), text.end(), m.settings.begin() + 3034 + 5 * k);
    }
    const uint32_t counters[5] = {0x11223344, 0x55667788, 0x99AABBCC, 0x01020304, 0x0A0B0C0D};
    for (int k = 0; k < 5; ++k) {
      for (int b = 0; b < 4; ++b) m.ram[164 + 4 * k + b] = static_cast<uint8_t>(counters[k] >> (8 * b));
    }
    m.ram[184] = 0x34;
    m.ram[185] = 0x12;
  });
  ui.saveFiles = {folder.File("dump")};
  DumpStorageCommand(hooks);

  const auto file = FileBytes(folder.File("dump.nkp"));
  const auto after = Storage();
  ASSERT_EQ(file.size(), 65536u);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(line.sim.StorageReadBegins(), 1);
  EXPECT_EQ(line.sim.StorageReadEnds(), 1);
  // The file is the storage as prepared for the read-out.
  const std::vector<uint8_t> stamp = {0x30, 0x57, 0x10, 0x01, 0x21, 0x12, 0x26, 0x00};
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 776, file.begin() + 784), stamp);
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 784, file.begin() + 788),
            (std::vector<uint8_t>{0x44, 0x33, 0x22, 0x11}));
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 792, file.begin() + 796),
            (std::vector<uint8_t>{0xCC, 0xBB, 0xAA, 0x99}));
  EXPECT_EQ(file[804], 0x34);
  EXPECT_EQ(file[805], 0x12);
  EXPECT_EQ(file[1127], 3);
  EXPECT_EQ(std::string(file.begin() + 1128, file.begin() + 1131), "Ch1");
  EXPECT_EQ(std::string(file.begin() + 1158, file.begin() + 1161), "Ch7");
  EXPECT_TRUE(std::equal(file.begin() + 826, file.begin() + 830, original.begin() + 826));
  EXPECT_TRUE(std::equal(file.begin() + 902, file.begin() + 966, original.begin() + 902));
  // The storage afterwards: the file, with the per-read-out values reset.
  std::vector<uint8_t> expected = file;
  for (int a : {792, 793, 794, 795, 826, 827, 828, 829}) expected[a] = 0;
  std::fill(expected.begin() + 902, expected.begin() + 958, 0);
  std::copy(stamp.begin(), stamp.end(), expected.begin() + 958);
  EXPECT_EQ(after, expected);
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_EQ(progress.captions.back(), StorageDumpCaption);
  EXPECT_FALSE(progress.visible);
}

TEST_F(TransferTest, StorageDumpSendsNothingUntilAFileIsChosen) {
  WriteBytes(folder.File("old.nkp"), {1, 2, 3});
  struct Case {
    const char* what;
    std::optional<std::string> chosen;
    std::deque<Answer> answers;
  } cases[] = {
      {"dialog cancelled", std::nullopt, {}},
      {"empty name", std::string(), {}},
      {"replacement refused", folder.File("old"), {Answer::No}},
  };
  for (const auto& c : cases) {
    ui.saveFiles = {c.chosen};
    ui.answers = c.answers;
    DumpStorageCommand(hooks);
    EXPECT_TRUE(line.sim.ReceivedFrames().empty()) << c.what;
  }
  EXPECT_EQ(FileBytes(folder.File("old.nkp")), (std::vector<uint8_t>{1, 2, 3}));
  const FileDialogDescription& dialogSetup = ui.dialogs.front();
  EXPECT_EQ(dialogSetup.filter, StorageFileFilter);
  EXPECT_EQ(dialogSetup.defaultExtension, "*.nkp");
  EXPECT_EQ(dialogSetup.initialFolder, hooks.folder);
}

// An output that cannot be written is refused before any question and
// before anything is sent: the storage read-out and the settings save.
TEST_F(TransferTest, AnOutputThatCannotBeWrittenIsRefusedBeforeAnythingIsSent) {
  const std::vector<uint8_t> victim(10, 7);
  WriteBytes(folder.File("victim"), victim);
  struct Case {
    const char* what;
    std::function<std::optional<std::string>(const std::string& extension)> arrange;  // the name chosen
    std::string reason;
  };
  const auto name = [this](const std::string& stem) {
    return [this, stem](const std::string&) -> std::optional<std::string> { return folder.File(stem); };
  };
  std::vector<Case> cases = {
      {"a folder that does not exist", name("no-such-folder/out"), std::generic_category().message(ENOENT)},
      {"a folder",
       [this](const std::string& extension) -> std::optional<std::string> {
         std::filesystem::create_directory(folder.File("dir" + extension));
         return folder.File("dir" + extension);
       },
       "it is a directory, not a file"},
#ifndef _WIN32
      {"a named pipe",
       [this](const std::string& extension) -> std::optional<std::string> {
         mkfifo(folder.File("pipe" + extension).c_str(), 0600);
         return folder.File("pipe" + extension);
       },
       "named pipe"},
      {"a link to a device",
       [this](const std::string& extension) -> std::optional<std::string> {
         std::filesystem::create_symlink("/dev/null", folder.File("null" + extension));
         return folder.File("null" + extension);
       },
       "device"},
      {"a read-only file (only where rights bind: not as root)",
       [this, &victim](const std::string& extension) -> std::optional<std::string> {
         if (geteuid() == 0) return std::nullopt;
         WriteBytes(folder.File("ro" + extension), victim);
         chmod(folder.File("ro" + extension).c_str(), 0444);
         return folder.File("ro" + extension);
       },
       std::generic_category().message(EACCES)},
      {"another user's link in a shared folder (arranged as root only)",
       [this](const std::string& extension) {
         return PlantForeignLink(folder.Path(), "planted" + extension, folder.File("victim"));
       },
       "another user"},
#endif
  };
  struct Command {
    const char* what;
    const char* extension;
    std::function<void()> run;
  } commands[] = {
      {"storage read-out", ".nkp", [this] { DumpStorageCommand(hooks); }},
      {"settings save", ".krn", [this] { SaveSettingsFileCommand(hooks); }},
  };
  for (const Command& command : commands) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(command.what) + " to " + c.what);
      const auto path = c.arrange(command.extension);
      if (!path) continue;
      ui.saveFiles = {*path};
      std::string error;
      try {
        command.run();
      } catch (const FileError& e) {
        error = e.what();
      }
      EXPECT_NE(error.find("\"" + *path), std::string::npos) << error;
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
      EXPECT_TRUE(ui.questions.empty());
      EXPECT_TRUE(line.sim.ReceivedFrames().empty());
      EXPECT_EQ(FileBytes(folder.File("victim")), victim);
      EXPECT_FALSE(progress.visible);
    }
  }
}

// The two settings flags after each command that completes on a working line.
TEST_F(TransferTest, FlagsAfterEachCommand) {
  WriteBytes(folder.File("existing.krn"), std::vector<uint8_t>(20, 7));
  enum Flag { Off, On, Same };
  struct Case {
    const char* what;
    std::function<void()> command;
    Flag dirty, changed;
  } cases[] = {
      {"download", [&] { DownloadSettingsCommand(hooks); }, Off, On},
      {"file loaded",
       [&] {
         ui.openFiles = {folder.File("existing.krn")};
         LoadSettingsFileCommand(hooks);
       },
       On, Off},
      {"file dialog cancelled",
       [&] {
         ui.openFiles = {std::nullopt};
         LoadSettingsFileCommand(hooks);
       },
       Same, Same},
      {"no such file",
       [&] {
         ui.openFiles = {folder.File("missing.krn")};
         ui.expectedMessages = {NoSuchFileMessage};
         LoadSettingsFileCommand(hooks);
       },
       Same, Same},
      {"saved",
       [&] {
         ui.saveFiles = {folder.File("saved")};
         SaveSettingsFileCommand(hooks);
       },
       Same, Off},
      {"save dialog cancelled",
       [&] {
         ui.saveFiles = {std::nullopt};
         SaveSettingsFileCommand(hooks);
       },
       Same, Off},
      {"replacement refused",
       [&] {
         ui.saveFiles = {folder.File("existing")};
         ui.answers = {Answer::No};
         SaveSettingsFileCommand(hooks);
       },
       Same, Same},
      {"written", [&] { EXPECT_TRUE(WriteSettingsToRecorder()); }, Off, Same},
      {"write confirmed",
       [&] {
         ui.answers = {Answer::Yes};
         WriteSettingsCommand();
       },
       Off, Same},
      {"storage dumped",
       [&] {
         ui.saveFiles = {folder.File("dump")};
         DumpStorageCommand(hooks);
       },
       Same, Same},
  };
  for (const auto& c : cases) {
    for (bool before : {false, true}) {
      std::filesystem::remove(folder.File("saved.krn"));
      std::filesystem::remove(folder.File("dump.nkp"));
      SettingsDirty = SettingsChanged = before;
      ui.answers.clear();
      if (before && std::string(c.what) == "download") ui.answers = {Answer::No};
      c.command();
      auto expected = [&](Flag f) { return f == Same ? before : f == On; };
      EXPECT_EQ(SettingsDirty, expected(c.dirty)) << c.what << ", flags before " << before;
      EXPECT_EQ(SettingsChanged, expected(c.changed)) << c.what << ", flags before " << before;
    }
  }
  EXPECT_TRUE(ui.messages.size() == 2 && ui.messages[0] == NoSuchFileMessage) << ui.messages.size();
  EXPECT_EQ(ui.unexpectedQuestions, 0);
}

}  // namespace
