/*
 * Makes randomly named folders under the system's temporary directory and removes them with their
 * contents.
 */
#include "TempDirectory.h"

#include <random>

std::filesystem::path MakeTempDirectory(const std::string& prefix) {
  std::error_code error;
  const std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) return {};
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate = base / (prefix + std::to_string(random() % 1000000000));
    // An existing name returns false, and another number is tried.
    if (std::filesystem::create_directory(candidate, error)) return candidate;
  }
  return {};
}

TempDir::TempDir(const std::string& prefix) : path_(MakeTempDirectory(prefix)) {}

TempDir::~TempDir() {
  if (path_.empty()) return;
  namespace fs = std::filesystem;
  std::error_code ignored;
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  for (const auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
    // Restores rights a test took away, which could block the removal. Links are skipped because
    // the change would reach their targets.
    if (!entry.is_symlink(ignored)) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(path_, ignored);
}
