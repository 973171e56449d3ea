#include "ReportCommand.h"

#include <iostream>
#include <sstream>

#include "ConsoleInteraction.h"
#include "DamageLines.h"
#include "DataFileCheck.h"
#include "DutyClass.h"
#include "ExitCodes.h"
#include "FileCheckText.h"
#include "InputFile.h"
#include "Interaction.h"
#include "LocalDateText.h"
#include "RecorderMemory.h"
#include "ReportJson.h"
#include "StorageReport.h"
#include "StorageReportText.h"
#include "TerminalText.h"
#include "Translate.h"

int ReportStorageFile(const std::string& path, const ReportOptions& options) {
  std::string error;
  const auto input = ReadInputFile(path, static_cast<std::size_t>(StorageSize) + 1, error);
  if (input) error = StorageFileSizeProblem(input->fileSize);
  if (!error.empty()) {
    std::cerr << "kameya7-cli: " << VisiblePath(path) << ": " << error << std::endl;
    return ExitFailed;
  }
  const std::vector<uint8_t>& bytes = input->bytes;
  const StorageReport report = DecodeStorage(bytes, SystemLocalNow().year);
  if (report.erased) {
    std::cerr << "kameya7-cli: " << VisiblePath(path) << ": " << VisibleText(report.damage.front()) << std::endl;
    return ExitFailed;
  }
  if (options.json) {
    std::cout << ReportJson(report, ClassifyDuty(report, options.design), options);
  } else if (options.csv) {
    // The bytes as they are for a file or a pipe; on a terminal no control
    // character is drawn raw.
    std::ostringstream csv;
    WriteLogCsv(csv, report, options);
    std::cout << (OutputIsTerminal() ? VisibleLines(csv.str()) : csv.str());
  } else {
    std::cout << FillIn(Translate("ReportCommand", "Storage file %1 (%n bytes)", nullptr, CountOf(bytes.size())),
                        {VisiblePath(path)})
              << "\n\n";
    WriteReportText(std::cout, report, options, LocalDateTimeText);
  }
  std::cout << std::flush;
  return PrintDamage(path, report.damage);
}
