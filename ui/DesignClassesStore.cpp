#include "DesignClassesStore.h"

#include "DutyClass.h"

namespace {

// Serial numbers are the recorder's texts: any character, '/' and '\'
// included, which a settings key would take for groups. Hex keeps them apart.
QString KeyOf(const QString& serialNumber) {
  return QStringLiteral("DesignClasses/") + QString::fromLatin1(serialNumber.trimmed().toUtf8().toHex());
}

}  // namespace

DesignClassesStore::DesignClassesStore()
    : settings_(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("kameya7"), QStringLiteral("kameya7")) {}

DesignClassesStore::DesignClassesStore(const QString& iniFile) : settings_(iniFile, QSettings::IniFormat) {}

std::optional<DesignClasses> DesignClassesStore::Find(const QString& serialNumber) const {
  if (serialNumber.trimmed().isEmpty()) return std::nullopt;
  const QVariant stored = settings_.value(KeyOf(serialNumber));
  if (!stored.isValid()) return std::nullopt;
  return ParseDesignClasses(stored.toString().toStdString());
}

void DesignClassesStore::Store(const QString& serialNumber, std::optional<DesignClasses> classes) {
  if (serialNumber.trimmed().isEmpty()) return;
  if (classes) {
    settings_.setValue(KeyOf(serialNumber), QString::fromStdString(DesignClassesText(*classes)));
  } else {
    settings_.remove(KeyOf(serialNumber));
  }
  settings_.sync();
}
