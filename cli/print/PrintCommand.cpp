#include "PrintCommand.h"

#include <QDateTime>
#include <QGuiApplication>
#include <iostream>

#include "DataFileCheck.h"
#include "ExitCodes.h"
#include "InputFile.h"
#include "Interaction.h"
#include "RecordPdf.h"
#include "SettingsImage.h"
#include "SettingsRecord.h"
#include "StorageLayout.h"
#include "StorageReport.h"
#include "TerminalText.h"

namespace {

int Fail(const std::string& path, const std::string& text) {
  std::cerr << "kameya7-cli: " << VisibleText(path) << ": " << text << std::endl;
  return ExitFailed;
}

QtMessageHandler previousHandler = nullptr;

// The offscreen platform's note that it runs without a session's runtime
// folder says nothing to a technician printing a record; the rest goes on.
void DropRuntimeFolderNote(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))) return;
  if (previousHandler) previousHandler(type, context, message);
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int PrintSettingsRecord(const PrintRequest& request) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    std::cerr << "kameya7-cli: print needs the drawing application; give the command first" << std::endl;
    return ExitUsage;
  }
  std::string error;
  const auto settings = ReadInputFile(request.settingsPath, static_cast<std::size_t>(StorageSize) + 1, error);
  if (settings) error = SettingsFileSizeProblem(settings->size());
  if (!error.empty()) return Fail(request.settingsPath, error);
  if (AllBytesErased(*settings)) return Fail(request.settingsPath, "every byte is 0xFF: erased settings memory");
  const std::vector<std::string> damage = SettingsDamage(*settings);

  std::optional<StorageReport> storage;
  if (request.storagePath) {
    const auto bytes = ReadInputFile(*request.storagePath, static_cast<std::size_t>(StorageSize) + 1, error);
    if (bytes) error = StorageFileSizeProblem(bytes->size());
    if (!error.empty()) return Fail(*request.storagePath, error);
    storage = DecodeStorage(*bytes, SystemLocalNow().year);
    if (storage->erased) return Fail(*request.storagePath, "every byte is 0xFF: nothing recorded");
  }

  const std::string printedAt =
      QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")).toStdString();
  const SettingsRecord record =
      BuildSettingsRecord(*settings, BaseName(request.settingsPath), storage ? &*storage : nullptr,
                          request.storagePath ? BaseName(*request.storagePath) : std::string(), printedAt);
  if (!WriteRecordPdf(record, request.outputPath, error)) return Fail(request.outputPath, error);
  std::cout << "Settings record of " << VisibleText(request.settingsPath) << " written to "
            << VisibleText(request.outputPath) << std::endl;
  int status = ExitOk;
  for (const std::string& line : damage) {
    std::cerr << "kameya7-cli: " << VisibleText(request.settingsPath) << ": " << VisibleText(line) << std::endl;
    status = ExitDamaged;
  }
  if (storage) {
    for (const std::string& line : storage->damage) {
      std::cerr << "kameya7-cli: " << VisibleText(*request.storagePath) << ": " << VisibleText(line) << std::endl;
      status = ExitDamaged;
    }
  }
  return status;
}

std::unique_ptr<QCoreApplication> MakeDrawingApplication(int& argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  previousHandler = qInstallMessageHandler(DropRuntimeFolderNote);
  return std::make_unique<QGuiApplication>(argc, argv);
}
