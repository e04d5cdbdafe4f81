/*
 * Checks what a direction command does to the player and what entering a location does afterwards.
 * Each table row gets a fresh small world in which the exits of one location are eight digits, two
 * per direction in the order north, east, south, west, so 02030405 leads to 2, 3, 4 and 5. The
 * movement cases stop after moveByDirection and look at the screen, the position and the movement
 * state; the arrival cases put the player in place directly and call arrive. The last test runs
 * both in turn.
 */
#include "player/movement.h"

#include <gtest/gtest.h>

#include "player/command_input.h"
#include "player/location_view.h"
#include "player/player_state.h"
#include "player/player_test_support.h"

namespace player {
namespace {

// One typed movement and its result; hereAfter stays 1, the starting location, when the move is
// refused.
struct MoveCase {
  const char* name;
  const char* exits;  // of location 1
  const char* line;   // as the text rule left it
  const char* screen;
  db::Number hereAfter;
  MoveState moveStateAfter;
};

// A first letter is enough for a direction: sotano goes south, oso west and nada north. The exits
// offered in a refusal come from the same digits: 00000300 has only its third pair set, so SUR is
// the one listed.
const MoveCase kMoveCases[] = {
    {"ir alone", "02030405", "ir", "No conozco esas direcciones tan extrañas.\n", 1,
     MoveState::kRefused},
    {"ir with two blanks", "02030405", "ir  norte", "No conozco esas direcciones tan extrañas.\n",
     1, MoveState::kRefused},
    {"ir a la cueva", "02030405", "ir a la cueva", "No conozco esas direcciones tan extrañas.\n", 1,
     MoveState::kRefused},
    {"ir las escaleras", "02030405", "ir las escaleras",
     "No conozco esas direcciones tan extrañas.\n", 1, MoveState::kRefused},
    {"capital letter is no direction", "02030405", "ir Norte",
     "No conozco esas direcciones tan extrañas.\n", 1, MoveState::kRefused},
    {"n goes north", "02030405", "n", "", 2, MoveState::kMove},
    {"e goes east", "02030405", "e", "", 3, MoveState::kMove},
    {"s goes south", "02030405", "s", "", 4, MoveState::kMove},
    {"o goes west", "02030405", "o", "", 5, MoveState::kMove},
    {"ir sotano goes south", "02030405", "ir sotano", "", 4, MoveState::kMove},
    {"ir oso goes west", "02030405", "ir oso", "", 5, MoveState::kMove},
    {"ir nada goes north", "02030405", "ir nada", "", 2, MoveState::kMove},
    {"ir hacia el norte", "02030405", "ir hacia el norte", "", 2, MoveState::kMove},
    {"n rapido goes north", "02030405", "n rapido", "", 2, MoveState::kMove},
    {"refused ir al sur quotes two blanks", "02000000", "ir al sur",
     "No hay salida hacia el sur  .Las salidas posibles son:NORTE,\n", 1, MoveState::kRefused},
    {"refused s quotes one blank", "02000000", "s",
     "No hay salida hacia el s .Las salidas posibles son:NORTE,\n", 1, MoveState::kRefused},
    {"refused with no exits at all", "", "n", "No hay salida hacia el n .No hay ninguna salida.\n",
     1, MoveState::kRefused},
    {"refusal before a south exit", "00000300", "ir oeste",
     "No hay salida hacia el oeste  .Las salidas posibles son:SUR.\n\n", 1, MoveState::kRefused},
    {"north 99 is an exit number", "99000000", "n", "", 99, MoveState::kMove},
};

TEST(MoveByDirectionTest, MovesOrRefuses) {
  for (const MoveCase& c : kMoveCases) {
    SCOPED_TRACE(c.name);
    db::World world = fixtures::finishedWorld(5, 0);
    world.locations[1].normalExits = c.exits;
    fixtures::useWorld(world);
    PreparedCommand command = prepareCommand(c.line);
    // A failed ASSERT leaves the whole test, so no later row runs once a line is not split as a
    // movement.
    ASSERT_EQ(command.moveState, MoveState::kMove);
    gPlayer.rest = command.rest;
    gPlayer.moveState = MoveState::kMove;
    fixtures::ScreenAndKeys io;
    moveByDirection();
    EXPECT_EQ(io.text(), c.screen);
    EXPECT_EQ(gPlayer.here, c.hereAfter);
    EXPECT_EQ(gPlayer.moveState, c.moveStateAfter);
  }
}

struct ArriveCase {
  const char* name;
  const char* exits;  // of location 2, where the player arrives
  const char* keys;
  const char* screen;
  Playing playingAfter;
  bool restartAfter;
};

// A first pair of 99 marks an end location, a third pair of 99 a fatal one. With both, playing
// becomes kOver and restartPending is set as well, but the location text is not printed.
const ArriveCase kArriveCases[] = {
    {"ordinary location is shown", "00000100", "", "\fLocalidad 2\n", Playing::kOn, false},
    {"end location is shown and ends the game", "99000100", "", "\fLocalidad 2\n", Playing::kOver,
     false},
    {"fatal location is not shown", "00009900", "k", "Has muerto\n", Playing::kOn, true},
    {"end and fatal: the restart wins", "99009900", "k", "Has muerto\n", Playing::kOver, true},
};

TEST(ArriveTest, AppliesTheRulesOfTheValue99) {
  for (const ArriveCase& c : kArriveCases) {
    SCOPED_TRACE(c.name);
    db::World world = fixtures::finishedWorld(2, 0);
    world.locations[2].normalExits = c.exits;
    world.message[39] = "Has muerto";
    fixtures::useWorld(world);
    // Must follow useWorld, which leaves the player at location 1.
    gPlayer.here = 2;
    fixtures::ScreenAndKeys io(c.keys);
    arrive();
    EXPECT_EQ(io.text(), c.screen);
    EXPECT_EQ(gPlayer.playing, c.playingAfter);
    EXPECT_EQ(gPlayer.restartPending, c.restartAfter);
  }
}

TEST(ArriveDeathTest, AnExitBeyondTheLocationsIsAnErrorStop) {
  db::World world = fixtures::finishedWorld(5, 0);
  world.locations[1].normalExits = "99000000";
  fixtures::useWorld(world);
  gPlayer.rest = "n";
  // The move accepts 99 even with five locations; the range check comes in arrive, which
  // EXPECT_EXIT runs in a child process so that the test program itself goes on.
  moveByDirection();
  EXPECT_EXIT(arrive(), ::testing::ExitedWithCode(1), "localidad 99");
}

}  // namespace
}  // namespace player
