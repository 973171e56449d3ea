/*
 * Reads the log from top to bottom and overwrites the result at each well-formed line for the
 * device, so the latest state wins; a log that cannot be opened yields nothing.
 */
#include "ModemLog.h"

#include <fstream>
#include <sstream>

std::optional<ModemLineState> LastModemLines(const std::string& logPath, const std::string& device) {
  std::ifstream log(logPath);
  std::optional<ModemLineState> last;
  std::string line;
  while (std::getline(log, line)) {
    std::istringstream fields(line);
    std::string path, dtr, rts;
    if (!(fields >> path >> dtr >> rts) || path != device) continue;
    if (dtr.rfind("DTR=", 0) != 0 || rts.rfind("RTS=", 0) != 0) continue;
    // Only the exact digit 1 counts as set.
    last = ModemLineState{dtr == "DTR=1", rts == "RTS=1"};
  }
  return last;
}
