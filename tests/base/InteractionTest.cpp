#include "Interaction.h"

#include <gtest/gtest.h>

// With no interaction installed nobody can answer: a question is refused,
// never taken as a Yes (a destructive write must not go ahead unasked), and
// a file dialog is cancelled.
TEST(DefaultInteraction, RefusesEveryQuestionAndCancelsEveryDialog) {
  SetInteraction(nullptr);
  EXPECT_EQ(UI().AskYesNo("Вы уверены в правильности установок ?"), Answer::No);
  EXPECT_EQ(UI().AskYesNoCancel("Сохранить в файле установки крана?"), Answer::Cancel);
  EXPECT_EQ(UI().OpenFileDialog({}), std::nullopt);
  EXPECT_EQ(UI().SaveFileDialog({}), std::nullopt);
}
