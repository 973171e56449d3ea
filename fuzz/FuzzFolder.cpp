/*
 * Gives the fuzz targets one temporary folder per process, made on first use, and writes their
 * input files.
 */
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzInteraction.h"

const std::string& FuzzFolder() {
  static const std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "k7-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::string("/tmp");
    // Removed again when the fuzzer ends normally.
    static const std::string made = pattern;
    // atexit takes a plain function, so the lambda cannot capture; `made` is static and built
    // before the registration, so it still exists when the handler runs.
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(made, ignored);
    });
    return pattern;
  }();
  return folder;
}

void WriteFuzzFile(const std::string& path, const uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
