// The action table: opcodes, keywords and the operands each selects.
#include "database/actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct KeywordCase {
  const char* name;
  std::string text;
  int opcode;
};

// The keywords come first, then near misses by case, blank or length, which must give 0: the match
// is on the whole text, so "cam" does not find camval.
TEST(MicrolanguageOpcode, GivesTheOpcodeOnlyForAnExactKeyword) {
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
  for (const KeywordCase& c : cases) EXPECT_EQ(db::microlanguageOpcode(c.text), c.opcode) << c.name;
}

// Guards the order of the table's rows: actionInfo finds a row by position, so two swapped rows
// would show the wrong opcode here. 0 and 16 are the nearest numbers outside.
TEST(ActionTable, HoldsEachOpcodeAtItsOwnNumber) {
  for (int op = 1; op <= db::kLastPredefinedOp; ++op) {
    // ASSERT, since the next line dereferences the pointer.
    ASSERT_NE(db::actionInfo(op), nullptr) << op;
    EXPECT_EQ(db::actionInfo(op)->opcode, op);
  }
  EXPECT_EQ(db::actionInfo(0), nullptr);
  EXPECT_EQ(db::actionInfo(16), nullptr);
}

// Stored opcodes can hold fractions, and neither rounding nor truncation may turn one into an
// action: 3.0001 is not 3 and 2.5 is not 2.
TEST(WholeOpcode, TakesOnlyExactWholeNumbersOfTheTable) {
  struct Case {
    const char* name;
    db::Number stored;
    int opcode;
  };
  static const Case cases[] = {
      {"first", 1, 1},       {"last", 15, 15},           {"zero", 0, 0},      {"beyond", 16, 0},
      {"fraction", 2.5f, 0}, {"near whole", 3.0001f, 0}, {"negative", -1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(db::wholeOpcode(c.stored), c.opcode) << c.name;
}

}  // namespace

TEST(RunLineCount, EndsAtThePredefinedLineOrTheFirstRetOrLobj) {
  struct Case {
    const char* name;
    std::vector<db::Number> opcodes;  // lines 1, 2, ...; the rest hold 0
    int lines;
  };
  const Case cases[] = {
      {"predefined alone", {db::kOpMessage, db::kOpLoc, db::kOpRet}, 1},
      {"last predefined", {db::kOpInventory}, 1},
      {"ret ends", {db::kOpLoc, db::kOpCamval, db::kOpRet, db::kOpLobj}, 3},
      {"lobj ends", {db::kOpLobj, db::kOpRet}, 1},
      {"predefined later does not end", {db::kOpLoc, db::kOpTake, db::kOpRet}, 3},
      {"fractional ret does not end", {db::kOpLoc, 8.5f, 0, db::kOpRet}, 4},
      {"no end runs every line", {db::kOpCamval}, db::kActionLines},
      {"empty program", {}, db::kActionLines},
  };
  for (const Case& c : cases) {
    // The braces zero the table, so lines a case does not give hold opcode 0, which ends nothing;
    // that is why the empty program counts every line.
    db::ActionTable table{};
    // Program lines count from 1, so the first opcode goes to table[1].
    for (std::size_t i = 0; i < c.opcodes.size(); ++i) table[i + 1].opcode = c.opcodes[i];
    EXPECT_EQ(db::runLineCount(table), c.lines) << c.name;
  }
}
