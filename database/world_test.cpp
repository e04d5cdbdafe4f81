// Tests of the world's tables: creation, rounding, range-checked access and
// the error stop for a number out of range.
#include "database/world.h"

#include <gtest/gtest.h>

#include <limits>

namespace db {
namespace {

// Builds small worlds and checks how a number becomes a table entry: rounding first, then the
// range check, then the reference handed out. selectEntry and entryIndex are run on the same rows,
// since one must stop exactly where the other returns -1. The stopping cases are death tests: the
// call runs in a child process, which must exit with code 1 and print a line matching the pattern,
// so the test program itself survives.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(MakeTables, ElementZeroIsEmptyAndNewLocationsHaveNoPicture) {
  World world;
  makeLocationTable(world, 3);
  // Three locations need four elements because of element 0. The assertion is fatal since the
  // lines below index the vector.
  ASSERT_EQ(world.locations.size(), 4u);
  // The table is filled with "$" throughout and element 0 is cleared afterwards, so this fails if
  // that last step is lost.
  EXPECT_EQ(world.locations[0].picture, "");
  EXPECT_EQ(world.locations[0].description, "");
  for (int l = 1; l <= 3; ++l) {
    SCOPED_TRACE(l);
    EXPECT_EQ(world.locations[l].picture, "$");
    EXPECT_EQ(world.locations[l].description, "");
    EXPECT_EQ(world.locations[l].normalExits, "");
    EXPECT_EQ(world.locations[l].alternativeExits, "");
  }
  makeObjectTable(world, 2);
  ASSERT_EQ(world.objects.size(), 3u);
  for (const Object& o : world.objects) {
    EXPECT_EQ(o.name, "");
    EXPECT_EQ(o.place, "");
  }
}

TEST(MakeTables, RemakingATableEmptiesIt) {
  World world;
  makeLocationTable(world, 2);
  world.locations[1].description = "bosque";
  world.locations[2].picture = "claro.pcx";
  // Index 1 exists before and after the shrink, so its old text disappears only because every
  // element is replaced; a plain resize would keep "bosque".
  makeLocationTable(world, 1);
  ASSERT_EQ(world.locations.size(), 2u);
  EXPECT_EQ(world.locations[1].description, "");
  EXPECT_EQ(world.locations[1].picture, "$");
  makeLocationTable(world, 0);
  // A table made for 0 entries still holds element 0, which sets it apart from one never made,
  // whose size is 0.
  EXPECT_EQ(world.locations.size(), 1u);
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  // Negative halves go through floor: -2.5 gives -3 with a rest of 0.5, and as -3 is odd the
  // result is -2. The value 0.49999997 catches rounding done by adding 0.5 in single precision,
  // which would give 1.
  struct Case {
    const char* name;
    Number n;
    long long expected;
  } cases[] = {
      {"zero", 0, 0},
      {"half", 0.5f, 0},
      {"one and a half", 1.5f, 2},
      {"two and a half", 2.5f, 2},
      {"minus half", -0.5f, 0},
      {"minus one and a half", -1.5f, -2},
      {"minus two and a half", -2.5f, -2},
      {"just below a half", 0.49999997f, 0},
      {"just above a half", 0.50000006f, 1},
      {"up", 3.7f, 4},
      {"down", 3.2f, 3},
      {"negative up", -3.7f, -4},
      {"large whole", 16777216, 16777216},
      {"NaN", kNaN, 0},
      {"beyond long long", 1e30f, std::numeric_limits<long long>::max()},
      {"beyond long long negative", -1e30f, std::numeric_limits<long long>::min()},
      {"infinity", kInf, std::numeric_limits<long long>::max()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(roundHalfEven(c.n), c.expected);
  }
}

TEST(SelectEntry, RoundsNumbersInsideTheTable) {
  // With bound 12, 12.5 goes to the even 12 and stays inside; 13.5 with bound 13 goes to 14 and
  // appears among the stopping cases below.
  struct Case {
    const char* name;
    Number n;
    int upper;
    int expected;
  } cases[] = {
      {"zero is selectable", 0, 12, 0},
      {"upper bound", 12, 12, 12},
      {"minus half rounds to zero", -0.5f, 12, 0},
      {"half above an even bound rounds down to it", 12.5f, 12, 12},
      {"fraction rounds", 2.6f, 12, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(selectEntry(c.n, c.upper, "localidades"), c.expected);
    EXPECT_EQ(entryIndex(c.n, c.upper), c.expected);
  }
}

struct StopCase {
  const char* name;
  Number n;
  int upper;
  const char* table;
  const char* pattern;  // part of the error stop's line
};

TEST(SelectEntryDeathTest, NumbersOutsideTheTableStopTheProgram) {
  // This style runs the test binary afresh for each death test instead of continuing straight from
  // a fork, which is slower but does not depend on the parent's threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // NaN and the infinities must appear as words, because numberText alone would show them as 0 or
  // the largest float. A table name without a known singular, such as "dibujos", is printed
  // unchanged.
  const StopCase cases[] = {
      {"above the bound", 99, 12, "localidades", "localidad 99 \\(hay 12 localidades\\)"},
      {"negative", -1, 12, "localidades", "localidad -1 \\(hay 12"},
      {"rounds below zero", -0.6f, 12, "localidades", "localidad -.6 "},
      {"half above an odd bound rounds up past it", 13.5f, 13, "objetos",
       "objeto 13.5 \\(hay 13 objetos\\)"},
      {"NaN", kNaN, 40, "mensajes", "mensaje indefinido"},
      {"infinity", kInf, 40, "mensajes", "mensaje infinito"},
      {"minus infinity", -kInf, 40, "mensajes", "mensaje -infinito"},
      {"huge", 1e30f, 100, "valores", "valor 1E\\+30 \\(hay 100 valores\\)"},
      {"table of another name", 5, 3, "dibujos", "dibujos 5 \\(hay 3 dibujos\\)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(selectEntry(c.n, c.upper, c.table), testing::ExitedWithCode(1), c.pattern);
    // The predicate the author's tools use says the same without stopping.
    EXPECT_EQ(entryIndex(c.n, c.upper), -1);
  }
}

TEST(Accessors, ReachTheNumberedElement) {
  World world;
  makeLocationTable(world, 3);
  makeObjectTable(world, 2);
  // The writes go through the accessors and are read back from the world's own members, which
  // proves that references and not copies are returned. The 2.4 also shows that accessors round,
  // here to object 2.
  locationEntry(world, 2).description = "Un claro";
  objectEntry(world, 2.4f).name = "llave";
  messageEntry(world, 40) = "Fin";
  phraseEntry(world, 51) = "coger";
  actionLineEntry(actionsEntry(world, 3), 15).operand3 = 7;
  EXPECT_EQ(world.locations[2].description, "Un claro");
  EXPECT_EQ(world.objects[2].name, "llave");
  EXPECT_EQ(world.message[40], "Fin");
  EXPECT_EQ(world.commandPhrase[51], "coger");
  EXPECT_EQ(world.commandAction[3][15].operand3, 7);
  EXPECT_EQ(messageEntry(world, 0), "");
  EXPECT_EQ(phraseEntry(world, 0), "");
  EXPECT_EQ(locationEntry(world, 0).picture, "");
}

TEST(Accessors, EntryZeroOfATableNotMadeYetReadsEmpty) {
  World world;
  ASSERT_TRUE(world.locations.empty());
  Location& none = locationEntry(world, 0);
  EXPECT_EQ(none.description, "");
  none.description = "escrito";
  // This second call empties the shared element again, so the text written through the first
  // reference is gone.
  EXPECT_EQ(locationEntry(world, 0).description, "");
  EXPECT_TRUE(world.locations.empty());
  EXPECT_EQ(objectEntry(world, 0).name, "");
}

TEST(AccessorsDeathTest, NumbersBeyondEachTableStop) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  World world;
  // The expected bounds 12 and 4 come from the table sizes; locationCount and objectCount are
  // still 0 in this world.
  makeLocationTable(world, 12);
  makeObjectTable(world, 4);
  EXPECT_EXIT(locationEntry(world, 99), testing::ExitedWithCode(1),
              "localidad 99 \\(hay 12 localidades\\)");
  EXPECT_EXIT(objectEntry(world, 5), testing::ExitedWithCode(1), "objeto 5 \\(hay 4 objetos\\)");
  EXPECT_EXIT(messageEntry(world, 41), testing::ExitedWithCode(1),
              "mensaje 41 \\(hay 40 mensajes\\)");
  EXPECT_EXIT(phraseEntry(world, 52), testing::ExitedWithCode(1),
              "comando 52 \\(hay 51 comandos\\)");
  EXPECT_EXIT(actionsEntry(world, -1), testing::ExitedWithCode(1),
              "comando -1 \\(hay 51 comandos\\)");
  // The pattern leaves out the table's name and checks just the number and the bound.
  EXPECT_EXIT(actionLineEntry(world.commandAction[1], 16), testing::ExitedWithCode(1),
              " 16 \\(hay 15 ");
  // An unmade table counts as having 0 entries, so number 1 stops although number 0 is accepted.
  World empty;
  EXPECT_EXIT(locationEntry(empty, 1), testing::ExitedWithCode(1),
              "localidad 1 \\(hay 0 localidades\\)");
}

}  // namespace
}  // namespace db
