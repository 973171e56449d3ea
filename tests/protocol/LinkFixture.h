#pragma once
// Opens COM1 on a device of the test's own (the simulator or a scripted
// pty), as the search leaves it: port open at 38400 baud, LinkOpen true.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "COM_PORT.h"
#include "FindRecorder.h"
#include "Pribor_Fun.h"
#include "ScriptedInteraction.h"
#include "Simulator.h"
#include "TestEnvironment.h"

using Frame = std::array<uint8_t, 11>;

// Points COM1, COM2, ... at the given device paths ("" = missing port).
inline void SetPorts(const std::vector<std::string>& paths) {
  std::string list;
  for (size_t i = 0; i < paths.size(); ++i) list += (i ? ":" : "") + paths[i];
  SetTestEnv("KAMEYA7_PORTS", list);
}

inline bool OpenLinkOn(const std::string& devicePath) {
  SetPorts({devicePath});
  if (!ComOpen(1, 38400, true, false)) return false;
  LinkOpen = true;
  return true;
}

inline void CloseLink() {
  LinkOpen = false;
  SearchActive = false;
  ComClose();
}

// Records what the search and SendCommand report.
class RecordingListener : public FindListener {
 public:
  std::vector<std::string> lines;
  std::vector<int> progress;
  int shows = 0;
  void ShowFindWindow() override { ++shows; }
  void FindLog(const std::string& line) override { lines.push_back(line); }
  void FindProgress(int position) override { progress.push_back(position); }
};

inline sim::Options StillCrane() {
  sim::Options options;
  options.craneMoves = false;
  return options;
}

// The simulator on COM1, with the frames it received and its storage memory
// at hand.
class SimulatorTest : public ::testing::Test {
 protected:
  explicit SimulatorTest(sim::Options options = StillCrane()) : simulator(std::move(options)) {}

  void SetUp() override {
    ASSERT_TRUE(simulator.Start());
    ASSERT_TRUE(OpenLinkOn(simulator.DevicePath()));
    simulator.ClearReceived();
  }
  void TearDown() override { CloseLink(); }

  std::vector<std::array<uint8_t, 11>> Frames() const { return simulator.ReceivedFrames(); }
  // (code, address) of every frame since the last check.
  std::vector<std::pair<int, int>> TakeExchanges() {
    std::vector<std::pair<int, int>> out;
    for (const auto& f : Frames()) out.emplace_back(f[0], f[7] | f[8] << 8);
    simulator.ClearReceived();
    return out;
  }

  // The recorder's storage memory, written and read behind the link's back.
  void SetStorage(int32_t address, const std::vector<uint8_t>& bytes) {
    simulator.WithMemories(
        [&](sim::Memories& m) { std::copy(bytes.begin(), bytes.end(), m.storage.begin() + address); });
  }
  std::vector<uint8_t> Storage(int32_t address, size_t count) {
    return simulator.WithMemories([&](sim::Memories& m) {
      return std::vector<uint8_t>(m.storage.begin() + address, m.storage.begin() + address + count);
    });
  }

  ScriptedInteraction ui;
  sim::Simulator simulator;
};
