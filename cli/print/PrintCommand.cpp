#include "PrintCommand.h"

#include <QGuiApplication>
#include <cstdio>
#include <iostream>
#include <memory>
#include <vector>

#include "BinaryFile.h"
#include "ConsoleInteraction.h"
#include "DamageLines.h"
#include "DataFileCheck.h"
#include "Errors.h"
#include "ExitCodes.h"
#include "FileCheckText.h"
#include "FileKindText.h"
#include "FileSystem.h"
#include "InputFile.h"
#include "Interaction.h"
#include "LowerFirst.h"
#include "RecordPdf.h"
#include "RecorderMemory.h"
#include "SettingsFiles.h"
#include "SettingsImage.h"
#include "SettingsRecord.h"
#include "StorageReport.h"
#include "TerminalText.h"
#include "Translate.h"

namespace {

int Fail(const std::string& path, const std::string& text) {
  std::cerr << "kameya7-cli: " << VisiblePath(path) << ": " << text << std::endl;
  return ExitFailed;
}

QtMessageHandler previousHandler = nullptr;

// The offscreen platform's note that it runs without a session's runtime
// folder says nothing to a technician printing a record; the rest goes on.
void DropRuntimeFolderNote(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))) return;
  if (previousHandler) previousHandler(type, context, message);
}

bool SameFile(const std::string& a, const std::string& b) {
  bool same = false;
  return !Files().SameFile(a, b, same) && same;
}

// Why the record is not to be written to `output` (empty when it may be):
// it is one of the files printed, or not a file at all.
std::string OutputRefusal(const PrintRequest& request) {
  const std::string& output = request.outputPath;
  if (SameFile(output, request.settingsPath))
    return Translate("PrintCommand", "is the settings file printed; choose another --output");
  if (request.storagePath && SameFile(output, *request.storagePath)) {
    return Translate("PrintCommand", "is the storage file printed; choose another --output");
  }
  int error = 0;
  const FileKind kind = KindOfFile(output, error);
  return kind == FileKind::Missing || kind == FileKind::Regular ? std::string() : NotAFileText(kind);
}

// The output opened for the save (see OpenForSaving): an existing file is
// replaced only when the user lets it ("Такой файл существует ! Заменить ?",
// answered by --yes, refused when nobody can be asked). Nothing, with the
// reason told, when it is not to be written.
std::unique_ptr<OutputFile> OpenOutput(const PrintRequest& request) {
  ConsoleInteraction ui(request.yes);
  try {
    if (auto file = OpenForSaving(request.outputPath)) return file;
    Fail(request.outputPath, Translate("PrintCommand", "not replaced"));
  } catch (const FileError& e) {
    std::cerr << "kameya7-cli: " << VisiblePath(LowerFirst(e.what())) << std::endl;
  }
  return nullptr;
}

}  // namespace

int PrintSettingsRecord(const PrintRequest& request) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    std::cerr << "kameya7-cli: "
              << Translate("PrintCommand", "print needs the drawing application; give the command first") << std::endl;
    return ExitUsage;
  }
  std::string error;
  const auto settingsInput = ReadInputFile(request.settingsPath, static_cast<std::size_t>(StorageSize) + 1, error);
  if (settingsInput) error = SettingsFileSizeProblem(settingsInput->fileSize);
  if (!error.empty()) return Fail(request.settingsPath, error);
  const std::vector<uint8_t>* settings = &settingsInput->bytes;
  if (AllBytesErased(*settings))
    return Fail(request.settingsPath, Translate("PrintCommand", "every byte is 0xFF: erased settings memory"));
  const std::vector<std::string> damage = SettingsDamage(*settings);

  std::optional<StorageReport> storage;
  if (request.storagePath) {
    const auto input = ReadInputFile(*request.storagePath, static_cast<std::size_t>(StorageSize) + 1, error);
    if (input) error = StorageFileSizeProblem(input->fileSize);
    if (!error.empty()) return Fail(*request.storagePath, error);
    storage = DecodeStorage(input->bytes, SystemLocalNow().year);
    if (storage->erased)
      return Fail(*request.storagePath, Translate("PrintCommand", "every byte is 0xFF: nothing recorded"));
  }

  const std::string printedAt = RecordPrintedAt(UI().Now());  // the interaction seam's clock
  const SettingsRecord record = BuildSettingsRecord(
      *settings, BaseName(request.settingsPath), storage ? &*storage : nullptr,
      request.storagePath ? BaseName(*request.storagePath) : std::string(), printedAt, request.design);
  if (const std::string refusal = OutputRefusal(request); !refusal.empty()) return Fail(request.outputPath, refusal);
  const auto file = OpenOutput(request);
  if (!file) return ExitFailed;
  QByteArray pdf;
  if (!WriteRecordPdf(record, pdf, error)) return Fail(request.outputPath, error);
  try {
    file->Write(reinterpret_cast<const uint8_t*>(pdf.constData()), static_cast<std::size_t>(pdf.size()));
    file->Close();
  } catch (const FileError& e) {
    std::cerr << "kameya7-cli: " << VisiblePath(LowerFirst(e.what())) << std::endl;
    return ExitFailed;
  }
  std::cout << FillIn(Translate("PrintCommand", "Settings record of %1 written to %2"),
                      {VisiblePath(request.settingsPath), VisiblePath(request.outputPath)})
            << std::endl;
  const int settingsStatus = PrintDamage(request.settingsPath, damage);
  const int storageStatus = storage ? PrintDamage(*request.storagePath, storage->damage) : ExitOk;
  return settingsStatus != ExitOk ? settingsStatus : storageStatus;
}

std::unique_ptr<QCoreApplication> MakeDrawingApplication(int& argc, char** argv) {
  previousHandler = qInstallMessageHandler(DropRuntimeFolderNote);
#ifdef _WIN32
  // Windows: Qt reads the words from the wide command line only while argv
  // is the one main() was given, so the platform comes from the
  // environment (this process's alone) and argv stays as it is.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return std::make_unique<QGuiApplication>(argc, argv);
#else
  // The offscreen platform is asked for on the application's own command
  // line, ahead of the user's words, rather than through the environment.
  // The application keeps pointers into these for as long as it runs.
  static char platformOption[] = "-platform";
  static char offscreen[] = "offscreen";
  static std::vector<char*> words;
  words.assign(argv, argv + argc);
  words.insert(words.begin() + (argc > 0 ? 1 : 0), {platformOption, offscreen});
  words.push_back(nullptr);
  static int count;
  count = static_cast<int>(words.size()) - 1;
  return std::make_unique<QGuiApplication>(count, words.data());
#endif
}
