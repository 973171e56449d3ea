#pragma once
// The command line's words for what a check of a settings or storage file
// found (DataFileCheck.h): one text each, from one table.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "DataFileCheck.h"

std::string FileFindingText(const FileFinding& finding);

// Why `size` bytes cannot be a settings file, or a storage file, worded;
// empty when they can.
std::string SettingsFileSizeProblem(std::size_t size);
std::string StorageFileSizeProblem(std::size_t size);

// Every damaged part of a settings image, worded (FindSettingsDamage).
std::vector<std::string> SettingsDamage(std::span<const uint8_t> image);
