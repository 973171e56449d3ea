#include "RecorderCommands.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <vector>

#include "BinaryFile.h"
#include "ConsoleInteraction.h"
#include "ConsoleProgress.h"
#include "DataFileCheck.h"
#include "Errors.h"
#include "ExitCodes.h"
#include "FileCheckText.h"
#include "InputFile.h"
#include "Interrupt.h"
#include "LowerFirst.h"
#include "Pribor_Fun.h"
#include "Progress.h"
#include "ProgressGuard.h"
#include "RecorderConnection.h"
#include "RecorderMemory.h"
#include "SettingsFiles.h"
#include "SettingsImage.h"
#include "ShowCommand.h"
#include "StorageDump.h"
#include "TerminalText.h"
#include "Transfers.h"
#include "Translate.h"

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
// `text` names paths, whose backslashes stay; what it quotes from a file is
// made visible by the caller.
void Fail(const std::string& text) { std::cerr << "kameya7-cli: " << VisiblePath(text) << std::endl; }

// One recorder command: the console interaction and progress bar, the
// connection, the work, and the errors the shared code throws.
class RecorderSession {
 public:
  explicit RecorderSession(const RecorderOptions& options)
      : options_(options), ui_(options.yes), progress_(ErrorIsTerminal()) {}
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
  ConsoleInteraction ui_;
  ConsoleProgress progress_;
  NoWindowHooks hooks_;
  std::optional<Connection> connection_;
};

// A signal that arrived after the last event pump (a closed pipe under the
// last line written) still ends the command with its code.
template <class Work>
int Guarded(Work work) {
  try {
    const int code = work();
    return InterruptArrived() ? InterruptedExitCode() : code;
  } catch (const FileError& e) {
    Fail(LowerFirst(e.what()));
  } catch (const RangeError& e) {
    Fail(FillIn(Translate("RecorderCommands", "range error: %1"), {e.what()}));
  } catch (const FloatError& e) {
    Fail(FillIn(Translate("RecorderCommands", "floating-point error: %1"), {e.what()}));
  } catch (const Interrupted& e) {
    Fail(e.what());
    return InterruptedExitCode();
  }
  return ExitFailed;
}

// The output at `path` opened for the save before anything is sent to the
// recorder: refused when it cannot be written (FileError), asked about when
// it exists. Nothing when it is to stay.
std::unique_ptr<OutputFile> OpenOutput(const std::string& path) {
  auto file = OpenForSaving(path);
  if (!file) Fail(path + ": " + Translate("RecorderCommands", "not replaced"));
  return file;
}

// What a read-out that stopped at `address` left: the file as it was, or
// none (the recorder's own message, shown before, names the address too).
void FailStoppedReadout(const std::string& stopped, int32_t address, const OutputFile& file) {
  const std::string where = FillIn(stopped, {std::to_string(address)});
  Fail(FillIn(file.ReplacesExisting() ? Translate("RecorderCommands", "%1; %2 is left as it was")
                                      : Translate("RecorderCommands", "%1; no file written"),
              {where, file.Path()}));
}

// The settings download, as "Загрузить установки из регистратора" does it.
bool Download(RecorderSession& session) {
  DownloadSettingsCommand(session.Hooks());
  return !session.Ui().MessageShown();
}

using Bytes = std::vector<uint8_t>;

// The file's bytes into the image as the File menu's load puts them there.
void LoadIntoImage(const Bytes& bytes) {
  LoadSettingsBytes(bytes);
  Progress().SetPosition(0);
  Progress().Close();
  UI().Beep();
}

// What the bulk write sends: image bytes 0..4939, in 1235 long words.
constexpr int32_t WrittenSpan = (SettingsSpan + SettingsLongSize - 1) / SettingsLongSize * SettingsLongSize;

