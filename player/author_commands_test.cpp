/*
 * Checks findCommandSlot and matchAndRunCommand against small worlds built in memory, comparing
 * the slot, the screen text and the player's state with tables of cases. A case builds its world
 * and installs it with useWorld before acting, because the code under test reads the globals
 * gWorld and gPlayer. Table cases pass the typed line through prepareCommand first, so matching
 * sees the verb and rest a player would produce. Numbers outside their table end the process and
 * so have a death test of their own.
 */
#include "player/author_commands.h"

#include <gtest/gtest.h>

#include <functional>

#include "player/command_input.h"
#include "player/player_state.h"
#include "player/player_test_support.h"

namespace player {
namespace {

using fixtures::Line;

// The opcode is kept beside the phrase because it decides the matching: 11, 12 and 13 leave the
// typed rest uncompared, while other opcodes need it to be equal.
struct Phrase {
  const char* text;
  int opcode;  // of line 1
};

// The order of phrases matters, since the search takes the lowest slot that accepts: with "mi"
// before "mirar", typing "mirar" gives slot 1 although slot 2 holds the exact phrase.
struct MatchCase {
  const char* name;
  std::vector<Phrase> phrases;  // slots 1, 2, ...
  const char* typed;            // the player's line
  int slot;                     // expected match, 0 = none
};

// A typed rest ends in the blank splitInput appends and a phrase rest does not, so their lengths
// must differ by one: "puerta" (6) accepts "puerta " (7). The phrase "mirar " has an empty rest
// after its blank and would need a typed rest of one blank, which plain "mirar" does not leave.
// Articles are removed from the input alone, so the phrase "abrir la puerta" cannot equal the rest
// "puerta ".
const MatchCase kMatchCases[] = {
    {"single word matches single word", {{"mirar", 10}}, "mirar", 1},
    {"extra words do not match a message", {{"mirar", 10}}, "mirar cuadro", 0},
    {"extra words match a move", {{"mirar", 11}}, "mirar cuadro", 1},
    {"extra words match a take", {{"mirar", 12}}, "mirar cuadro", 1},
    {"extra words match a drop", {{"mirar", 13}}, "mirar cuadro", 1},
    {"extra words do not match the exits", {{"mirar", 14}}, "mirar cuadro", 0},
    {"extra words do not match a program", {{"mirar", 1}}, "mirar cuadro", 0},
    {"phrase verb is a prefix of the typed verb", {{"exa cuadro", 10}}, "examinar cuadro", 1},
    {"typed verb shorter than the phrase verb", {{"exa cuadro", 10}}, "ex cuadro", 0},
    {"typed prefix of a longer phrase verb", {{"examinar", 10}}, "exa", 0},
    {"capitals differ", {{"mirar", 10}}, "Mirar", 0},
    {"article removed from the input only", {{"abrir puerta", 10}}, "abrir la puerta", 1},
    {"article in the phrase stays", {{"abrir la puerta", 10}}, "abrir la puerta", 0},
    {"two blanks in the input", {{"abrir puerta", 10}}, "abrir  puerta", 0},
    {"rest compared exactly", {{"abrir puerta", 10}}, "abrir puertas", 0},
    {"rest missing", {{"abrir puerta", 10}}, "abrir", 0},
    {"take phrase answers its verb", {{"coger", 12}}, "coger", 1},
    {"take phrase answers verb and noun", {{"coger", 12}}, "coger llave", 1},
    {"take phrase answers a longer verb", {{"coger", 12}}, "cogerla", 1},
    {"first matching slot wins", {{"mirar", 10}, {"mirar", 10}}, "mirar", 1},
    {"later slot when the first does not match", {{"abrir", 10}, {"mirar", 10}}, "mirar", 2},
    {"prefix slot before the exact one", {{"mi", 10}, {"mirar", 10}}, "mirar", 1},
    {"free slot never matches", {{"", 10}, {"mirar", 10}}, "mirar", 2},
    {"free slot alone", {{"", 12}}, "mirar", 0},
    {"phrase with a trailing blank wants a blank rest", {{"mirar ", 10}}, "mirar", 0},
    {"phrase and input both two words", {{"dar pan", 10}}, "dar el pan", 1},
};

TEST(FindCommandSlotTest, MatchesByPrefixVerbAndExactRest) {
  for (const MatchCase& c : kMatchCases) {
    SCOPED_TRACE(c.name);
    db::World world = fixtures::finishedWorld(1, 0);
    int slot = 1;
    for (const Phrase& p : c.phrases) {
      fixtures::setCommand(world, slot++, p.text,
                           {Line{static_cast<db::Number>(p.opcode), 1, 0, 0}});
    }
    fixtures::useWorld(world);
    PreparedCommand command = prepareCommand(c.typed);
    EXPECT_EQ(findCommandSlot(command.verb, command.rest), c.slot);
  }
}

// Slot 51 is the last one, so this fails if the search loop stops one short of its inclusive
// bound.
TEST(FindCommandSlotTest, SlotFiftyOneIsSearchedToo) {
  db::World world = fixtures::finishedWorld(1, 0);
  fixtures::setCommand(world, 51, "bailar", {Line{10, 1, 0, 0}});
  fixtures::useWorld(world);
  EXPECT_EQ(findCommandSlot("bailar", ""), 51);
}

TEST(MatchAndRunCommandTest, NoMatchIsNotUnderstood) {
  fixtures::useWorld(fixtures::finishedWorld(1, 0));
  fixtures::ScreenAndKeys io;
  matchAndRunCommand("volar", "");
  EXPECT_EQ(io.text(), "Lo siento,pero no te puedo comprender.\n");
}

// The world the programs run in:
//   1 "Sala"    normal north to 2, alternative north to 2 and east to 3
//   2 "Pasillo" normal south to 1, alternative fatal
//   3 "Torre"   end location; alternative no exits
// object 1 "llave" at 1, object 2 "espada" at 3; messages "M1".."M9",
// 39 "MUERTO", 40 "FIN".
db::World programWorld() {
  // Exit strings hold two digits per direction, north first, then east and south: "02030000" is
  // north to 2 and east to 3. A 99 in the first pair makes Torre an end location, and a 99 in the
  // third makes Pasillo fatal once its alternative exits are in use. Places are two characters
  // padded with a blank, the form lobj also writes.
  db::World world = fixtures::finishedWorld(3, 2);
  world.locations[1] = {"Sala", "02000000", "02030000", "$"};
  world.locations[2] = {"Pasillo", "00000100", "00009900", "$"};
  world.locations[3] = {"Torre", "99000000", "", "$"};
  world.objects[1] = {"llave", " 1"};
  world.objects[2] = {"espada", " 3"};
  // Each message names its own number, so the expected screen shows which operand was printed and
  // in what order.
  for (int m = 1; m <= 9; ++m) world.message[m] = "M" + std::to_string(m);
  world.message[39] = "MUERTO";
  world.message[40] = "FIN";
  return world;
}

struct ProgramCase {
  const char* name;
  std::vector<Line> lines;  // of the command "hacer", slot 1
  const char* typed;        // what the player typed
  // Runs after the world is installed, so it may change gWorld as well as gPlayer.
  std::function<void()> setup;
  const char* keys;
  const char* screen;
  std::function<void()> check;
};

const char* const kSala = "\fSala\nTambien observas que hay llave\n";

// A line is an opcode and three operands, and many programs end in a camval whose value and
// message tell whether the run got that far. In {1, 2, 1, 0} the player stands at 1, not 2, so
// message 1 is printed and value 1 keeps its 0. Opcode 1.5 must not count as 2: obj would find
// object 1 not carried, print M2 and stop before M3.
const ProgramCase kProgramCases[] = {
    {"loc holds silently",
     {{1, 1, 1, 0}, {4, 1, 5, 2}},
     "hacer",
     [] {},
     "",
     "M2\n",
     [] { EXPECT_EQ(gPlayer.value[1], 5); }},
    {"loc fails with its message and ends",
     {{1, 2, 1, 0}, {4, 1, 5, 2}},
     "hacer",
     [] {},
     "",
     "M1\n",
     [] { EXPECT_EQ(gPlayer.value[1], 0); }},
    {"obj holds when carried",
     {{2, 1, 3, 0}, {4, 1, 5, 2}},
     "hacer",
     [] { gPlayer.carried[1] = true; },
     "",
     "M2\n",
     [] { EXPECT_EQ(gPlayer.value[1], 5); }},
    {"obj fails when only lying here",
     {{2, 1, 3, 0}, {4, 1, 5, 2}},
     "hacer",
     [] {},
     "",
     "M3\n",
     [] { EXPECT_EQ(gPlayer.value[1], 0); }},
    {"val against an unset value compares with 0",
     {{3, 7, 0, 3}, {4, 7, 1, 4}},
     "hacer",
     [] {},
     "",
     "M4\n",
     [] { EXPECT_EQ(gPlayer.value[7], 1); }},
    {"val fails on a different value",
     {{3, 7, 1, 3}, {4, 7, 2, 4}},
     "hacer",
     [] {},
     "",
     "M3\n",
     [] { EXPECT_EQ(gPlayer.value[7], 0); }},
    {"value 0 exists",
     {{4, 0, 8, 1}, {3, 0, 8, 2}, {10, 3, 0, 0}},
     "hacer",
     [] {},
     "",
     "M1\n",
     [] { EXPECT_EQ(gPlayer.value[0], 8); }},
    {"camval goes on after its message",
     {{4, 1, 2, 1}, {4, 2, 3, 2}},
     "hacer",
     [] {},
     "",
     "M1\nM2\n",
     [] {
       EXPECT_EQ(gPlayer.value[1], 2);
       EXPECT_EQ(gPlayer.value[2], 3);
     }},
    {"camsit shows the location, then its message",
     {{5, 2, 5, 0}, {4, 1, 1, 6}},
     "hacer",
     [] {},
     "",
     "\fPasillo\nM5\nM6\n",
     [] {
       EXPECT_EQ(gPlayer.here, 2);
       EXPECT_EQ(gPlayer.exitS, 1);
     }},
    {"camsit into a fatal location does not restart",
     {{5, 2, 5, 0}},
     "hacer",
     [] { gPlayer.currentExits[2] = "00009900"; },
     "",
     "\fPasillo\nM5\n",
     [] {
       // camsit loads the exits and shows the location without going through arrive, so the 99
       // reaches exitS but no restart is raised.
       EXPECT_FALSE(gPlayer.restartPending);
       EXPECT_EQ(gPlayer.exitS, 99);
     }},
    {"camal says its message, then shows here again",
     {{6, 1, 6, 0}},
     "hacer",
     [] {},
     "",
     "M6\n\fSala\nTambien observas que hay llave\n",
     [] {
       // The switch is written to currentExits, and the directions are reloaded from it
       // afterwards, so the second pair, 03, turns up in exitE.
       EXPECT_EQ(gPlayer.currentExits[1], "02030000");
       EXPECT_EQ(gPlayer.exitE, 3);
     }},
    {"camal then camno",
     {{6, 1, 1, 0}, {7, 1, 2, 0}},
     "hacer",
     [] {},
     "",
     "M1\n\fSala\nTambien observas que hay llave\nM2\n\fSala\nTambien observas que hay llave\n",
     [] {
       EXPECT_EQ(gPlayer.currentExits[1], "02000000");
       EXPECT_EQ(gPlayer.exitE, 0);
     }},
    {"camal of another location shows here",
     {{6, 3, 1, 0}},
     "hacer",
     [] {},
     "",
     "M1\n\fSala\nTambien observas que hay llave\n",
     [] {
       // Location 3 has an empty alternative string, which is copied as it is. The player's own
       // exits stay unchanged, and the screen shows here, not the location named in the operand.
       EXPECT_EQ(gPlayer.currentExits[3], "");
       EXPECT_EQ(gPlayer.currentExits[1], "02000000");
     }},
    {"camal into a fatal location restarts and ends the program",
     {{6, 2, 1, 0}, {4, 1, 1, 2}},
     "hacer",
     [] { gPlayer.here = 2; },
     "k",
     "M1\nMUERTO\n",
     [] {
       EXPECT_TRUE(gPlayer.restartPending);
       EXPECT_EQ(gPlayer.value[1], 0);
     }},
    {"camno at an end location ends the game",
     {{7, 3, 1, 0}, {4, 1, 1, 2}},
     "hacer",
     [] { gPlayer.here = 3; },
     "",
     "M1\n\fTorre\nTambien observas que hay espada\nM2\n",
     [] {
       EXPECT_EQ(gPlayer.playing, Playing::kOver);
       EXPECT_EQ(gPlayer.value[1], 1);
     }},
    {"ret ends the program",
     {{4, 1, 1, 1}, {8, 0, 0, 0}, {4, 2, 2, 2}},
     "hacer",
     [] {},
     "",
     "M1\n",
     [] { EXPECT_EQ(gPlayer.value[2], 0); }},
    {"lobj waits for a key, shows here and ends",
     {{9, 2, 1, 7}, {4, 1, 9, 8}},
     "hacer",
     [] {},
     "k",
     "M7\n\fSala\nTambien observas que hay llave y espada\n",
     [] {
       EXPECT_EQ(gWorld.objects[2].place, " 1");
       EXPECT_EQ(gPlayer.value[1], 0);
     }},
    {"lobj leaves a carried object carried",
     {{9, 1, 1, 7}},
     "hacer",
     [] {
       gPlayer.carried[1] = true;
       gWorld.objects[1].place.clear();
     },
     "k",
     "M7\n\fSala\nTambien observas que hay llave\n",
     [] {
       // lobj writes the place and leaves the carried flag alone, so the object is listed here and
       // still held.
       EXPECT_EQ(gWorld.objects[1].place, " 1");
       EXPECT_TRUE(gPlayer.carried[1]);
     }},
    {"lobj to another location",
     {{9, 1, 2, 7}},
     "hacer",
     [] {},
     "k",
     "M7\n\fSala\n",
     [] { EXPECT_EQ(gWorld.objects[1].place, " 2"); }},
    {"all lines opcode 0 print nothing", {}, "hacer", [] {}, "", "", [] {}},
    {"predefined opcodes below line 1 do nothing",
     {{4, 1, 1, 1}, {10, 2, 0, 0}, {14, 0, 0, 0}},
     "hacer",
     [] {},
     "",
     "M1\n",
     [] {}},
    {"unknown opcodes do nothing",
     {{0, 1, 1, 1}, {16, 2, 0, 0}, {1.5f, 1, 2, 0}, {4, 1, 1, 3}},
     "hacer",
     [] {},
     "",
     "M3\n",
     [] {}},
    {"message 0 prints an empty line", {{4, 1, 1, 0}}, "hacer", [] {}, "", "\n", [] {}},
    {"operands round half to even",
     {{4, 2.5f, 1, 2.5f}, {4, 3.5f, 1, 3.5f}},
     "hacer",
     [] {},
     "",
     "M2\nM4\n",
     [] {
       // Half goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4, for value numbers and
       // message numbers alike.
       EXPECT_EQ(gPlayer.value[2], 1);
       EXPECT_EQ(gPlayer.value[4], 1);
     }},
    {"predefined message ignores later lines",
     {{10, 3, 0, 0}, {4, 1, 1, 1}},
     "hacer",
     [] {},
     "",
     "M3\n",
     [] { EXPECT_EQ(gPlayer.value[1], 0); }},
    {"predefined move shows the new location",
     {{11, 2, 0, 0}},
     "hacer ahora",
     [] {},
     "",
     "\fPasillo\n",
     [] { EXPECT_EQ(gPlayer.here, 2); }},
    {"predefined move to an end location is not noticed",
     {{11, 3, 0, 0}},
     "hacer",
     [] {},
     "",
     "\fTorre\nTambien observas que hay espada\n",
     [] { EXPECT_EQ(gPlayer.playing, Playing::kOn); }},
    {"predefined take uses the player's rest",
     {{12, 0, 0, 0}},
     "hacer la llave",
     [] {},
     "",
     "Recoges llave\n",
     [] { EXPECT_TRUE(gPlayer.carried[1]); }},
    {"predefined drop uses the player's rest",
     {{13, 0, 0, 0}},
     "hacer llave",
     [] { gPlayer.carried[1] = true; },
     "",
     "Dejas llave\n",
     [] { EXPECT_FALSE(gPlayer.carried[1]); }},
    {"predefined exits",
     {{14, 0, 0, 0}},
     "hacer",
     [] {},
     "",
     "Las salidas posibles son:NORTE,\n",
     [] {}},
    {"predefined inventory",
     {{15, 0, 0, 0}},
     "hacer",
     [] { gPlayer.carried[2] = true; },
     "",
     "Tienes los siguientes objetos:espada\n",
     [] {}},
};

TEST(MatchAndRunCommandTest, RunsPredefinedActionsAndPrograms) {
  for (const ProgramCase& c : kProgramCases) {
    SCOPED_TRACE(c.name);
    db::World world = programWorld();
    fixtures::setCommand(world, 1, "hacer", c.lines);
    fixtures::useWorld(world);
    c.setup();
    PreparedCommand command = prepareCommand(c.typed);
    fixtures::ScreenAndKeys io(c.keys);
    // The rest arrives with its article already removed: "hacer la llave" is passed as "llave ",
    // and that is what take and drop look up.
    matchAndRunCommand(command.verb, command.rest);
    EXPECT_EQ(io.text(), c.screen);
    c.check();
  }
}

TEST(MatchAndRunCommandTest, FifteenLinesWithoutRetAllRun) {
  std::vector<Line> lines;
  // Line v sets value v, so a skipped line would leave one identifiable 0. Operand 3 is message 0,
  // which prints an empty line and so gives the 15 line feeds.
  for (int v = 1; v <= 15; ++v) lines.push_back(Line{4, static_cast<db::Number>(v), 1, 0});
  db::World world = programWorld();
  fixtures::setCommand(world, 1, "hacer", lines);
  fixtures::useWorld(world);
  fixtures::ScreenAndKeys io;
  matchAndRunCommand("hacer", "");
  EXPECT_EQ(io.text(), std::string(15, '\n'));
  for (int v = 1; v <= 15; ++v) EXPECT_EQ(gPlayer.value[v], 1) << "value " << v;
  EXPECT_EQ(gPlayer.value[16], 0);
}

struct RangeCase {
  const char* name;
  Line line;
  const char* stop;  // part of the error stop line
};

// These are the nearest numbers outside their tables: the world has 2 objects, 3 locations and 40
// messages, and values run from 0 to 100, so -1 is the first one too low.
const RangeCase kRangeCases[] = {
    {"message beyond 40", {10, 41, 0, 0}, "mensaje 41"},
    {"value beyond 100", {4, 101, 1, 0}, "valor 101"},
    {"negative value", {3, -1, 0, 0}, "valor -1"},
    {"object beyond the objects", {2, 3, 0, 0}, "objeto 3"},
    {"location beyond the locations", {6, 4, 0, 0}, "localidad 4"},
    {"move beyond the locations", {11, 4, 0, 0}, "localidad 4"},
};

// EXPECT_EXIT runs the call in a child process, so the exit does not end the test program. The
// suite name ends in DeathTest so that googletest runs it ahead of the ordinary suites.
TEST(MatchAndRunCommandDeathTest, NumbersBeyondTheirTableAreAnErrorStop) {
  for (const RangeCase& c : kRangeCases) {
    SCOPED_TRACE(c.name);
    db::World world = programWorld();
    fixtures::setCommand(world, 1, "hacer", {c.line});
    fixtures::useWorld(world);
    EXPECT_EXIT(matchAndRunCommand("hacer", ""), ::testing::ExitedWithCode(1), c.stop);
  }
}

}  // namespace
}  // namespace player
