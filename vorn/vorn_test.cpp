// The vorn program as an author starts it: the command list, the version,
// and the answers to a command line it cannot use.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "database/actions.h"
#include "database/game_file.h"
#include "platform/testing/run_program.h"
#include "vorn/vorn_test_support.h"

namespace {

using testing_support::ProgramRun;
using testing_support::readFile;

// A name before "::" is looked up among namespaces and types only, so this function does not get
// in the way of the namespace vorn.
ProgramRun vorn(std::vector<std::string> args, std::string workDir = "") {
  return vorn::fixtures::runVorn(std::move(args), std::move(workDir));
}

TEST(VornProgram, ListsItsCommandsForEveryWayOfAskingForHelp) {
  for (const char* ask : {"", "help", "--help"}) {
    // The empty string stands for no argument at all, not for an empty one.
    ProgramRun run = vorn(*ask ? std::vector<std::string>{ask} : std::vector<std::string>{});
    SCOPED_TRACE(ask);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("Uso: vorn ORDEN [argumentos]\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\n  help"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
  }
}

TEST(VornProgram, PrintsTheKitsVersion) {
  ProgramRun run = vorn({"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "vorn (VORN 2.0)\n");
}

// The complaint belongs on standard error alone, so output sent to a file or a pipe stays empty.
// The text arrives in UTF-8, although the program keeps it in CP850.
TEST(VornProgram, RefusesAnUnknownCommandWithStatusTwo) {
  ProgramRun run = vorn({"compila", "bosque"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "vorn: orden desconocida: compila\n"
            "Escriba vorn help ORDEN para ver c\xC3\xB3mo se usa una orden.\n");
}

TEST(VornProgram, ShowsTheUsageOfOneCommand) {
  ProgramRun run = vorn({"help", "help"});
  EXPECT_EQ(run.status, 0);
  // Searching backwards from position 0 can match only at the start, so this tests a prefix.
  EXPECT_EQ(run.out.rfind("Uso: vorn help [ORDEN]\n", 0), 0u) << run.out;
}

// The example as it stands on the distribution disk: the checker finds
// nothing in it, so it can never regress unseen.
TEST(VornCheck, TheExampleIsClean) {
  ProgramRun run = vorn({"check", "BOSQUE"}, VORN_DIST_DIR);
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out, "Sin errores ni avisos\n");
  EXPECT_EQ(run.err, "");
}

TEST(VornCheck, ExitStatusSaysWhetherThereAreErrors) {
  // Set up before anything is saved: "mundo" is a relative name, both for the files written here
  // and for the program that reads them.
  testing_support::TempHomeAndWork folders;
  db::World w;
  w.finished = 1;
  w.locationCount = 6;
  db::makeLocationTable(w, 6);
  for (int l = 1; l <= 6; ++l) w.locations[l].description = "Sitio";
  w.locations[1].normalExits = "0100";  // the four-character code: a west exit
  w.commandPhrase[1] = "saltar";
  // One action gives two errors, one for each argument: the game has 6 locations, not 77, and
  // message 45 was never defined. The short exits above give only a warning, so the status 1 comes
  // from this line.
  w.commandAction[1][1] = {db::kOpCamsit, 77, 45, 0};
  w.nextCommandSlot = 2;
  ASSERT_TRUE(db::saveWorld("mundo", w).ok);
  // The temporary stream closes at the end of the statement, so the file is complete before vorn
  // starts.
  std::ofstream("mundo.tlt") << "Mundo\n";
  ProgramRun run = vorn({"check", "mundo"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(
      run.out.find("mundo:94: aviso: localidad 1: las salidas normales \"0100\" no tienen 8 "
                   "caracteres, sino 4; el int\xC3\xA9rprete las lee como norte a 1 (el oeste"),
      std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("mundo:118: error: comando 1 (\"saltar\"), l\xC3\xADnea 1: camsit: la "
                         "localidad 77 no existe (hay 6 localidades)"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("mundo:119: error: comando 1 (\"saltar\"), l\xC3\xADnea 1: camsit: el "
                         "mensaje 45 no existe"),
            std::string::npos)
      << run.out;
  // Picks out the last line: the search starts before the final line end, and the text after the
  // line end it finds is the summary.
  EXPECT_EQ(run.out.substr(run.out.rfind('\n', run.out.size() - 2) + 1), "2 errores, 7 avisos\n")
      << run.out;

  // A game that cannot be read gives 2 and not 1, which would mean that the check ran and found
  // errors.
  ProgramRun missing = vorn({"check", "nadie"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err.rfind("vorn: ", 0), 0u) << missing.err;
  EXPECT_NE(missing.err.find("nadie"), std::string::npos) << missing.err;

  ProgramRun usage = vorn({"check"});
  EXPECT_EQ(usage.status, 2);
  EXPECT_NE(usage.err.find("Uso: vorn check NOMBRE"), std::string::npos) << usage.err;
}

TEST(VornMap, WritesDotAndRendersTheExample) {
  testing_support::TempHomeAndWork folders;
  std::string dist = VORN_DIST_DIR;
  ProgramRun dot = vorn({"map", dist + "/bosque"});
  EXPECT_EQ(dot.status, 0) << dot.err;
  EXPECT_EQ(dot.out.rfind("digraph mapa {\n", 0), 0u);
  EXPECT_NE(dot.out.find("  12 [label=\"12\\n"), std::string::npos);

  ProgramRun png = vorn({"map", dist + "/bosque", "-o", "mapa.png"});
  EXPECT_EQ(png.status, 0) << png.err;
  std::string picture = readFile("mapa.png");
  // These eight bytes are the PNG signature; the size below then rules out a picture with next to
  // nothing in it.
  EXPECT_EQ(picture.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_GT(picture.size(), 20000u);
  // The ending of the file name chooses the format, in capitals too; ".gif" is refused below with
  // status 2.
  ProgramRun svg = vorn({"map", dist + "/bosque", "-o", "MAPA.SVG"});
  EXPECT_EQ(svg.status, 0) << svg.err;
  std::string drawing = readFile("MAPA.SVG");
  EXPECT_NE(drawing.find("<svg"), std::string::npos);
  // Labels must stay readable text in the drawing, not become outlines.
  EXPECT_NE(drawing.find("Llegas a"), std::string::npos);

  ProgramRun wrong = vorn({"map", dist + "/bosque", "-o", "mapa.gif"});
  EXPECT_EQ(wrong.status, 2);
  // The test's output is not a terminal, so a command line that is valid in itself fails while
  // running, with status 1.
  ProgramRun noTerminal = vorn({"map", dist + "/bosque", "--mostrar"});
  EXPECT_EQ(noTerminal.status, 1);
  EXPECT_NE(noTerminal.err.find("--mostrar necesita un terminal"), std::string::npos);
}

}  // namespace
