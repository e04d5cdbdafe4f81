// The text map of small worlds, line by line: boxes where the exits put
// them, lines with their letters between neighbours, the rest listed.
#include "vorn/map_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/game_file.h"
#include "database/world.h"
#include "platform/testing/run_program.h"
#include "vorn/vorn_test_support.h"

namespace {

// 1 north to 2 and back, 1 east to 3 (one way), 3's alternative north to
// 2 opened by "abrir", "volver" back to 1 from anywhere.
db::World threeRooms() {
  db::World w;
  w.finished = 1;
  w.locationCount = 3;
  db::makeLocationTable(w, 3);
  w.locations[1] = {"Un claro del bosque con un cartel", "02030000", "", "$"};
  w.locations[2] = {"La aldea", "99000100", "", "$"};
  w.locations[3] = {"Caes al vacio.", "00000000", "02000000", "$"};
  w.commandPhrase[1] = "abrir";
  w.commandAction[1][1] = {6, 3, 0, 0};
  w.commandPhrase[2] = "volver";
  w.commandAction[2][1] = {11, 1, 0, 0};
  w.nextCommandSlot = 3;
  return w;
}

TEST(TextMap, BoxesLinesAndTheListOfTheRest) {
  std::vector<std::string> expected = {
      "+--------------+",
      "|2 (fin)       |",
      "|La aldea      |",
      "|              |",
      "+--------------+",
      "        s",
      "        |",
      "        n",
      "+--------------+        +--------------+",
      "|1 (inicio)    |e------>|3             |",
      "|Un claro del  |        |Caes al vacio.|",
      "|bosque con... |        |              |",
      "+--------------+        +--------------+",
      "",
      "Salidas que el dibujo no une y movimientos:",
      "  3 n -> 2 (alternativa; la abre: abrir)",
      "  cualquiera -> 1: volver",
  };
  EXPECT_EQ(vorn::textMap(threeRooms(), vorn::MapGlyphs::kAscii), expected);
}

TEST(TextMap, BoxDrawingCharactersAreCp850s) {
  std::vector<std::string> lines = vorn::textMap(threeRooms(), vorn::MapGlyphs::kBoxDrawing);
  ASSERT_GT(lines.size(), 9u);
  EXPECT_EQ(lines[0], "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(lines[6], "        \xB3");
  EXPECT_EQ(lines[9].substr(15, 10),
            "\xB3"
            "e\xC4\xC4\xC4\xC4\xC4\xC4>\xB3");
}

TEST(TextMap, WholeToAPipeInTheUsersCharacterSet) {
  testing_support::TempFolder dir;
  testing_support::writeFile(dir.path + "/mapa", db::worldFileText(threeRooms()));
  testing_support::ProgramRun run =
      vorn::fixtures::runVorn({"map", "--texto", "mapa"}, dir.path, "", {"LC_ALL=C"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The C locale's set is UTF-8: box-drawing characters, every line.
  EXPECT_EQ(run.out.rfind("\xE2\x94\x8C", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("  cualquiera -> 1: volver\n"), std::string::npos) << run.out;
}

}  // namespace
