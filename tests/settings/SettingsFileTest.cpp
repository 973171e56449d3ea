// Settings files: what a save writes, what a load changes and the naming
// rule (a failed save: SaveFailureTest).
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "BinaryFile.h"
#include "Errors.h"
#include "FaultyFiles.h"
#include "SettingsFiles.h"
#include "TransferTestSupport.h"

namespace {

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    image = RandomBytes(SettingsImageSize, 7);
    std::copy(image.begin(), image.end(), SettingsImage.begin());
    SettingsDirty = false;
    SettingsChanged = true;
  }

  std::vector<uint8_t> image;
  ScriptedInteraction ui;
  RecordingProgress progress;
  RecordingTransferHooks hooks;
  TempFolder folder;
};

TEST(SettingsFileName, KrnIsAppendedUnlessTheNameContainsIt) {
  struct Case {
    const char* chosen;
    const char* used;
  } cases[] = {{"a", "a.krn"},       {"a.krn", "a.krn"},         {"a.krn.bak", "a.krn.bak"},    {"a.KRN", "a.KRN.krn"},
               {"x.krnz", "x.krnz"}, {"dir.krn/a", "dir.krn/a"}, {"crane.txt", "crane.txt.krn"}};
  for (const auto& c : cases) EXPECT_EQ(WithExtension(c.chosen, ".krn"), c.used) << c.chosen;
}

TEST_F(SettingsFileTest, SaveWritesImageBytes0To4937) {
  hooks.folder = folder.Path();
  ui.saveFiles = {folder.File("crane")};
  SaveSettingsFileCommand(hooks);
  const auto file = FileBytes(folder.File("crane.krn"));
  ASSERT_EQ(file.size(), 4938u);
  EXPECT_TRUE(std::equal(file.begin(), file.end(), image.begin()));
  EXPECT_FALSE(SettingsChanged);
  EXPECT_FALSE(SettingsDirty);
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_EQ(progress.captions, std::vector<std::string>{SaveSettingsFileCaption});
  EXPECT_FALSE(progress.visible);
  ASSERT_EQ(ui.dialogs.size(), 1u);
  EXPECT_EQ(ui.dialogs[0].filter, SettingsFileFilter);
  EXPECT_EQ(ui.dialogs[0].initialFolder, folder.Path());
  EXPECT_TRUE(ui.dialogs[0].hideReadOnly);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);  // no leftovers
}

TEST_F(SettingsFileTest, ReplacingAnExistingFileAsksFirst) {
  const std::vector<uint8_t> old(100, 1);
  WriteBytes(folder.File("crane.krn"), old);
  ui.saveFiles = {folder.File("crane.krn"), folder.File("crane")};
  ui.answers = {Answer::No, Answer::Yes};
  SaveSettingsFileCommand(hooks);  // refused: nothing happens
  EXPECT_EQ(FileBytes(folder.File("crane.krn")), old);
  EXPECT_TRUE(SettingsChanged);
  EXPECT_EQ(ui.beeps, 0);
  SaveSettingsFileCommand(hooks);
  EXPECT_EQ(FileBytes(folder.File("crane.krn")).size(), 4938u);
  EXPECT_EQ(ui.questions, (std::vector<std::string>{ReplaceFileQuestion, ReplaceFileQuestion}));
}

#ifndef _WIN32
TEST_F(SettingsFileTest, ReplacingThroughALinkNamesTheFileReplaced) {
  std::filesystem::create_directory(folder.File("cranes"));
  WriteBytes(folder.File("cranes/crane.krn"), std::vector<uint8_t>(100, 1));
  std::filesystem::create_symlink("cranes/crane.krn", folder.File("crane.krn"));
  ui.saveFiles = {folder.File("crane.krn")};
  ui.answers = {Answer::Yes};
  SaveSettingsFileCommand(hooks);
  EXPECT_EQ(ui.questions, std::vector<std::string>{"crane.krn → " + folder.File("cranes/crane.krn") +
                                                   "\nТакой файл существует ! Заменить ?"});
  EXPECT_EQ(FileBytes(folder.File("cranes/crane.krn")).size(), 4938u);
  EXPECT_TRUE(std::filesystem::is_symlink(folder.File("crane.krn")));
}
#endif

