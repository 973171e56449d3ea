#include "FaultLine.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "COM_PORT.h"
#include "Pribor_Fun.h"
#include "SettingsImage.h"

namespace {

std::string MakeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "k7-faults-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace

sim::Options FaultLine::StillCrane(const std::string& linkPath) {
  sim::Options options;
  options.linkPath = linkPath;
  options.craneMoves = false;  // the memories change only by the program's frames
  return options;
}

FaultLine::FaultLine() : folder_(MakeFolder()), sim_(StillCrane(folder_ + "/recorder")) {
  if (folder_.empty() || !sim_.Start()) return;
  setenv("KAMEYA7_PORTS", (folder_ + "/recorder").c_str(), 1);
  ready_ = static_cast<bool>(ComOpen(1, 38400, true, false));
  LinkOpen = ready_;
}

FaultLine::~FaultLine() {
  LinkOpen = false;
  SearchActive = false;
  ComClose();
  sim_.Stop();
  unsetenv("KAMEYA7_PORTS");
  std::error_code ignored;
  if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

void FaultLine::Begin(const LineFault& fault, FaultTarget target) {
  switch (fault.injection) {
    case Injection::LineFaults: sim_.SetFaults(fault.faults); break;
    case Injection::FailingAddress: {
      sim::Faults faults;
      faults.failSpace = target.space;
      faults.failAddress = target.address;
      sim_.SetFaults(faults);
      break;
    }
    case Injection::UnplugAndPlugBack:
      sim_.Unplug();
      sim_.Plug();
      break;
    case Injection::UnplugUntilAfter: sim_.Unplug(); break;
  }
}

void FaultLine::End() {
  sim_.SetFaults({});
  if (!sim_.IsPlugged()) sim_.Plug();
}

void ScheduleFault(ScriptedInteraction& ui, FaultLine& line, const LineFault& fault, int firstPump,
                   FaultTarget target) {
  ui.onProcessEvents = [&ui, &line, fault, firstPump, target] {
    const long pump = ui.processEventsCalls;
    if (pump == firstPump) line.Begin(fault, target);
    if (fault.pumps > 0 && pump == firstPump + fault.pumps) line.End();
  };
}

namespace {

// The port's waits last as long as ever but sleep instead of spinning, so
// that many cells waiting side by side leave the processor to the
// simulators.
void SleepingDelay(uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

void FaultCell::SetUp() {
  SetComDelayFunction(SleepingDelay);
  ASSERT_TRUE(line.Ready());
  ui.useSystemClock = true;
  ui.processEventsCalls = 0;
  SettingsDirty = SettingsChanged = false;
}

void FaultCell::TearDown() {
  ui.onProcessEvents = nullptr;
  SetComDelayFunction(nullptr);
}

void FaultCell::Heal() {
  ui.onProcessEvents = nullptr;
  line.End();
}

std::vector<uint8_t> RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 gen(seed);
  std::vector<uint8_t> bytes(count);
  for (auto& b : bytes) b = static_cast<uint8_t>(gen());
  return bytes;
}

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool FileExistsAt(const std::string& path) { return std::filesystem::exists(path); }

bool TemporaryLeftIn(const std::string& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with(".k7-")) return true;
  }
  return false;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool SameBytes(const std::vector<uint8_t>& a, std::size_t aFrom, const std::vector<uint8_t>& b, std::size_t bFrom,
               std::size_t count) {
  if (aFrom + count > a.size() || bFrom + count > b.size()) return false;
  return std::equal(a.begin() + aFrom, a.begin() + aFrom + count, b.begin() + bFrom);
}
