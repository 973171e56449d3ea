#include "FileCheckText.h"

#include "Translate.h"

namespace {

using Kind = FileFinding::Kind;
using File = FileFinding::File;

std::string Bytes(std::size_t size) { return Translate("DataFileCheck", "%n byte(s)", nullptr, CountOf(size)); }

std::string SizeText(const FileFinding& f) {
  const bool settings = f.file == File::Settings;
  switch (f.kind) {
    case Kind::Empty: return Translate("DataFileCheck", "the file is empty");
    case Kind::StorageFile:
      return FillIn(Translate("DataFileCheck", "%1: a storage file (.nkp), not a settings file"), {Bytes(f.size)});
    case Kind::SettingsFile:
      return FillIn(Translate("DataFileCheck", "%1: a settings file (.krn), not a storage file"), {Bytes(f.size)});
    case Kind::Truncated:
      return settings ? FillIn(Translate("DataFileCheck", "truncated: %1, a settings file holds %2"),
                               {Bytes(f.size), Bytes(f.expected)})
                      : FillIn(Translate("DataFileCheck", "truncated: %1 of %2 (a read-out that stopped part-way?)"),
                               {Bytes(f.size), Bytes(f.expected)});
    case Kind::TooLong:
      return settings ? FillIn(Translate("DataFileCheck", "%1: not a settings file (it holds %2)"),
                               {Bytes(f.size), Bytes(f.expected)})
                      : FillIn(Translate("DataFileCheck", "%1: not a storage file (it holds %2)"),
                               {Bytes(f.size), Bytes(f.expected)});
    default: return {};
  }
}

}  // namespace

std::string FileFindingText(const FileFinding& f) {
  switch (f.kind) {
    case Kind::Erased: return Translate("DataFileCheck", "every byte is 0xFF: erased settings memory");
    case Kind::TextLength:
      return FillIn(Translate("DataFileCheck", "settings %1 (%2): length byte %3 beyond its slot of %n character(s)",
                              nullptr, CountOf(f.limit)),
                    {std::to_string(f.address), f.name, std::to_string(f.found)});
    case Kind::ModeCount:
      return FillIn(
          Translate("DataFileCheck", "settings %1 (mode count): %2 above the %n record(s) of the capacity table",
                    nullptr, CountOf(f.limit)),
          {std::to_string(f.address), std::to_string(f.found)});
    default: return SizeText(f);
  }
}

std::string SettingsFileSizeProblem(std::size_t size) {
  const auto finding = CheckSettingsFileSize(size);
  return finding ? FileFindingText(*finding) : std::string();
}

std::string StorageFileSizeProblem(std::size_t size) {
  const auto finding = CheckStorageFileSize(size);
  return finding ? FileFindingText(*finding) : std::string();
}

std::vector<std::string> SettingsDamage(std::span<const uint8_t> image) {
  std::vector<std::string> texts;
  for (const FileFinding& finding : FindSettingsDamage(image)) texts.push_back(FileFindingText(finding));
  return texts;
}