TEST_F(SettingsFileTest, LoadCopiesAtMost4946BytesFromTheStart) {
  struct Case {
    std::size_t fileSize;
    std::size_t changed;  // image bytes taken from the file
  } cases[] = {{10, 10}, {4938, 4938}, {6000, 4946}, {0, 0}};
  for (const auto& c : cases) {
    std::copy(image.begin(), image.end(), SettingsImage.begin());
    const auto file = RandomBytes(c.fileSize, static_cast<unsigned>(c.fileSize));
    WriteBytes(folder.File("in.krn"), file);
    SettingsDirty = false;
    SettingsChanged = true;
    ui.openFiles = {folder.File("in.krn")};
    LoadSettingsFileCommand(hooks);
    EXPECT_TRUE(std::equal(SettingsImage.begin(), SettingsImage.begin() + c.changed, file.begin())) << c.fileSize;
    EXPECT_TRUE(std::equal(SettingsImage.begin() + c.changed, SettingsImage.end(), image.begin() + c.changed))
        << c.fileSize;
    EXPECT_TRUE(SettingsDirty);
    EXPECT_FALSE(SettingsChanged);
  }
  EXPECT_EQ(hooks.windowsClosed, 4);
  EXPECT_EQ(ui.beeps, 4);
  EXPECT_EQ(progress.captions.back(), LoadSettingsFileCaption);
  EXPECT_FALSE(progress.visible);
}

// The read takes the room the file needs, not the most it may read: a limit
// far beyond any memory still reads a small file.
TEST(ReadFilePrefix, TakesWhatTheFileHoldsUpToTheLimit) {
  TempFolder folder;
  const auto file = RandomBytes(5000, 3);
  WriteBytes(folder.File("in.bin"), file);
  struct Case {
    std::size_t limit;
    std::size_t got;
  } cases[] = {{std::size_t{1} << 50, 5000}, {5001, 5000}, {5000, 5000}, {4999, 4999}, {1, 1}, {0, 0}};
  for (const auto& c : cases) {
    const auto bytes = ReadFilePrefix(folder.File("in.bin"), c.limit);
    EXPECT_EQ(bytes, std::vector<uint8_t>(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(c.got))) << c.limit;
  }
  WriteBytes(folder.File("empty.bin"), {});
  EXPECT_TRUE(ReadFilePrefix(folder.File("empty.bin"), std::size_t{1} << 50).empty());
}

// A read that the system fails, at the open or at a read, names the file
// and gives the system's reason; the whole and the piecewise read alike.
TEST(ReadFilePrefix, AFailedOpenOrReadNamesTheFileAndTheReason) {
  TempFolder folder;
  const std::string path = folder.File("in.bin");
  WriteBytes(path, RandomBytes(5000, 3));
  const std::string reason = std::generic_category().message(EIO);
  for (const SaveStep step : {SaveStep::OpenRead, SaveStep::Read}) {
    SCOPED_TRACE(step == SaveStep::OpenRead ? "open" : "read");
    {
      FaultyFiles files(step, std::make_error_code(std::errc::io_error));
      try {
        ReadFilePrefix(path, 10000);
        ADD_FAILURE() << "no FileError";
      } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("\"" + path + "\": " + reason), std::string::npos) << e.what();
      }
    }
    FaultyFiles files(step, std::make_error_code(std::errc::io_error));
    FileKind kind = FileKind::Missing;
    int error = 0;
    const auto takeAll = [](const uint8_t*, std::size_t) { return true; };
    EXPECT_FALSE(ReadRegularFileInPieces(path, takeAll, kind, error));
    EXPECT_EQ(error, EIO);
  }
}

TEST_F(SettingsFileTest, LoadOfAMissingOrUnreadableFileLeavesTheImage) {
  ui.openFiles = {folder.File("missing.krn")};
  ui.expectedMessages = {NoSuchFileMessage};
  LoadSettingsFileCommand(hooks);
  EXPECT_EQ(ui.messages, std::vector<std::string>{NoSuchFileMessage});
  EXPECT_EQ(hooks.windowsClosed, 0);
  EXPECT_EQ(ui.beeps, 1);

  // Paths that exist but are not files: a folder and, where there are
  // such, a named pipe, which is refused without waiting for a writer.
  std::vector<std::string> notFiles{folder.Path()};
#ifndef _WIN32
  ASSERT_EQ(mkfifo(folder.File("pipe.krn").c_str(), 0600), 0);
  notFiles.push_back(folder.File("pipe.krn"));
  alarm(30);  // a load that waits on the pipe ends the test program
#endif
  for (const std::string& path : notFiles) {
    ui.openFiles = {path};
    try {
      LoadSettingsFileCommand(hooks);
      FAIL() << "no FileError";
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find("\"" + path + "\""), std::string::npos) << e.what();
    }
  }
#ifndef _WIN32
  alarm(0);
#endif
  EXPECT_TRUE(std::equal(SettingsImage.begin(), SettingsImage.end(), image.begin()));
  EXPECT_FALSE(SettingsDirty);
  EXPECT_TRUE(SettingsChanged);
}

}  // namespace