// Why the settings file at `path` is not to be written (empty when it is).
std::string WriteRefusal(const std::string& path, const std::optional<InputBytes>& input, const std::string& error,
                         const RecorderOptions& options) {
  if (!input) return path + ": " + error;
  if (input->fileSize == 0) return path + ": " + Translate("RecorderCommands", "the file is empty");
  if (options.force) return {};
  if (input->fileSize != static_cast<uint64_t>(SettingsFileSize)) {
    std::string problem = SettingsFileSizeProblem(input->fileSize);
    if (problem.empty()) {
      problem = FillIn(Translate("RecorderCommands", "%n byte(s), a saved settings file holds %1", nullptr,
                                 CountOf(input->fileSize)),
                       {std::to_string(SettingsFileSize)});
    }
    return path + ": " + FillIn(Translate("RecorderCommands", "%1; --force writes it all the same"), {problem});
  }
  const auto damage = SettingsDamage(input->bytes);
  if (!damage.empty())
    return path + ": " +
           FillIn(Translate("RecorderCommands", "%1; --force writes it all the same"), {VisibleText(damage.front())});
  return {};
}

// The file's bytes the write does not send (those past the settings memory
// it writes), as a note for --force; empty when it sends them all.
std::string UnsentNote(const std::string& path, uint64_t fileSize) {
  const auto sent = static_cast<uint64_t>(WrittenSpan);
  if (fileSize <= sent) return {};
  return path + ": " +
         FillIn(
             Translate("RecorderCommands",
                       "%n byte(s) of the file are not sent (bytes %1..%2): the recorder's settings take bytes 0..%3",
                       nullptr, CountOf(fileSize - sent)),
             {std::to_string(sent), std::to_string(fileSize - 1), std::to_string(sent - 1)});
}

Bytes WrittenImageBytes() { return Bytes(SettingsImage.begin(), SettingsImage.begin() + WrittenSpan); }

// The fields the write changes on the recorder, before it is asked for.
void PrintChanges(const Bytes& onRecorder, const Bytes& fromFile, const std::string& path, bool all) {
  const std::size_t count = CountSettingsDifferences(onRecorder, fromFile);
  if (count == 0) {
    std::cout << Translate("RecorderCommands", "no field changes") << std::endl;
  } else if (count > ChangesListedAtMost && !all) {
    std::cout << Translate("RecorderCommands", "%n field(s) change(s) (--all-changes lists them)", nullptr,
                           CountOf(count))
              << std::endl;
  } else {
    std::cout << Translate("RecorderCommands", "%n field(s) change(s) on the recorder:", nullptr, CountOf(count))
              << "\n\n";
    PrintSettingsDifferences(onRecorder, fromFile, Translate("RecorderCommands", "recorder"),
                             VisiblePath(BaseName(path)));
  }
}

// Reads the whole settings memory back and compares it with what was sent;
// `unsent`: the file held more than that.
ExitCode VerifyWrite(const Bytes& sent, bool unsent) {
  std::optional<int32_t> failedBlock;
  {
    const ProgressGuard progress(DownloadSettingsCaption);
    failedBlock = DownloadSettingsBlocks();
    Progress().SetPosition(0);
    Progress().Close();
  }
  if (failedBlock) {
    Fail(FillIn(Translate("RecorderCommands", "not verified: reading the settings back failed at address %1"),
                {std::to_string(*failedBlock)}));
    return ExitFailed;
  }
  const Bytes readBack = WrittenImageBytes();
  if (readBack == sent) {
    if (unsent) {
      std::cout << Translate("RecorderCommands", "verified: the recorder holds the %n byte(s) sent", nullptr,
                             CountOf(sent.size()))
                << std::endl;
    } else {
      std::cout << Translate("RecorderCommands", "verified") << std::endl;
    }
    return ExitOk;
  }
  const std::size_t count = CountSettingsDifferences(sent, readBack);
  std::cout << Translate("RecorderCommands", "not verified: the recorder holds other values in %n field(s):", nullptr,
                         CountOf(count))
            << "\n\n";
  PrintSettingsDifferences(sent, readBack, Translate("RecorderCommands", "sent"),
                           Translate("RecorderCommands", "recorder"));
  Fail(Translate("RecorderCommands", "the recorder did not take what was sent"));
  return ExitFailed;
}

}  // namespace

int RunFind(const RecorderOptions& options) {
  return Guarded([&] {
    RecorderSession session(options);
    if (!session.Connect(std::cout, false)) return ExitFailed;
    const Connection& link = session.Link();
    const std::string device = VisiblePath(link.devicePath);
    const std::string where =
        link.comNumber != 0 ? "COM" + std::to_string(link.comNumber) + " (" + device + ")" : device;
    std::cout << FillIn(Translate("RecorderCommands", "Recorder on %1"), {where}) << "\n"
              << FillIn(Translate("RecorderCommands", "Firmware version %1"), {VersionText(link.version)}) << std::endl;
    return link.version == ProgramVersion ? ExitOk : ExitFailed;
  });
}

