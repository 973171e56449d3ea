#pragma once
// The crane's design classes from its passport, remembered per crane serial
// number in the program's settings, so that the next storage file of the
// same crane is classified against them again.
#include <QSettings>
#include <QString>
#include <optional>

// DutyClass.h; the settings layer stays behind the windows' headers.
struct DesignClasses;

class DesignClassesStore {
 public:
  // The program's own settings (per user: the registry on Windows, a file
  // under ~/.config on Linux).
  DesignClassesStore();
  // Another settings store (the tests' file).
  explicit DesignClassesStore(const QString& iniFile);

  // What was stored for this serial number; nothing for an empty one.
  std::optional<DesignClasses> Find(const QString& serialNumber) const;
  // Stores the classes, or with nullopt forgets them. An empty serial number
  // stores nothing.
  void Store(const QString& serialNumber, std::optional<DesignClasses> classes);

 private:
  mutable QSettings settings_;
};
