#include "player/snapshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "database/actions.h"
#include "player/events.h"
#include "player/player_state.h"
#include "player/player_test_support.h"
#include "player/quiet_turn.h"
#include "player/saved_games.h"

namespace player {
namespace {

using fixtures::Line;

// Every field of the player's records and the world that a turn may write,
// in one comparable value (the history and the game name are not play).
struct Everything {
  PlayerState player;
  std::vector<std::string> places;
};

Everything everything() {
  Everything e;
  e.player = gPlayer;
  for (const db::Object& o : gWorld.objects) e.places.push_back(o.place);
  return e;
}

void expectSame(const Everything& a, const Everything& b) {
  const PlayerState &x = a.player, &y = b.player;
  EXPECT_EQ(x.here, y.here);
  EXPECT_TRUE(x.playing == y.playing);
  EXPECT_EQ(x.value, y.value);
  EXPECT_EQ(x.carried, y.carried);
  EXPECT_EQ(x.currentExits, y.currentExits);
  EXPECT_EQ(x.locationText, y.locationText);
  EXPECT_EQ(x.exitN, y.exitN);
  EXPECT_EQ(x.exitE, y.exitE);
  EXPECT_EQ(x.exitS, y.exitS);
  EXPECT_EQ(x.exitW, y.exitW);
  EXPECT_EQ(x.verb, y.verb);
  EXPECT_EQ(x.rest, y.rest);
  EXPECT_TRUE(x.moveState == y.moveState);
  EXPECT_TRUE(x.commandPending == y.commandPending);
  EXPECT_EQ(x.foundObject, y.foundObject);
  EXPECT_TRUE(x.limitReached == y.limitReached);
  EXPECT_EQ(a.places, b.places);
}

// Four locations in a square, two objects, and commands that write every
// kind of play state: values, exits (camal/camno), places (lobj), here.
db::World squareWorld() {
  db::World world = fixtures::finishedWorld(4, 2);
  world.carryLimit = 1;
  world.locations[1].normalExits = "02000300";
  world.locations[1].alternativeExits = "02040300";
  world.locations[2].normalExits = "00000001";
  world.locations[3].normalExits = "01000000";
  world.locations[4].normalExits = "00000100";
  world.objects[1].place = "1";
  world.objects[2].place = "1";
  fixtures::setCommand(world, 1, "coger", {Line{db::kOpTake, 0, 0, 0}});
  fixtures::setCommand(world, 2, "dejar", {Line{db::kOpDrop, 0, 0, 0}});
  fixtures::setCommand(world, 3, "tocar", {Line{db::kOpCamval, 7, 42, 0}});
  fixtures::setCommand(world, 4, "abrir", {Line{db::kOpCamal, 1, 0, 0}});
  fixtures::setCommand(world, 5, "cerrar", {Line{db::kOpCamno, 1, 0, 0}});
  fixtures::setCommand(world, 6, "llamar", {Line{db::kOpLobj, 2, 3, 0}});
  fixtures::setCommand(world, 7, "saltar", {Line{db::kOpChangeHere, 4, 0, 0}});
  return world;
}

// Orders that each change something, played one after the other.
const char* const kOrders[] = {
    "coger objeto 1", "coger objeto 2", "tocar",  "abrir",          "n",      "o", "s",
    "cerrar",         "abrir",          "llamar", "dejar objeto 1", "saltar", "e", "ir al oeste",
    "mirar",
};

TEST(SnapshotTest, PuttingBackUndoesEveryChangeOfATurn) {
  fixtures::useWorld(squareWorld());
  fixtures::ScreenAndKeys io(std::string(16, 'k'));
  // Taken again and again into the same snapshot, as undo does: nothing
  // of an earlier state may stay behind in it.
  Snapshot reused;
  for (const char* order : kOrders) {
    SCOPED_TRACE(order);
    Everything before = everything();
    Snapshot s = takeSnapshot();
    playLineQuietly(order);
    Snapshot after = takeSnapshot();
    takeSnapshotInto(reused);
    EXPECT_TRUE(reused == after);
    Everything changed = everything();
    ASSERT_TRUE(putSnapshot(s));
    expectSame(everything(), before);
    EXPECT_TRUE(takeSnapshot() == s);
    // And forward again: the later snapshot restores the later state.
    ASSERT_TRUE(putSnapshot(after));
    expectSame(everything(), changed);
  }
}

TEST(SnapshotTest, EqualStatesCompareAndHashEqualOthersDiffer) {
  fixtures::useWorld(squareWorld());
  fixtures::ScreenAndKeys io;
  Snapshot start = takeSnapshot();
  std::vector<Snapshot> seen{start};
  for (const char* order : {"coger objeto 1", "tocar", "abrir", "n"}) {
    playLineQuietly(order);
    Snapshot s = takeSnapshot();
    for (const Snapshot& earlier : seen) {
      EXPECT_FALSE(s == earlier) << order;
      EXPECT_NE(snapshotHash(s), snapshotHash(earlier)) << order;
    }
    seen.push_back(s);
  }
  // camno back to the normal exits: the state holds no switched exits again,
  // whatever the order of the changes was.
  playLineQuietly("cerrar");
  EXPECT_TRUE(takeSnapshot().exits.empty());
  Snapshot copy = seen.back();
  EXPECT_TRUE(copy == seen.back());
  EXPECT_EQ(snapshotHash(copy), snapshotHash(seen.back()));
}

TEST(SnapshotTest, TakesOnlyTheSwitchedExits) {
  fixtures::useWorld(squareWorld());
  fixtures::ScreenAndKeys io;
  playLineQuietly("abrir");
  Snapshot s = takeSnapshot();
  ASSERT_EQ(s.exits.size(), 1u);
  EXPECT_EQ(s.exits[0].location, 1);
  EXPECT_EQ(s.exits[0].exits, "02040300");
}

TEST(SnapshotTest, ASnapshotOfAnotherWorldIsRefusedAndChangesNothing) {
  fixtures::useWorld(squareWorld());
  Snapshot s = takeSnapshot();
  fixtures::useWorld(fixtures::finishedWorld(4, 3));
  Everything before = everything();
  EXPECT_FALSE(putSnapshot(s));
  expectSame(everything(), before);
  Snapshot farExit = takeSnapshot();
  farExit.exits.push_back(SwitchedExit{5, "01000000"});
  EXPECT_FALSE(putSnapshot(farExit));
  expectSame(everything(), before);
  // Switched exits are listed once each, ascending.
  for (std::vector<SwitchedExit> exits :
       {std::vector<SwitchedExit>{{3, "01000000"}, {1, "01000000"}},
        std::vector<SwitchedExit>{{2, "01000000"}, {2, "00000001"}}}) {
    Snapshot unordered = takeSnapshot();
    unordered.exits = exits;
    EXPECT_FALSE(putSnapshot(unordered));
    expectSame(everything(), before);
  }
}

// Orders noted and kept as the prompt notes and keeps them, on past the
// depth of undo, then taken back one by one: each undo stands where the
// player stood before the order it takes back, in order, however often
// the history went round its storage, and after kUndoDepth of them there
// is nothing more.
TEST(UndoHistoryTest, TakesBackTheLastOrdersInOrder) {
  constexpr int kLength = 60;
  db::World corridor = fixtures::finishedWorld(kLength, 1);
  auto field = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  for (int i = 1; i <= kLength; ++i)
    corridor.locations[static_cast<std::size_t>(i)].normalExits =
        "00" + field(i < kLength ? i + 1 : 0) + "00" + field(i > 1 ? i - 1 : 0);
  fixtures::useWorld(corridor);
  fixtures::ScreenAndKeys io;
  forgetUndoHistory();
  std::vector<const char*> orders(kLength - 1, "e");
  orders.insert(orders.end(), kLength - 1, "o");
  orders.insert(orders.end(), 12, "e");
  std::vector<Number> before;
  for (const char* order : orders) {
    before.push_back(gPlayer.here);
    notePromptState();
    playLineQuietly(order);
    rememberPromptState();
  }
  ASSERT_EQ(gPlayer.here, 13);
  for (std::size_t k = 1; k <= kUndoDepth; ++k) {
    ASSERT_EQ(undoOrder(), Kept::kUndone) << k;
    EXPECT_EQ(gPlayer.here, before[before.size() - k]) << k;
  }
  Number last = gPlayer.here;
  EXPECT_EQ(undoOrder(), Kept::kNothingToUndo);
  EXPECT_EQ(gPlayer.here, last);
  forgetUndoHistory();
}

TEST(SaveFileTest, ReadsBackEveryStateItWritesAndRefusesAnyChangeToIt) {
  // Texts with quotes, backslashes and every byte; values of every kind.
  Snapshot s;
  s.here = 3;
  s.playing = Playing::kOn;
  s.value[1] = -0.0f;
  s.value[7] = 0.1f;
  s.value[99] = -3.5e30f;
  s.value[100] = 1;
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  s.carried = {false, true, false, true, false, false};
  // Nowhere, places in the number-to-text form (written as their numbers)
  // and places in forms of their own (written as texts).
  s.objectPlace = {"", " 12", bytes, "-4", "03", " 0"};
  s.exits = {{2, "0304\"\\0000"}, {9, ""}};
  s.verb = "mira\"r";
  s.rest = "al \\ norte ";
  s.moveState = MoveState::kRefused;
  s.commandPending = CommandPending::kYes;
  s.foundObject = 2;
  s.limitReached = LimitReached::kYes;
  std::string text = saveFileText(s, "c\xA0mara \"1\"", "0123456789abcdef");
  SaveFile back = readSaveFileText(text);
  ASSERT_EQ(back.state, SaveFileState::kGood) << text;
  EXPECT_EQ(back.snapshot, s);
  EXPECT_TRUE(std::signbit(back.snapshot.value[1]));
  EXPECT_EQ(back.gameName, "c\xA0mara \"1\"");
  EXPECT_EQ(back.digest, "0123456789abcdef");
  EXPECT_NE(text.find("\nobjetos 6\nllevados 1 3\nlugares \"\" 12 \""), std::string::npos) << text;
  EXPECT_NE(text.find("\" -4 \"03\" 0\n"), std::string::npos) << text;
  // Printable ASCII throughout, so any editor or page keeps it as it is.
  for (char c : text) EXPECT_TRUE(c == '\n' || (c >= 32 && c < 127)) << static_cast<int>(c);

  // Every byte changed, and the file cut at every length, is refused.
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::string changed = text;
    changed[i] = changed[i] == 'x' ? 'y' : 'x';
    EXPECT_NE(readSaveFileText(changed).state, SaveFileState::kGood) << i;
    EXPECT_NE(readSaveFileText(text.substr(0, i)).state, SaveFileState::kGood) << i;
  }
  for (const char* other : {"vorn22 partida 3\n", "vorn22 partida ", "vorn22 partida 22\n"})
    EXPECT_EQ(readSaveFileText(other).state, SaveFileState::kNotASave) << other;
}

// A number that is not the one form of a place is a damaged file, not
// another place: the text it would stand for is kept only one way.
TEST(SaveFileTest, RefusesPlacesWrittenInAnyOtherForm) {
  Snapshot s;
  s.carried = {false, false};
  s.objectPlace = {"", " 7"};
  std::string good = saveFileText(s, "juego", "0123456789abcdef");
  std::size_t at = good.find("lugares \"\" 7\n");
  ASSERT_NE(at, std::string::npos) << good;
  for (const char* place : {"07", "-0", "+7", "12345678", "7a", "", " 7"}) {
    std::string lines = good.substr(0, good.find("suma "));
    lines.replace(at + 11, 1, place);
    std::string text = lines + "suma " + saveCheckSum(lines) + "\n";
    EXPECT_EQ(readSaveFileText(text).state, SaveFileState::kDamaged) << place;
  }
}

// Files of the first version, an object a line, are still read: a player
// keeps a game saved before the format changed.
TEST(SaveFileTest, ReadsTheFirstVersionsFiles) {
  std::string lines =
      "vorn22 partida 1\n"
      "aventura \"bosque\"\n"
      "juego 0123456789abcdef\n"
      "localidad 3e+00\n"
      "jugando si\n"
      "valor 7 4.2e+01\n"
      "objetos 3\n"
      "objeto 0 no \"\"\n"
      "objeto 1 si \"\"\n"
      "objeto 2 no \" 3\"\n"
      "salidas 1 \"02040300\"\n"
      "orden \"\" \"\"\n"
      "movimiento ninguno\n"
      "pendiente no\n"
      "encontrado 0\n"
      "limite no\n";
  SaveFile save = readSaveFileText(lines + "suma " + saveCheckSum(lines) + "\n");
  ASSERT_EQ(save.state, SaveFileState::kGood);
  Snapshot s;
  s.here = 3;
  s.playing = Playing::kOn;
  s.value[7] = 42;
  s.carried = {false, true, false};
  s.objectPlace = {"", "", " 3"};
  s.exits = {{1, "02040300"}};
  EXPECT_EQ(save.snapshot, s);
  EXPECT_EQ(save.gameName, "bosque");
  // Written again, it is a file of this version holding the same state.
  std::string again = saveFileText(save.snapshot, save.gameName, save.digest);
  EXPECT_EQ(again.rfind("vorn22 partida 2\n", 0), 0u);
  EXPECT_EQ(readSaveFileText(again).snapshot, s);
}

}  // namespace
}  // namespace player
