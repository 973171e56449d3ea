#include "Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <climits>
#include <cstdlib>

#include "Translate.h"

namespace {

// A count Qt takes (an int) that picks the same plural form as `n` in every
// language: the same last two digits, and more than 1.
int PluralStandIn(long long n) { return static_cast<int>(1000000000 + n % 1000000); }

// Qt's translation, with a count beyond an int's (a file of more than
// 2 GiB) shown whole: the stand-in Qt filled in is replaced by it.
std::string TranslateWithQt(const char* context, const char* source, const char* disambiguation, long long n) {
  if (n <= INT_MAX)
    return QCoreApplication::translate(context, source, disambiguation, static_cast<int>(n)).toStdString();
  const int standIn = PluralStandIn(n);
  return QCoreApplication::translate(context, source, disambiguation, standIn)
      .replace(QString::number(standIn), QString::number(n))
      .toStdString();
}

// Installed: <prefix>/share/kameya7/translations beside <prefix>/bin; the
// Windows program folder: translations/ beside the program; else the build
// tree's.
QStringList TranslationFolders() {
  const QString programFolder = QCoreApplication::applicationDirPath();
  return {programFolder + QStringLiteral("/../share/kameya7/translations"),
          programFolder + QStringLiteral("/translations"), QStringLiteral(K7_BUILD_TRANSLATIONS_DIR)};
}

bool LoadOurTexts(QTranslator& translator, const QString& name) {
  for (const QString& folder : TranslationFolders()) {
    // The first folder with a loadable file wins, so an installed copy goes before the build
    // tree's.
    if (translator.load(name, QDir::cleanPath(folder))) return true;
  }
  return false;
}

#ifndef _WIN32
bool IsRussian(const char* locale) {
  // The character after "ru" must end the language code: "ru" and "ru_RU.UTF-8" match, "run" does
  // not.
  return locale[0] == 'r' && locale[1] == 'u' && (locale[2] == '\0' || locale[2] == '_' || locale[2] == '.');
}
#endif

}  // namespace

Language LanguageFromEnvironment() {
#ifdef _WIN32
  return QLocale::system().language() == QLocale::Russian ? Language::Russian : Language::English;
#else
  // The first variable that is set and not empty decides, so LC_ALL=C gives English even with
  // LANG=ru_RU.UTF-8.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return IsRussian(value) ? Language::Russian : Language::English;
  }
  return Language::English;
#endif
}

bool InstallTranslations(Language language) {
  // Live as long as the program: the application keeps pointers to them.
  static QTranslator ours, qtOwn;
  const bool russian = language == Language::Russian;
  // The translator installed last is asked first: ours, then Qt's.
  if (russian && qtOwn.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&qtOwn);
  const bool loaded = LoadOurTexts(ours, russian ? QStringLiteral("kameya7_ru") : QStringLiteral("kameya7_en"));
  if (loaded) QCoreApplication::installTranslator(&ours);
  SetTranslateFunction(&TranslateWithQt);
  return loaded;
}
