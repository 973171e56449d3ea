#include "RecordPrinting.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "DutyClass.h"
#include "Interaction.h"
#include "OfflineMode.h"
#include "ProgramFolder.h"
#include "RecordPages.h"
#include "SettingsImage.h"
#include "SettingsRecord.h"
#include "StorageDutyPage.h"
#include "StorageFileOpen.h"
#include "StorageFile_.h"
#include "StorageReport.h"
#include "Translate.h"
#include "Windows.h"

namespace {

std::string BaseName(const std::string& path) {
  return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

const StorageReport* OpenStorage() {
  return StorageFile_Form && StorageFile_Form->isVisible() ? StorageFile_Form->Report() : nullptr;
}

void SetUpPrinter(QPrinter& printer) {
  printer.setPageLayout(RecordPageLayout());
  printer.setDocName(QString::fromStdString(RecordToPrint().title));
  printer.setOutputFileName(QString::fromStdString(ProposedPdfPath()));
}

void Draw(QPrinter& printer) {
  std::string error;
  if (!PrintRecordOn(printer, RecordToPrint(), error)) UI().ShowMessage(error);
}

}  // namespace

SettingsRecord RecordToPrint() {
  const std::string printedAt = RecordPrintedAt(UI().Now());
  const StorageReport* storage = OpenStorage();
  const std::string storageName = storage ? BaseName(StorageFile_Form->FilePath()) : std::string();
  const DesignClasses* chosen = storage ? StorageFile_Form->DutyPage->Design() : nullptr;
  const std::optional<DesignClasses> design = chosen ? std::optional<DesignClasses>(*chosen) : std::nullopt;
  if (StartedOnStorageFile() && storage) return BuildStorageRecord(*storage, storageName, printedAt, design);
  const std::string settingsName =
      WorkingOffline() ? BaseName(OfflineFile()) : Translate("RecordPrinting", "the recorder's settings");
  return BuildSettingsRecord(SettingsImage, settingsName, storage, storageName, printedAt, design);
}

bool PrintRecordOn(QPrinter& printer, const SettingsRecord& record, std::string& error) {
  return DrawRecordPages(record, printer, error);
}

std::string ProposedPdfPath() {
  const StorageReport* storage = OpenStorage();
  std::string file = storage && StartedOnStorageFile() ? StorageFile_Form->FilePath() : OfflineFile();
  const QString folder =
      file.empty() ? FileDialogFolder() : FileDialogFolder(QFileInfo(QString::fromStdString(file)).absolutePath());
  const QString name =
      file.empty() ? QStringLiteral("kameya7") : QFileInfo(QString::fromStdString(file)).completeBaseName();
  return QDir(folder).filePath(name + QStringLiteral(".pdf")).toStdString();
}

void PrintRecordCommand(QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  SetUpPrinter(printer);
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return;
  Draw(printer);
}

void PreviewRecordCommand(QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  SetUpPrinter(printer);
  QPrintPreviewDialog preview(&printer, parent);
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [](QPrinter* p) { Draw(*p); });
  preview.exec();
}
