// "show A B" on two settings files of any content: refused with a reason,
// or the fields they differ in, none when they are the same file, and
// nothing printed on stdout or stderr could move a terminal.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <vector>

#include "CapturedOutput.h"
#include "ExitCodes.h"
#include "FuzzCheck.h"
#include "FuzzInteraction.h"
#include "SettingsImage.h"
#include "ShowCommand.h"

namespace {

// As the one-file target: longer inputs made at least as long as a saved file.
std::vector<uint8_t> FileBytes(std::vector<uint8_t> bytes) {
  if (bytes.size() >= 16) bytes.resize(std::max<std::size_t>(bytes.size(), SettingsFileSize), 0);
  return bytes;
}

int Compare(const std::string& a, const std::string& b, std::string& out) {
  CapturedOutput output;
  const int code = CompareSettingsFiles(a, b);
  FUZZ_CHECK(code == ExitOk || code == ExitFailed || code == ExitDamaged);
  FUZZ_CHECK(TerminalSafe(output.Out()));
  FUZZ_CHECK(TerminalSafe(output.Err()));
  out = output.Out();
  return code;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::size_t lengthA = in.ConsumeIntegralInRange<std::size_t>(0, in.remaining_bytes());
  const std::vector<uint8_t> a = FileBytes(in.ConsumeBytes<uint8_t>(lengthA));
  const std::vector<uint8_t> b = FileBytes(in.ConsumeRemainingBytes<uint8_t>());
  const std::string pathA = FuzzFolder() + "/a.krn", pathB = FuzzFolder() + "/b.krn";
  WriteFuzzFile(pathA, a.data(), a.size());
  WriteFuzzFile(pathB, b.data(), b.size());
  std::string out;
  Compare(pathA, pathB, out);
  // A file compared with itself differs in nothing.
  if (Compare(pathA, pathA, out) != ExitFailed) FUZZ_CHECK(out.find(": no differences\n") != std::string::npos);
  return 0;
}
