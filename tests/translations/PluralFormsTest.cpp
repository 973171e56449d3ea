// Every count in a message takes the plural form of its number, in Russian
// (one: 1, 21, 31; few: 2, 4, 254; many: 5, 11) and in English, through the
// program's installed translations.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>
#include <vector>

#include "Translate.h"
#include "Translations.h"

namespace {

enum Form { One, Few, Many };

struct Count {
  int n;
  Form russian;
};
// Worked out by hand from Russian grammar, not from the translation rules.
const std::vector<Count> Counts = {{1, One},   {2, Few},  {4, Few},  {5, Many},
                                   {11, Many}, {21, One}, {31, One}, {254, Few}};

struct Message {
  const char* context;
  const char* source;
  const char* russian[3];  // the counted word after the number: one, few, many
  const char* english[2];  // 1, others
};

const std::vector<Message> Messages = {
    {"DataFileCheck",
     "settings %1 (%2): length byte %3 beyond its slot of %n character(s)",
     {"знак", "знака", "знаков"},
     {"character", "characters"}},
    {"StorageReport",
     "length byte %1 beyond its slot of %n character(s)",
     {"знак", "знака", "знаков"},
     {"character", "characters"}},
    {"StorageReportText",
     "(length byte %1 beyond its slot of %n character(s))",
     {"знак", "знака", "знаков"},
     {"character", "characters"}},
    {"DataFileCheck", "%n byte(s)", {"байт", "байта", "байт"}, {"byte", "bytes"}},
    {"DataFileCheck",
     "settings %1 (mode count): %2 above the %n record(s) of the capacity table",
     {"записи", "записей", "записей"},
     {"record", "records"}},
    {"OfflineMode",
     "the text at address %1 is %2 long, and its field holds at most %n character(s)",
     {"знака", "знаков", "знаков"},
     {"character", "characters"}},
    {"StorageReportText",
     "%n of %1 slots in use, in address order",
     {"место", "места", "мест"},
     {"of %1 slots", "of %1 slots"}},
    {"TraceDecode", "a line longer than %n byte(s)", {"байта", "байт", "байт"}, {"byte", "bytes"}},
};

QCoreApplication& Application() {
  static int argc = 1;
  static char name[] = "test_translations";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return app;
}

TEST(PluralForms, EachCountTakesTheFormOfItsNumber) {
  Application();
  for (const Language language : {Language::Russian, Language::English}) {
    ASSERT_TRUE(InstallTranslations(language));
    for (const Message& m : Messages) {
      for (const Count& c : Counts) {
        const std::string word = language == Language::Russian ? m.russian[c.russian] : m.english[c.n == 1 ? 0 : 1];
        const std::string text = Translate(m.context, m.source, nullptr, c.n);
        EXPECT_NE(text.find(std::to_string(c.n) + " " + word), std::string::npos)
            << text << " (" << m.source << ", " << c.n << ")";
        const bool russianText = text.find("\xD0") != std::string::npos || text.find("\xD1") != std::string::npos;
        EXPECT_EQ(russianText, language == Language::Russian) << text;
      }
    }
  }
}

}  // namespace
