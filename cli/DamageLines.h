#pragma once
// The damaged parts of an input file on stderr, as show, report and print
// list them: one line each, "kameya7-cli: FILE: what", at most 20, then how
// many more there are.
#include <cstddef>
#include <string>
#include <vector>

inline constexpr std::size_t MostDamageLines = 20;

// ExitDamaged when there is any damage, ExitOk otherwise.
int PrintDamage(const std::string& path, const std::vector<std::string>& damage);