int RunReadSettings(const std::string& path, const RecorderOptions& options) {
  return Guarded([&] {
    RecorderSession session(options);
    const std::string saved = WithExtension(path, SettingsFileExtension);
    const auto file = OpenOutput(saved);
    if (!file) return ExitFailed;
    if (!session.Connect(std::cerr)) return ExitFailed;
    if (const auto failed = DownloadSettingsCommand(session.Hooks())) {
      FailStoppedReadout(Translate("RecorderCommands", "reading the settings stopped at address %1"), *failed, *file);
      return ExitFailed;
    }
    SaveSettingsFile(*file, session.Hooks());
    std::cout << FillIn(Translate("RecorderCommands", "Settings read from the recorder into %1 (%n bytes)", nullptr,
                                  SettingsFileSize),
                        {VisiblePath(saved)})
              << std::endl;
    return ExitOk;
  });
}

int RunWriteSettings(const std::string& path, const RecorderOptions& options) {
  return Guarded([&] {
    std::string error;
    const auto input = ReadInputFile(path, static_cast<std::size_t>(StorageSize) + 1, error);
    if (const std::string refusal = WriteRefusal(path, input, error, options); !refusal.empty()) {
      Fail(refusal);
      return ExitFailed;
    }
    const std::string unsent = UnsentNote(path, input->fileSize);
    if (!options.yes && !InputIsTerminal()) {
      Fail(Translate("RecorderCommands",
                     "writing settings needs a confirmation: give --yes when standard input is not a terminal"));
      return ExitFailed;
    }
    RecorderSession session(options);
    if (!session.Connect(std::cerr)) return ExitFailed;
    // The recorder's own bytes first, so that what the file does not hold
    // (the bytes behind a saved file) goes back to the recorder unchanged.
    if (!Download(session)) return ExitFailed;
    const Bytes onRecorder = WrittenImageBytes();
    LoadIntoImage(input->bytes);  // the bytes checked, not the file read again
    const Bytes sent = WrittenImageBytes();
    PrintChanges(onRecorder, sent, path, options.allChanges);
    if (!unsent.empty()) Fail(unsent);
    if (session.Ui().AskYesNo(ConfirmWriteQuestion) != Answer::Yes) {
      Fail(Translate("RecorderCommands", "settings not written: not confirmed"));
      return ExitFailed;
    }
    session.Ui().AnswerNextQuestion(ConfirmWriteQuestion, Answer::Yes);
    try {
      ::WriteSettingsCommand();
    } catch (const Interrupted&) {
      throw Interrupted(Translate("RecorderCommands",
                                  "the recorder holds a partly written settings image; write the settings again"));
    }
    if (session.Ui().MessageShown()) return ExitFailed;
    std::cout << FillIn(Translate("RecorderCommands", "Settings from %1 written to the recorder"), {VisiblePath(path)})
              << std::endl;
    if (options.noVerify) return ExitOk;
    return VerifyWrite(sent, !unsent.empty());
  });
}

int RunDumpStorage(const std::string& path, const RecorderOptions& options) {
  return Guarded([&] {
    RecorderSession session(options);
    const std::string dumped = WithExtension(path, StorageFileExtension);
    const auto file = OpenOutput(dumped);
    if (!file) return ExitFailed;
    if (!session.Connect(std::cerr)) return ExitFailed;
    std::optional<int32_t> failed;
    try {
      failed = ::DumpStorage(*file);
    } catch (const Interrupted&) {
      throw Interrupted(Translate("RecorderCommands",
                                  "the recorder holds a new read-out stamp, but its read-out counters were not reset; "
                                  "read the storage out again"));
    }
    if (failed) {
      FailStoppedReadout(Translate("RecorderCommands", "the storage read-out stopped at address %1"), *failed, *file);
      return ExitFailed;
    }
    if (session.Ui().MessageShown()) return ExitFailed;
    std::cout << FillIn(Translate("RecorderCommands", "Storage read from the recorder into %1 (%n bytes)", nullptr,
                                  StorageSize),
                        {VisiblePath(dumped)})
              << std::endl;
    return ExitOk;
  });
}
