// The scripted interaction fails the test on anything that was not scripted
// and on what was scripted but never used.
#include "ScriptedInteraction.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// Calls go through UI(), which also shows that the constructor installed the script. Every entry
// is used, so the destructor adds no failure.
TEST(ScriptedInteraction, AnswersFromTheScriptInOrder) {
  ScriptedInteraction ui;
  ui.answers = {Answer::No, Answer::Cancel};
  ui.expectedMessages = {"Такого файла нет !"};
  ui.openFiles = {std::string("a.krn"), std::nullopt};
  EXPECT_EQ(UI().AskYesNo("q1"), Answer::No);
  EXPECT_EQ(UI().AskYesNoCancel("q2"), Answer::Cancel);
  UI().ShowMessage("Такого файла нет !");
  EXPECT_EQ(UI().OpenFileDialog({}), "a.krn");
  EXPECT_EQ(UI().OpenFileDialog({}), std::nullopt);
  EXPECT_EQ(ui.questions, (std::vector<std::string>{"q1", "q2"}));
}

TEST(ScriptedInteraction, AnUnscriptedQuestionFailsAndIsRefused) {
  // The macro wants exactly one failure containing the text. The object lives inside the statement
  // so that its destructor's reports count too, and a wrong answer would add a second failure.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedInteraction ui;
        EXPECT_EQ(UI().AskYesNo("Вы уверены ?"), Answer::No);
      },
      "unscripted question \"Вы уверены ?\"");
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedInteraction ui;
        EXPECT_EQ(UI().AskYesNoCancel("Сохранить ?"), Answer::Cancel);
      },
      "unscripted question \"Сохранить ?\"");
}

TEST(ScriptedInteraction, UnscriptedOrWrongMessagesAndDialogsFail) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedInteraction ui;
        UI().ShowMessage("Ошибка !");
      },
      "unscripted message \"Ошибка !\"");
  // ShowError is checked against the same list as ShowMessage. The wrong text must also use up its
  // entry, or the destructor would report "Готово" as a second failure.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedInteraction ui;
        ui.expectedMessages = {"Готово"};
        UI().ShowError("Ошибка !");
      },
      "message \"Ошибка !\" shown where \"Готово\" was scripted");
  // Only the start of the failure text is compared, not the filter that follows it.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedInteraction ui;
        FileDialogDescription dialog;
        dialog.filter = "Файлы параметров крана|*.krn";
        EXPECT_EQ(UI().SaveFileDialog(dialog), std::nullopt);
      },
      "unscripted save-file dialog");
}

TEST(ScriptedInteraction, ScriptLeftUnusedFails) {
  // Nothing is asked here: the failure comes from the destructor at the closing brace.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedInteraction ui;
        ui.answers = {Answer::Yes};
      },
      "scripted answer Yes left unused");
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedInteraction ui;
        ui.expectedMessages = {"Готово"};
      },
      "scripted message \"Готово\" never shown");
  // A scripted cancel is an entry like any other and has to be used.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedInteraction ui;
        ui.openFiles = {std::nullopt};
      },
      "scripted open-file choice cancel left unused");
}
