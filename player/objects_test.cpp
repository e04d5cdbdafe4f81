/*
 * Checks finding, taking, dropping, counting and listing objects against one small world of five
 * locations and four objects. Most tests are tables whose rows name the state before, the words
 * given and the exact screen text expected. Rows that change the world get it put in place afresh,
 * so no row depends on the one before; the search table shares one world because findObject writes
 * nothing but gPlayer.foundObject.
 */
#include "player/objects.h"

#include <gtest/gtest.h>

#include "player/location_view.h"
#include "player/player_state.h"
#include "player/player_test_support.h"

namespace player {
namespace {

// Five locations; objects 1 and 4 at location 1, object 2 at location 2,
// object 3 nowhere.
db::World objectWorld() {
  // Asking for four objects also sets the carry limit to 4; the lines below replace the default
  // names and places. A place is text with a leading blank, such as " 1".
  db::World world = fixtures::finishedWorld(5, 4);
  world.objects[1] = {"llave de hierro", " 1"};
  world.objects[2] = {"llave dorada", " 2"};
  world.objects[3] = {"espada", ""};
  world.objects[4] = {"mapa viejo", " 1"};
  return world;
}

// The words and the object number expected, 0 when no candidate is in any name.
struct FindCase {
  const char* name;
  const char* words;
  int found;
};

// Candidates always start at the first word: "oro espada " tries "oro" and then longer pieces,
// never "espada" alone, so it finds nothing. "viejo mapa " succeeds at once because "viejo" is
// inside "mapa viejo".
const FindCase kFindCases[] = {
    {"shortest candidate first", "llave dorada ", 1},
    {"a later word alone", "dorada ", 2},
    {"whole name", "espada ", 3},
    {"two-word name", "mapa viejo ", 4},
    {"first word inside a name", "viejo mapa ", 4},
    {"empty words find object 1", "", 1},
    {"leading blank finds object 1", " espada ", 1},
    {"no object", "dragon ", 0},
    {"substring inside a name", "hierro ", 1},
    {"longer words still match by their first word", "llave de hierro oxidada ", 1},
    {"only leading words are candidates", "oro espada ", 0},
    {"case matters", "Espada ", 0},
    {"candidate longer than every name", "espadas ", 0},
    {"rest without its trailing blank", "espada", 3},
};

TEST(FindObjectTest, TriesCandidatesShortestFirstAndObjectsInOrder) {
  fixtures::useWorld(objectWorld());
  for (const FindCase& c : kFindCases) {
    SCOPED_TRACE(c.name);
    // No search yields -1, so a result of 0 proves that findObject wrote the field itself.
    gPlayer.foundObject = -1;
    EXPECT_EQ(findObject(c.words), c.found);
    EXPECT_EQ(gPlayer.foundObject, c.found);
  }
}

// The empty candidate is in every name, so only the absence of objects can make this 0.
TEST(FindObjectTest, AWorldWithoutObjectsFindsNothing) {
  fixtures::useWorld(fixtures::finishedWorld(1, 0));
  EXPECT_EQ(findObject(""), 0);
}

// One take or drop with the state before and after. When the words match nothing, the object
// checked is one that must be left unchanged.
struct HandleCase {
  const char* name;
  bool take;  // take, else drop
  db::Number here;
  int carryLimit;
  std::vector<int> carried;  // objects carried before (their place emptied)
  const char* words;
  const char* screen;
  int object;  // the object whose state is checked after
  const char* place;
  bool carriedAfter;
};

// The limit rows turn on the count before taking: with object 3 carried, limit 1 is reached and
// the key stays at " 1", while limit 2 still lets it be taken. Limit 0 is reached with nothing
// carried.
const HandleCase kHandleCases[] = {
    {"take an object lying here",
     true,
     1,
     4,
     {},
     "llave ",
     "Recoges llave de hierro\n",
     1,
     "",
     true},
    {"take an object elsewhere",
     true,
     1,
     4,
     {},
     "dorada ",
     "Aquí no hay llave dorada\n",
     2,
     " 2",
     false},
    {"take an object lying nowhere",
     true,
     1,
     4,
     {},
     "espada ",
     "Aquí no hay espada\n",
     3,
     "",
     false},
    {"take an object already carried",
     true,
     1,
     4,
     {4},
     "mapa ",
     "Aquí no hay mapa viejo\n",
     4,
     "",
     true},
    {"take at the carrying limit",
     true,
     1,
     1,
     {3},
     "llave ",
     "Llevas demasiadas cosas.\n",
     1,
     " 1",
     false},
    {"take below the carrying limit",
     true,
     1,
     2,
     {3},
     "llave ",
     "Recoges llave de hierro\n",
     1,
     "",
     true},
    {"carry limit 0 takes nothing",
     true,
     1,
     0,
     {},
     "mapa ",
     "Llevas demasiadas cosas.\n",
     4,
     " 1",
     false},
    {"take words matching nothing",
     true,
     1,
     4,
     {},
     "dragon ",
     "No está a tu alcance.\n",
     1,
     " 1",
     false},
    {"drop words matching nothing",
     false,
     1,
     4,
     {3},
     "dragon ",
     "No te acabo de entender.\n",
     3,
     "",
     true},
    {"drop an object not carried",
     false,
     1,
     4,
     {},
     "espada ",
     "¡Pero si no lo tienes!\n",
     3,
     "",
     false},
    {"drop a carried object", false, 5, 4, {3}, "espada ", "Dejas espada\n", 3, " 5", false},
    {"drop with the empty words drops object 1",
     false,
     3,
     4,
     {1},
     "",
     "Dejas llave de hierro\n",
     1,
     " 3",
     false},
};

TEST(TakeAndDropTest, AnswerAndChangeTheObject) {
  for (const HandleCase& c : kHandleCases) {
    SCOPED_TRACE(c.name);
    db::World world = objectWorld();
    world.carryLimit = static_cast<db::Number>(c.carryLimit);
    fixtures::useWorld(world);
    gPlayer.here = c.here;
    // Has to come after useWorld, which starts with nothing carried. Flag and place are set
    // together, as takeObject would leave them; otherwise the row for an object already carried
    // would find it lying here.
    for (int o : c.carried) {
      gPlayer.carried[o] = true;
      gWorld.objects[o].place.clear();
    }
    fixtures::ScreenAndKeys io;
    if (c.take) {
      takeObject(c.words);
    } else {
      dropObject(c.words);
    }
    EXPECT_EQ(io.text(), c.screen);
    EXPECT_EQ(gWorld.objects[c.object].place, c.place);
    EXPECT_EQ(gPlayer.carried[c.object], c.carriedAfter);
  }
}

TEST(TakeAndDropTest, ADroppedObjectIsListedWhereItWasDropped) {
  fixtures::useWorld(objectWorld());
  // Object 3 lies nowhere from the start, so the flag alone makes it properly carried.
  gPlayer.carried[3] = true;
  gPlayer.here = 5;
  fixtures::ScreenAndKeys io;
  dropObject("espada ");
  // Reads the place that dropObject has just written, which shows that the location view
  // understands the same place text.
  showLocation();
  EXPECT_EQ(io.text(), "Dejas espada\n\fLocalidad 5\nTambien observas que hay espada\n");
}

// With limit 2, counts 0 and 1 give kNo and count 2 gives kYes; the flag is set again by each
// call.
TEST(CountCarriedTest, ReachesTheLimitAtEquality) {
  db::World world = objectWorld();
  world.carryLimit = 2;
  fixtures::useWorld(world);
  EXPECT_EQ(countCarried(), 0);
  EXPECT_EQ(gPlayer.limitReached, LimitReached::kNo);
  gPlayer.carried[1] = true;
  EXPECT_EQ(countCarried(), 1);
  EXPECT_EQ(gPlayer.limitReached, LimitReached::kNo);
  gPlayer.carried[4] = true;
  EXPECT_EQ(countCarried(), 2);
  EXPECT_EQ(gPlayer.limitReached, LimitReached::kYes);
}

struct InventoryCase {
  const char* name;
  std::vector<int> carried;
  const char* screen;
};

// The row {4, 1} sets the flags in reverse, yet object 1 is listed first, since the list follows
// object numbers and not the order of taking.
const InventoryCase kInventoryCases[] = {
    {"nothing carried", {}, "Tienes los siguientes objetos:\n"},
    {"one object", {3}, "Tienes los siguientes objetos:espada\n"},
    {"two objects in number order",
     {4, 1},
     "Tienes los siguientes objetos:llave de hierro,mapa viejo\n"},
};

TEST(ShowInventoryTest, ListsCarriedNamesJoinedByCommas) {
  for (const InventoryCase& c : kInventoryCases) {
    SCOPED_TRACE(c.name);
    fixtures::useWorld(objectWorld());
    // The places stay as they were, because showInventory looks only at the carried flags.
    for (int o : c.carried) gPlayer.carried[o] = true;
    fixtures::ScreenAndKeys io;
    showInventory();
    EXPECT_EQ(io.text(), c.screen);
  }
}

// Object 1 adds nothing to the list, so a separator decided by whether the list is still empty
// would be lost before "espada".
TEST(ShowInventoryTest, AnEmptyNameStillGetsItsSeparator) {
  db::World world = objectWorld();
  world.objects[1].name = "";
  fixtures::useWorld(world);
  gPlayer.carried[1] = gPlayer.carried[3] = true;
  fixtures::ScreenAndKeys io;
  showInventory();
  EXPECT_EQ(io.text(), "Tienes los siguientes objetos:,espada\n");
}

}  // namespace
}  // namespace player
