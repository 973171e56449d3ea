#pragma once
// New, empty folders under the system's temporary folder, on every system.
#include <filesystem>
#include <string>

// Its name starts with `prefix`; an empty path when none could be made.
std::filesystem::path MakeTempDirectory(const std::string& prefix);

// A new folder for the object's lifetime, removed with all it holds (made
// writable first: a test may have taken rights away). path() is empty when
// none could be made.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "k7test.");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path of `name` inside it.
  std::string Path(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};
