/*
 * Checks phraseCanBeStored against a table of phrases, some to be accepted and some refused.
 */
#include "editor/command_mode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PhraseCase {
  const char* name;
  std::string phrase;
  bool storable;
};

TEST(PhraseCanBeStored, RefusesWhatTheGameFileCannotGiveBack) {
  static const PhraseCase cases[] = {
      {"verb", "coger", true},
      {"verb and noun", "abrir puerta", true},
      {"empty phrase", "", true},
      {"trailing blank", "abrir ", true},
      {"quote inside", "decir \"hola\"", true},
      {"comma", "abrir,puerta", false},
      {"comma at the end", "abrir,", false},
      {"leading blank", " abrir", false},
      {"leading quote", "\"abrir", false},
  };
  // EXPECT_EQ goes on after a failure, so one run reports each wrong row by its name.
  for (const PhraseCase& c : cases)
    EXPECT_EQ(editor::phraseCanBeStored(c.phrase), c.storable) << c.name;
}

}  // namespace
