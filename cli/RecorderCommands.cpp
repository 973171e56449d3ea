#include "RecorderCommands.h"

#include <iostream>

#include "ConsoleInteraction.h"
#include "ConsoleProgress.h"
#include "DataFileCheck.h"
#include "Errors.h"
#include "ExitCodes.h"
#include "InputFile.h"
#include "Interrupt.h"
#include "Pribor_Fun.h"
#include "RecorderConnection.h"
#include "SettingsFiles.h"
#include "SettingsImage.h"
#include "StorageDump.h"
#include "StorageLayout.h"
#include "TerminalText.h"
#include "Transfers.h"

namespace {

// The main window's part in the transfers: the command line has no windows
// to close and no button to enable; the file "dialogs" start nowhere.
class NoWindowHooks : public TransferHooks {
 public:
  void SetRecordingCheckEnabled(bool) override {}
  void CloseWindowsForFileLoad() override {}
  std::string ProgramFolder() override { return {}; }
};

// The texts name files and may quote them: printed with their control
// characters made visible.
void Fail(const std::string& text) { std::cerr << "kameya7-cli: " << VisibleText(text) << std::endl; }

// One recorder command: the console interaction and progress bar, the
// connection, the work, and the errors the shared code throws.
class RecorderSession {
 public:
  explicit RecorderSession(const RecorderOptions& options)
      : options_(options), ui_(options.yes), progress_(OutputIsTerminal() && ErrorIsTerminal()) {}
  ~RecorderSession() { DisconnectRecorder(); }

  bool Connect(std::ostream& log, bool requireVersion = true) {
    connection_ = ConnectRecorder(options_.port, log, requireVersion);
    return connection_.has_value();
  }
  const Connection& Link() const { return *connection_; }
  ConsoleInteraction& Ui() { return ui_; }
  TransferHooks& Hooks() { return hooks_; }

 private:
  RecorderOptions options_;
  InterruptScope interrupts_;
  ConsoleInteraction ui_;
  ConsoleProgress progress_;
  NoWindowHooks hooks_;
  std::optional<Connection> connection_;
};

template <class Work>
int Guarded(Work work) {
  try {
    return work();
  } catch (const FileError& e) {
    Fail(e.what());
  } catch (const RangeError& e) {
    Fail(std::string("range error: ") + e.what());
  } catch (const FloatError& e) {
    Fail(std::string("floating-point error: ") + e.what());
  } catch (const Interrupted&) {
    Fail("interrupted");
  }
  return ExitFailed;
}

// The settings download, as "Загрузить установки из регистратора" does it.
bool Download(RecorderSession& session) {
  DownloadSettingsCommand(session.Hooks());
  return !session.Ui().MessageShown();
}

// Why the settings file at `path` is not to be written (empty when it is).
std::string WriteRefusal(const std::string& path, const RecorderOptions& options) {
  std::string error;
  const auto bytes = ReadInputFile(path, static_cast<std::size_t>(StorageSize) + 1, error);
  if (!bytes) return path + ": " + error;
  if (bytes->empty()) return path + ": the file is empty";
  if (options.force) return {};
  if (bytes->size() != static_cast<std::size_t>(SettingsFileSize)) {
    std::string problem = SettingsFileSizeProblem(bytes->size());
    if (problem.empty()) {
      problem = std::to_string(bytes->size()) + " bytes, a saved settings file holds " +
                std::to_string(SettingsFileSize);
    }
    return path + ": " + problem + "; --force writes it all the same";
  }
  const auto damage = SettingsDamage(*bytes);
  if (!damage.empty()) return path + ": " + damage.front() + "; --force writes it all the same";
  return {};
}

}  // namespace

int RunFind(const RecorderOptions& options) {
  return Guarded([&] {
    RecorderSession session(options);
    if (!session.Connect(std::cout, false)) return ExitFailed;
    const Connection& link = session.Link();
    std::cout << "Recorder on COM" << link.comNumber << " (" << VisibleText(link.devicePath) << ")\n"
              << "Firmware version " << VersionText(link.version) << std::endl;
    return link.version == ProgramVersion ? ExitOk : ExitFailed;
  });
}

int RunReadSettings(const std::string& path, const RecorderOptions& options) {
  return Guarded([&] {
    RecorderSession session(options);
    if (!session.Connect(std::cerr)) return ExitFailed;
    if (!Download(session)) return ExitFailed;
    session.Ui().AnswerFileDialogs(path);
    SaveSettingsFileCommand(session.Hooks());
    const std::string saved = WithExtension(path, SettingsFileExtension);
    if (SettingsChanged) {  // the save clears it; a refused replacement does not
      Fail(saved + ": not replaced");
      return ExitFailed;
    }
    std::cout << "Settings read from the recorder into " << VisibleText(saved) << " (" << SettingsFileSize << " bytes)"
              << std::endl;
    return ExitOk;
  });
}

int RunWriteSettings(const std::string& path, const RecorderOptions& options) {
  return Guarded([&] {
    if (const std::string refusal = WriteRefusal(path, options); !refusal.empty()) {
      Fail(refusal);
      return ExitFailed;
    }
    if (!options.yes && !InputIsTerminal()) {
      Fail("writing settings needs a confirmation: give --yes when standard input is not a terminal");
      return ExitFailed;
    }
    RecorderSession session(options);
    if (!session.Connect(std::cerr)) return ExitFailed;
    // The recorder's own bytes first, so that what the file does not hold
    // (the bytes behind a saved file) goes back to the recorder unchanged.
    if (!Download(session)) return ExitFailed;
    session.Ui().AnswerFileDialogs(path);
    LoadSettingsFileCommand(session.Hooks());
    if (session.Ui().MessageShown()) return ExitFailed;
    ::WriteSettingsCommand();
    if (session.Ui().MessageShown()) return ExitFailed;
    if (SettingsDirty) {
      Fail("settings not written: not confirmed");
      return ExitFailed;
    }
    std::cout << "Settings from " << VisibleText(path) << " written to the recorder" << std::endl;
    return ExitOk;
  });
}

int RunDumpStorage(const std::string& path, const RecorderOptions& options) {
  return Guarded([&] {
    RecorderSession session(options);
    if (!session.Connect(std::cerr)) return ExitFailed;
    session.Ui().AnswerFileDialogs(path);
    ::DumpStorageCommand(session.Hooks());
    const std::string dumped = WithExtension(path, StorageFileExtension);
    if (session.Ui().MessageShown()) return ExitFailed;
    if (session.Ui().QuestionRefused()) {
      Fail(dumped + ": not replaced");
      return ExitFailed;
    }
    std::cout << "Storage read from the recorder into " << VisibleText(dumped) << " (" << StorageSize << " bytes)" << std::endl;
    return ExitOk;
  });
}
