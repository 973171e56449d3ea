#include "ReportCommand.h"

#include <iostream>
#include <sstream>

#include "ConsoleInteraction.h"
#include "DataFileCheck.h"
#include "ExitCodes.h"
#include "InputFile.h"
#include "Interaction.h"
#include "LocalDateText.h"
#include "StorageLayout.h"
#include "StorageReport.h"
#include "StorageReportText.h"
#include "TerminalText.h"

namespace {

constexpr std::size_t MostDamageLines = 20;

int ReportDamage(const std::string& path, const std::vector<std::string>& damage) {
  for (std::size_t i = 0; i < damage.size() && i < MostDamageLines; ++i) {
    std::cerr << "kameya7-cli: " << VisiblePath(path) << ": " << VisibleText(damage[i]) << std::endl;
  }
  if (damage.size() > MostDamageLines) {
    std::cerr << "kameya7-cli: " << VisiblePath(path) << ": ... and " << damage.size() - MostDamageLines
              << " more damaged items" << std::endl;
  }
  return damage.empty() ? ExitOk : ExitDamaged;
}

}  // namespace

int ReportStorageFile(const std::string& path, const ReportOptions& options) {
  std::string error;
  const auto bytes = ReadInputFile(path, static_cast<std::size_t>(StorageSize) + 1, error);
  if (bytes) error = StorageFileSizeProblem(bytes->size());
  if (!error.empty()) {
    std::cerr << "kameya7-cli: " << VisiblePath(path) << ": " << error << std::endl;
    return ExitFailed;
  }
  const StorageReport report = DecodeStorage(*bytes, SystemLocalNow().year);
  if (report.erased) {
    std::cerr << "kameya7-cli: " << VisiblePath(path) << ": " << VisibleText(report.damage.front()) << std::endl;
    return ExitFailed;
  }
  if (options.csv) {
    // The bytes as they are for a file or a pipe; on a terminal no control
    // character is drawn raw.
    std::ostringstream csv;
    WriteLogCsv(csv, report, options);
    std::cout << (OutputIsTerminal() ? VisibleLines(csv.str()) : csv.str());
  } else {
    std::cout << "Storage file " << VisiblePath(path) << " (" << bytes->size() << " bytes)\n\n";
    WriteReportText(std::cout, report, options, LocalDateTimeText);
  }
  std::cout << std::flush;
  return ReportDamage(path, report.damage);
}
