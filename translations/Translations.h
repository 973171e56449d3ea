#pragma once
// Which language our own texts speak, and loading their translation.
#include <string>

enum class Language { English, Russian };

// The language of the locale the environment names: the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty; Russian for "ru" and
// "ru_*", English for anything else or nothing. Read from the variables
// alone, so it works where no locale is installed. On Windows the user's
// display language.
Language LanguageFromEnvironment();

// Loads our texts' translation for `language` (Russian: every text; English:
// the plural forms) and Qt's own Russian texts for Russian, and routes
// Translate() through them. Needs the application object. False when a
// translation file was not found (the English source texts are used then).
bool InstallTranslations(Language language);
