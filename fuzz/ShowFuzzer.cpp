// "show" on a settings file of any content: a file that cannot be one is
// refused with a reason, any other is shown field by field, and nothing it
// prints on stdout or stderr could move a terminal.
#include <algorithm>
#include <vector>

#include "CapturedOutput.h"
#include "ExitCodes.h"
#include "FuzzCheck.h"
#include "FuzzInteraction.h"
#include "SettingsImage.h"
#include "ShowCommand.h"

namespace {

// The input as a file: short inputs as they are, for the size checks;
// longer ones made at least as long as a saved file, so that most runs get
// past those checks to the fields.
std::vector<uint8_t> FileBytes(const uint8_t* data, std::size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  if (bytes.size() >= 16) bytes.resize(std::max<std::size_t>(bytes.size(), SettingsFileSize), 0);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string path = FuzzFolder() + "/shown.krn";
  const std::vector<uint8_t> bytes = FileBytes(data, size);
  WriteFuzzFile(path, bytes.data(), bytes.size());
  CapturedOutput output;
  const int code = ShowSettingsFile(path);
  FUZZ_CHECK(code == ExitOk || code == ExitFailed || code == ExitDamaged);
  FUZZ_CHECK(code == ExitFailed || !output.Out().empty());
  FUZZ_CHECK(code == ExitOk || !output.Err().empty());
  FUZZ_CHECK(TerminalSafe(output.Out()));
  FUZZ_CHECK(TerminalSafe(output.Err()));
  return 0;
}
