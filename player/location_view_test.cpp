/*
 * Checks how exit codes become exit fields and how a location and its exit list appear on the
 * screen. A test builds a world, useWorld puts it in play with the player at location 1, and
 * gPlayer is then adjusted where the case needs it. That order matters, because the exits and
 * texts in use are copies held in gPlayer. ScreenAndKeys captures what is printed while it exists.
 */
#include "player/location_view.h"

#include <gtest/gtest.h>

#include "player/player_state.h"
#include "player/player_test_support.h"

namespace player {
namespace {

struct ExitsCase {
  const char* name;
  const char* code;
  db::Number north, east, south, west;
  const char* screen;
};

// West is read from the last two characters, whatever the length: in "0102" the 02 serves as both
// east and west, and south is 0. "SUR." ends its own line, so the final newLine adds an empty one;
// without south that newLine just ends the list.
const ExitsCase kExitsCases[] = {
    {"no exit code", "", 0, 0, 0, 0, "No hay ninguna salida.\n"},
    {"all zero", "00000000", 0, 0, 0, 0, "No hay ninguna salida.\n"},
    {"north only, short code", "0100", 1, 0, 0, 0, "Las salidas posibles son:NORTE,\n"},
    {"west is the last two characters", "0102", 1, 2, 0, 2,
     "Las salidas posibles son:NORTE,ESTE,OESTE,\n"},
    {"south ends the line and an empty one follows", "00000300", 0, 0, 3, 0,
     "Las salidas posibles son:SUR.\n\n"},
    {"order north east west south", "02030405", 2, 3, 4, 5,
     "Las salidas posibles son:NORTE,ESTE,OESTE,SUR.\n\n"},
    {"west only", "00000004", 0, 0, 0, 4, "Las salidas posibles son:OESTE,\n"},
};

TEST(ShowExitsTest, ListsTheExitsOfHere) {
  for (const ExitsCase& c : kExitsCases) {
    SCOPED_TRACE(c.name);
    db::World world = fixtures::finishedWorld(5, 0);
    world.locations[2].normalExits = c.code;
    fixtures::useWorld(world);
    gPlayer.here = 2;
    // showExits reads the four decoded fields, not the code, so they must be loaded after `here`
    // changes.
    loadExits();
    EXPECT_EQ(gPlayer.exitN, c.north);
    EXPECT_EQ(gPlayer.exitE, c.east);
    EXPECT_EQ(gPlayer.exitS, c.south);
    EXPECT_EQ(gPlayer.exitW, c.west);
    fixtures::ScreenAndKeys io;
    showExits();
    EXPECT_EQ(io.text(), c.screen);
  }
}

TEST(LoadExitsTest, ReadsTheExitsInForceNotTheStoredOnes) {
  db::World world = fixtures::finishedWorld(3, 0);
  world.locations[1].normalExits = "02000000";
  fixtures::useWorld(world);
  // Changed after useWorld so that the copy in force and the stored code disagree: south 3 against
  // north 2.
  gPlayer.currentExits[1] = "00000300";
  loadExits();
  EXPECT_EQ(gPlayer.exitN, 0);
  EXPECT_EQ(gPlayer.exitS, 3);
}

struct ShowCase {
  const char* name;
  std::vector<const char*> places;  // of objects 1..n
  std::vector<int> carried;
  const char* screen;
};

// Places are compared as numbers, so " 1" and "01" both mean location 1, while an empty place
// matches no location here.
const ShowCase kShowCases[] = {
    {"no objects here", {" 2", ""}, {}, "\fUn claro, con hierba\n"},
    {"one object has no separator",
     {" 2", " 1"},
     {},
     "\fUn claro, con hierba\nTambien observas que hay objeto 2\n"},
    {"three objects joined by y",
     {" 1", " 1", " 3", " 1"},
     {},
     "\fUn claro, con hierba\nTambien observas que hay objeto 1 y objeto 2 y objeto 4\n"},
    {"a carried object lying here is listed",
     {" 1"},
     {1},
     "\fUn claro, con hierba\nTambien observas que hay objeto 1\n"},
    {"place with leading zeros",
     {"01"},
     {},
     "\fUn claro, con hierba\nTambien observas que hay objeto 1\n"},
};

TEST(ShowLocationTest, ClearsAndShowsTheTextAndTheObjectsHere) {
  for (const ShowCase& c : kShowCases) {
    SCOPED_TRACE(c.name);
    db::World world = fixtures::finishedWorld(3, static_cast<int>(c.places.size()));
    world.locations[1].description = "Un claro, con hierba";
    // Objects count from 1 and the case list from 0.
    for (std::size_t o = 0; o < c.places.size(); ++o) world.objects[o + 1].place = c.places[o];
    fixtures::useWorld(world);
    for (int o : c.carried) gPlayer.carried[o] = true;
    fixtures::ScreenAndKeys io;
    showLocation();
    EXPECT_EQ(io.text(), c.screen);
  }
}

TEST(ShowLocationTest, PrintsTheCopyMadeAtLoad) {
  db::World world = fixtures::finishedWorld(1, 0);
  world.locations[1].description = "Original";
  fixtures::useWorld(world);
  // The world still says "Original", so the output tells which of the two texts is printed.
  gPlayer.locationText[1] = "Copia";
  fixtures::ScreenAndKeys io;
  showLocation();
  EXPECT_EQ(io.text(), "\fCopia\n");
}

// With two locations, `here` 3 fails at the lookup, before anything is drawn.
TEST(ShowLocationDeathTest, HereBeyondTheLocationsIsAnErrorStop) {
  fixtures::useWorld(fixtures::finishedWorld(2, 0));
  gPlayer.here = 3;
  EXPECT_EXIT(showLocation(), ::testing::ExitedWithCode(1), "localidad 3");
}

}  // namespace
}  // namespace player
