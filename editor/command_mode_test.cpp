#include "editor/command_mode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct KeywordCase {
  const char* name;
  std::string text;
  int opcode;
};

TEST(LookUpKeyword, GivesTheOpcodeOnlyForAnExactKeyword) {
  static const KeywordCase cases[] = {
      {"loc", "loc", 1},
      {"obj", "obj", 2},
      {"val", "val", 3},
      {"camval", "camval", 4},
      {"camsit", "camsit", 5},
      {"camal", "camal", 6},
      {"camno", "camno", 7},
      {"ret", "ret", 8},
      {"lobj", "lobj", 9},
      {"capitals", "LOC", 0},
      {"one capital", "Ret", 0},
      {"trailing blank", "loc ", 0},
      {"leading blank", " loc", 0},
      {"prefix of a keyword", "cam", 0},
      {"keyword with more after it", "lobjx", 0},
      {"empty", "", 0},
      {"predefined word", "help", 0},
  };
  for (const KeywordCase& c : cases)
    EXPECT_EQ(editor::lookUpKeyword(c.text), c.opcode) << c.name;
}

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
  for (const PhraseCase& c : cases)
    EXPECT_EQ(editor::phraseCanBeStored(c.phrase), c.storable) << c.name;
}

}  // namespace
