#pragma once
// Small fixtures of the link tests: a pseudo-terminal whose master side the
// test holds, a temporary directory, and a scoped environment variable.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A pseudo-terminal; the port under test opens the slave, the test talks
// through the master.
class PseudoTerminal {
 public:
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  bool ok() const { return master_ >= 0; }
  int master() const { return master_; }
  const std::string& slavePath() const { return slavePath_; }

  void Write(const std::vector<uint8_t>& bytes) const;
  // Up to `count` bytes, waiting at most `timeoutMs` for them.
  std::vector<uint8_t> Read(size_t count, int timeoutMs = 2000) const;

 private:
  int master_ = -1;
  std::string slavePath_;
};

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Sets (or, with nullopt, unsets) an environment variable for its lifetime.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, const std::optional<std::string>& value);
  ~ScopedEnv();

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

// Writes `text` to `file`, creating the folders on the way.
void WriteFile(const std::filesystem::path& file, const std::string& text);
std::string ReadFile(const std::filesystem::path& file);
