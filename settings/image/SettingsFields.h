#pragma once
// The declarative map of every settings field: address, type, unit, short
// name and meaning. The dialogs and the live computation use the constants
// of AddressMap.h; tools that print or compare settings files walk this list.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

enum class FieldType : uint8_t {
  Byte,     // unsigned byte (a count or a number)
  Flag,     // byte read as on when non-zero (255 / 0 written)
  Float24,  // three bytes, see Float24.h
  Text,     // counted string: length byte + up to maxLength Windows-1251 bytes
};

// One entry of the map: a single field, or the same field in `count`
// records `stride` bytes apart.
struct SettingsField {
  int32_t address;  // of the field in the first record
  FieldType type;
  int32_t maxLength;    // Text: most characters (slot of maxLength + 1 bytes)
  int32_t count;        // records (1 for a single field)
  int32_t stride;       // bytes between records (0 when count is 1)
  int32_t firstNumber;  // number of the first record in names (0 or 1)
  const char* record;   // record label in names ("capacity record"); "" when single
  const char* name;     // short name (English, UTF-8)
  const char* unit;     // "m", "V", "t", "°", ... ("" when none)
  const char* meaning;  // one sentence
  bool alias;           // a second reading of bytes that another field covers
  int32_t divisor = 1;  // Float24: shown in `unit` as the stored value / divisor
};

// Bytes that one record's field occupies.
int32_t FieldSize(const SettingsField& field);

// The whole map, in address order (aliases directly after the field they
// share bytes with).
std::span<const SettingsField> SettingsFieldTable();

// One concrete field: an entry of the map in one of its records.
struct SettingsFieldInstance {
  const SettingsField* field;
  int32_t record;    // 0-based record index (0 for a single field)
  int32_t address;   // field->address + record * field->stride
  int32_t size;      // FieldSize(*field)
  std::string name;  // "capacity record 3: reach 1", "reference voltage"
};

// Every concrete field in address order; aliases are left out unless asked.
std::vector<SettingsFieldInstance> ExpandSettingsFields(bool withAliases = false);

// The concrete, non-alias field covering byte `address`, if any.
bool FindSettingsField(int32_t address, SettingsFieldInstance& found);
