// The window program, run as a technician runs it (offscreen), ended in each
// way it can end: afterwards an ordinary user's program opens its port.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "RefusedPort.h"
#include "SilentPty.h"
#include "Simulator.h"
#include "TempDirectory.h"

namespace {

using Clock = std::chrono::steady_clock;

// The errno with which an ordinary user's open of `path` fails, 0 when it
// opens: the user's kameya7-cli would meet the same.
int OrdinaryUserOpenError(const std::string& path) {
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(OrdinaryGroupId()) != 0 || setuid(OrdinaryUserId()) != 0))
      _exit(255);
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    _exit(fd >= 0 ? 0 : errno);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

// kameya7 in a child process on the offscreen platform; `ports` names COM1...
pid_t StartProgram(const std::string& ports, const std::string& folder, bool pictureMode) {
  const pid_t child = fork();
  if (child != 0) return child;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("KAMEYA7_PORTS", ports.c_str(), 1);
  setenv("KAMEYA7_SYSFS_ROOT", folder.c_str(), 1);                    // no adapter to restart
  if (pictureMode) setenv("KAMEYA7_SCREENSHOTS", folder.c_str(), 1);  // answers its own message boxes
  const int quiet = open("/dev/null", O_WRONLY);
  dup2(quiet, 1);
  dup2(quiet, 2);
  execl(KAMEYA7_PROGRAM, KAMEYA7_PROGRAM, static_cast<char*>(nullptr));
  _exit(127);
}

// Waits for the program's end (a watchdog, not a measurement); true when it ended.
bool Ended(pid_t child, int& status) {
  const auto deadline = Clock::now() + std::chrono::seconds(120);
  while (Clock::now() < deadline) {
    if (waitpid(child, &status, WNOHANG) == child) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return false;
}

enum class Ending { PictureModeEnd, AfterFailedSearch, Terminated, HungUp, Interrupted };

struct EndCase {
  const char* name;
  Ending ending;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class ProgramEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(ProgramEnd, LeavesThePortFreeForTheNextProgram) {
  const EndCase& c = GetParam();
  TempDir folder;
  const bool silent = c.ending == Ending::AfterFailedSearch;
  std::unique_ptr<sim::Simulator> recorder;
  sim::SilentPty quiet;
  std::string port;
  if (silent) {
    ASSERT_TRUE(quiet.Start());
    port = quiet.DevicePath();
  } else {
    recorder = std::make_unique<sim::Simulator>(sim::Options{});
    ASSERT_TRUE(recorder->Start());
    port = recorder->DevicePath();
  }
  chmod(port.c_str(), 0666);  // rights are not what is tested: the exclusive use is
  ASSERT_EQ(OrdinaryUserOpenError(port), 0);

  const bool signalled = c.ending != Ending::PictureModeEnd && !silent;
  // A failed search leaves the last port it opened open: the silent one is COM16.
  const std::string ports = silent ? std::string(15, ':') + port : port;
  const pid_t program = StartProgram(ports, folder.Path(""), !signalled);
  if (signalled) {
    // Once the settings download is under way the port is the program's.
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (recorder->ReceivedFrames().size() < 20 && Clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_GE(recorder->ReceivedFrames().size(), 20u);
    EXPECT_EQ(OrdinaryUserOpenError(port), EBUSY);  // held for exclusive use while it runs
    const int signalNumber = c.ending == Ending::Terminated ? SIGTERM : c.ending == Ending::HungUp ? SIGHUP : SIGINT;
    kill(program, signalNumber);
  }
  int status = 0;
  ASSERT_TRUE(Ended(program, status));
  if (signalled) {
    EXPECT_TRUE(WIFSIGNALED(status)) << status;  // ended by the signal, as it would have been
  } else {
    EXPECT_TRUE(WIFEXITED(status)) << status;
  }
  EXPECT_EQ(OrdinaryUserOpenError(port), 0);
}

INSTANTIATE_TEST_SUITE_P(Program, ProgramEnd,
                         ::testing::Values(EndCase{"PictureModeEnd", Ending::PictureModeEnd},
                                           EndCase{"AfterFailedSearch", Ending::AfterFailedSearch},
                                           EndCase{"Terminated", Ending::Terminated}, EndCase{"HungUp", Ending::HungUp},
                                           EndCase{"Interrupted", Ending::Interrupted}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

}  // namespace
