#include "CliRun.h"

#include "RefusedPort.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Everything the child needs is prepared before the fork: a process with
// threads (the simulator's) may only make async-signal-safe calls between
// fork and exec.
struct ChildPlan {
  std::vector<std::string> strings;  // argv then envp texts
  std::vector<char*> argv, envp;
  std::string in = "/dev/null";
  std::string out, err;
  bool asOrdinaryUser = false;
};

void BuildPlan(const std::vector<std::string>& args, const std::map<std::string, std::string>& env, ChildPlan& plan) {
  std::vector<std::string> argvText{KAMEYA7_CLI};
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::map<std::string, std::string> environment;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::size_t eq = entry.find('=');
    if (eq != std::string::npos) environment[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  // The program's own lines in English unless a test names a locale.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) environment.erase(name);
  environment["LANG"] = "C.UTF-8";
  for (const auto& [name, value] : env) {
    if (value.empty()) {
      environment.erase(name);
    } else if (value == EmptyValue) {
      environment[name].clear();
    } else {
      environment[name] = value;
    }
  }
  plan.strings = argvText;
  for (const auto& [name, value] : environment) plan.strings.push_back(name + "=" + value);
  for (std::size_t i = 0; i < plan.strings.size(); ++i) {
    (i < argvText.size() ? plan.argv : plan.envp).push_back(plan.strings[i].data());
  }
  plan.argv.push_back(nullptr);
  plan.envp.push_back(nullptr);
}

[[noreturn]] void ExecChild(const ChildPlan& plan) {
  const int in = open(plan.in.c_str(), O_RDWR | O_NOCTTY);
  const int o = open(plan.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int e = open(plan.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (in < 0 || o < 0 || e < 0) _exit(126);
  dup2(in, 0);
  dup2(o, 1);
  dup2(e, 2);
  // The captures are open already: the ordinary user need not reach them.
  if (plan.asOrdinaryUser && geteuid() == 0 &&
      (setgroups(0, nullptr) != 0 || setgid(OrdinaryGroupId()) != 0 || setuid(OrdinaryUserId()) != 0))
    _exit(125);
  execve(plan.argv[0], plan.argv.data(), plan.envp.data());
  _exit(127);
}

// A pseudo-terminal's master side; `slave` gets the path of its other side.
int OpenTerminal(std::string& slave) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 || !ptsname(master)) {
    throw std::runtime_error("no pseudo-terminal");
  }
  slave = ptsname(master);
  return master;
}

}  // namespace

RunningCli::RunningCli(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                       CliInput input, bool asOrdinaryUser)
    : capture_(std::make_unique<TempDir>()) {
  ChildPlan plan;
  BuildPlan(args, env, plan);
  if (input == CliInput::Terminal) terminal_ = OpenTerminal(plan.in);
  plan.asOrdinaryUser = asOrdinaryUser;
  plan.out = capture_->Path("out");
  plan.err = capture_->Path("err");
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) ExecChild(plan);
  pid_ = child;
}

RunningCli::~RunningCli() {
  if (pid_ > 0) Finish();
  if (terminal_ >= 0) close(terminal_);
}

std::string RunningCli::ErrorSoFar() const { return ReadText(capture_->Path("err")); }

bool RunningCli::WaitForError(const std::string& text, int seconds) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (ErrorSoFar().find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    usleep(5000);
  }
  return true;
}

void RunningCli::Signal(int signal) {
  if (pid_ > 0) kill(pid_, signal);
}

CliResult RunningCli::Finish() {
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0) {
  }
  pid_ = -1;
  CliResult result;
  result.exited = WIFEXITED(status);
  result.code = result.exited ? WEXITSTATUS(status) : -1;
  result.out = ReadText(capture_->Path("out"));
  result.err = ReadText(capture_->Path("err"));
  return result;
}

CliResult RunningCli::FinishWithin(int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  bool stopped = false;
  while (true) {
    // Looks without reaping: Finish collects the status.
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid_) break;
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid_, SIGKILL);
      stopped = true;
      break;
    }
    usleep(5000);
  }
  CliResult result = Finish();
  result.stopped = stopped;
  return result;
}

CliResult RunCli(const std::vector<std::string>& args, const std::map<std::string, std::string>& env) {
  RunningCli running(args, env);
  return running.Finish();
}

CliResult RunCliAsOrdinaryUser(const std::vector<std::string>& args, const std::map<std::string, std::string>& env) {
  RunningCli running(args, env, CliInput::None, true);
  return running.Finish();
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}
