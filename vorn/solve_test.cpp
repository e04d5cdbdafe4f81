// vorn solve as an author runs it, on a small game written in code: a key
// to take, a door it opens, a fatal barranco and a way to break the key
// that makes the game unwinnable; the walkthrough it writes replays with
// vorn test. Also the exact encoding of the states it keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/game_file.h"
#include "database/world.h"
#include "platform/testing/run_program.h"
#include "player/order_step.h"
#include "vorn/solve.h"
#include "vorn/solve_states.h"
#include "vorn/vorn_test_support.h"

namespace {

using testing_support::ProgramRun;

// 1 a clearing: north the hut (2) with the key, east the door (3), west a
// fatal barranco (5). The door opens to the north (the end, 4) once the
// key is carried and was never broken ("romper llave" sets value 5).
db::World doorWorld() {
  db::World w;
  w.finished = 1;
  w.locationCount = 5;
  w.objectCount = 1;
  w.carryLimit = 1;
  db::makeLocationTable(w, 5);
  db::makeObjectTable(w, 1);
  w.locations[1] = {"Claro.", "02030005", "", "$"};
  w.locations[2] = {"Cabana.", "00000100", "", "$"};
  w.locations[3] = {"Puerta.", "00000001", "04000001", "$"};
  w.locations[4] = {"Aldea.", "99000000", "", "$"};
  w.locations[5] = {"Barranco.", "00009900", "", "$"};
  w.objects[1] = {"una llave de hierro", " 2"};
  w.message[1] = "Aqui no hay puerta.";
  w.message[2] = "No tienes la llave.";
  w.message[3] = "La llave esta rota.";
  w.message[4] = "Rompes la llave.";
  w.message[39] = "Has caido.";
  w.message[40] = "Fin.";
  w.commandPhrase[1] = "coger";
  w.commandAction[1][1] = {12, 0, 0, 0};
  w.commandPhrase[2] = "dejar";
  w.commandAction[2][1] = {13, 0, 0, 0};
  w.commandPhrase[3] = "abrir puerta";
  w.commandAction[3][1] = {1, 3, 1, 0};
  w.commandAction[3][2] = {2, 1, 2, 0};
  w.commandAction[3][3] = {3, 5, 0, 3};
  w.commandAction[3][4] = {6, 3, 0, 0};
  w.commandPhrase[4] = "romper llave";
  w.commandAction[4][1] = {2, 1, 2, 0};
  w.commandAction[4][2] = {4, 5, 1, 4};
  w.commandPhrase[5] = "mirar";  // the same answer as "mira": tried once
  w.commandAction[5][1] = {10, 1, 0, 0};
  w.commandPhrase[6] = "mira";
  w.commandAction[6][1] = {10, 1, 0, 0};
  w.nextCommandSlot = 7;
  return w;
}

class GameFolder {
 public:
  explicit GameFolder(const db::World& w) : dir(made.path) {
    testing_support::writeFile(dir + "/juego", db::worldFileText(w));
  }
  ProgramRun vorn(std::vector<std::string> args) const {
    return vorn::fixtures::runVorn(std::move(args), dir, "", {"LC_ALL=C"});
  }
  std::string read(const std::string& name) const {
    return testing_support::readFile(dir + "/" + name);
  }
  testing_support::TempFolder made;
  const std::string dir;
};

TEST(VornSolve, TheShortestWinIsAWalkthroughThatReplaysAndTheLossIsNamed) {
  GameFolder game(doorWorld());
  ProgramRun run = game.vorn({"solve", "juego", "-o", "sol.txt"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  std::string sol = game.read("sol.txt");
  EXPECT_EQ(sol,
            "[borrar]\nClaro.\n> n\n[borrar]\nCabana.\nTambien observas que hay una llave de "
            "hierro\n> coger llave\nRecoges una llave de hierro\n> s\n[borrar]\nClaro.\n> e\n"
            "[borrar]\nPuerta.\n> abrir puerta\n\n[borrar]\nPuerta.\n> n\n[borrar]\nAldea.\n");
  EXPECT_NE(run.err.find("solución de 6 órdenes ("), std::string::npos) << run.err;
  // Breaking the key anywhere is one mistake per location, the shortest
  // first; dropping it or dying never loses the game.
  EXPECT_NE(run.err.find("juego: aviso: sin salida tras: n, coger llave, romper llave "
                         "[sin-salida]\njuego: aviso: sin salida tras: n, coger llave, s, "
                         "romper llave [sin-salida]\n"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("dejar"), std::string::npos) << run.err;
  ProgramRun replay = game.vorn({"test", "juego", "sol.txt"});
  EXPECT_EQ(replay.out, "sol.txt: ok\n");
  EXPECT_EQ(replay.status, 0);

  // To standard output, the same text.
  ProgramRun out = game.vorn({"solve", "juego"});
  EXPECT_EQ(out.out, sol);
}

TEST(VornSolve, AGameThatCannotBeWonAndASearchCutShortSaySo) {
  db::World locked = doorWorld();
  locked.objects[1].place = "";  // the key is nowhere
  GameFolder game(locked);
  ProgramRun run = game.vorn({"solve", "juego"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("juego: ninguna localidad de fin se puede alcanzar ("), std::string::npos)
      << run.err;

  GameFolder open(doorWorld());
  ProgramRun cut = open.vorn({"solve", "juego", "--limite", "3"});
  EXPECT_EQ(cut.status, 3);
  EXPECT_EQ(cut.out, "");
  EXPECT_EQ(cut.err,
            "juego: límite de 3 estados alcanzado sin decidir: ninguna solución de 1 órdenes o "
            "menos\n");

  db::World fatal = doorWorld();
  fatal.locations[1].normalExits = "00009900";
  GameFolder dead(fatal);
  ProgramRun never = dead.vorn({"solve", "juego"});
  EXPECT_EQ(never.status, 1);
  EXPECT_NE(never.err.find("la localidad 1 es de muerte"), std::string::npos) << never.err;
}

TEST(VornSolve, AnErrorStopInTheGameSaysWhichOrdersLedThere) {
  db::World broken = doorWorld();
  broken.commandPhrase[7] = "saltar";  // to a location the world does not have
  broken.commandAction[7][1] = {11, 9, 0, 0};
  broken.nextCommandSlot = 8;
  GameFolder game(broken);
  ProgramRun run = game.vorn({"solve", "juego"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("vorn: el intérprete se detuvo tras: saltar\n", 0), 0u) << run.err;
}

TEST(VornSolve, CommandLinesThatDoNotFit) {
  GameFolder game(doorWorld());
  const std::vector<std::vector<std::string>> cases = {
      {"solve"},
      {"solve", "juego", "otro"},
      {"solve", "juego", "--limite", "0"},
      {"solve", "juego", "--limite", "diez"},
      {"solve", "juego", "--limite", "99999999999"},
      {"solve", "juego", "-o", "juego"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.back());
    ProgramRun run = game.vorn(args);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(game.read("juego"), db::worldFileText(doorWorld()));
}

TEST(VornSolveStates, TheEncodingIsEqualExactlyWhenTheSnapshotsAre) {
  db::World w = doorWorld();
  bool fatal = false;
  player::Snapshot start = player::startOrders(w, fatal);
  player::finishOrders();
  ASSERT_FALSE(fatal);
  std::vector<player::Snapshot> states(6, start);
  states[1].value[7] = 2.5f;  // a fraction
  states[2].value[0] = -3;
  states[3].objectPlace[1] = "03";  // a place in a form of its own
  states[4].exits.push_back({3, "04000001"});
  states[5].exits.push_back({3, "0400"});
  for (std::size_t i = 0; i < states.size(); ++i) {
    std::string bytes;
    vorn::encodeState(w, states[i], bytes);
    EXPECT_EQ(vorn::decodeState(w, bytes), states[i]) << i;
    for (std::size_t j = 0; j < i; ++j) {
      std::string other;
      vorn::encodeState(w, states[j], other);
      EXPECT_NE(bytes, other) << i << " " << j;
    }
  }
  player::Snapshot negativeZero = start;
  negativeZero.value[3] = -0.0f;
  std::string a, b;
  vorn::encodeState(w, negativeZero, a);
  vorn::encodeState(w, start, b);
  EXPECT_EQ(a, b);
}

TEST(VornSolveOrders, EachDifferentAnswerOnce) {
  EXPECT_EQ(vorn::ordersToTry(doorWorld()),
            (std::vector<std::string>{"n", "e", "s", "o", "coger llave", "dejar llave",
                                      "abrir puerta", "romper llave", "mirar"}));
}

}  // namespace
