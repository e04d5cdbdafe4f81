// vorn export and vorn import as an author runs them: where the source and
// the game file go, what a faulty source prints and leaves alone, and the
// answers to command lines they cannot use.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "database/game_file.h"
#include "platform/testing/run_program.h"
#include "vorn/vorn_test_support.h"

namespace {

using testing_support::ProgramRun;
using testing_support::readFile;
using testing_support::writeFile;

// Googletest builds a new fixture object for each test, so a file one test writes does not reach
// another. Commands get bare names such as "juego" and path() gives the same file's full path, so
// a test can prepare and read back what a command handles.
class SourceCommands : public ::testing::Test {
 protected:
  testing_support::TempHomeAndWork folders;

  // The method shares its name with the namespace, but the lookup of a name before "::" ignores
  // functions, so vorn::fixtures still finds the namespace.
  ProgramRun vorn(std::vector<std::string> args) {
    return vorn::fixtures::runVorn(std::move(args), folders.work);
  }
  std::string path(const std::string& name) { return folders.work + "/" + name; }
};

// The source is UTF-8, while the game file holds CP850 bytes, so the accented letters here test
// the conversion in both directions.
const char* const kSource =
    "localidades 2\n"
    "mensaje 1 \"\xC2\xA1Hola!\"\n"
    "localidad 1 \"Un claro\"\n"
    "  salidas norte 2\n"
    "localidad 2 \"Un r\xC3\xADo\"\n"
    "  salidas sur 1\n";

TEST_F(SourceCommands, ImportWritesTheGameFileAndExportWritesTheSourceBack) {
  writeFile(path("juego.txt"), kSource);
  ProgramRun imported = vorn({"import", "juego.txt", "juego"});
  ASSERT_EQ(imported.status, 0) << imported.err;
  db::World world;
  std::string file = readFile(path("juego"));
  ASSERT_TRUE(db::parseWorld(file, world, db::LoadMode::kEditor).ok);
  // The bytes cross over: the source's C2 A1 becomes AD here, and its C3 AD becomes A1 in the
  // description below. Bytes copied without conversion would fail both checks.
  EXPECT_EQ(world.message[1], "\xADHola!");
  EXPECT_EQ(world.locations[2].description, "Un r\xA1o");
  // Writing the parsed world again gives the same bytes, so the imported file is already in the
  // form worldFileText produces.
  EXPECT_EQ(file, db::worldFileText(world));

  ProgramRun exported = vorn({"export", "juego"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  // The exit has no name, so writeExits adds a comment with the first words of location 1; "Un
  // claro" is short enough to stay uncut. The leading newline in the pattern ties the match to the
  // start of a line.
  EXPECT_NE(
      exported.out.find("\nlocalidad 2 \"Un r\xC3\xADo\"\n  salidas sur 1  # sur 1: Un claro\n"),
      std::string::npos)
      << exported.out;
  // Source lines end in a bare newline, although game file lines end in CR LF.
  EXPECT_EQ(exported.out.find('\r'), std::string::npos);

  // The old content must be gone after the export: -o replaces an existing file whole and leaves
  // standard output empty.
  writeFile(path("antes.txt"), "old");
  ProgramRun toFile = vorn({"export", "juego", "-o", "antes.txt"});
  ASSERT_EQ(toFile.status, 0) << toFile.err;
  EXPECT_EQ(toFile.out, "");
  EXPECT_EQ(readFile(path("antes.txt")), exported.out);
}

TEST_F(SourceCommands, ImportShowsWhatVornCheckFindsByTheLinesOfTheSource) {
  writeFile(path("juego.txt"),
            "acabado 1\n"
            "\n"
            "localidad 1 \"Un claro\"\n"
            "  salidas norte 5 sur 2\n"
            "localidad 2 \"El final\"\n"
            "  salidas norte 99\n"
            "mensaje 40 \"Fin.\"\n");
  writeFile(path("juego.tlt"), "Un juego\r\n");
  ProgramRun run = vorn({"import", "juego.txt", "juego"});
  // An error found by the check does not stop a plain import: it is reported on standard error,
  // the status stays 0 and the game is written.
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("juego.txt:4: error: localidad 1: la salida norte ", 0), 0u) << run.err;
  // The first newline is also the last character, so there is exactly one line. Empty output would
  // pass here too, because both sides would be npos; the check before this one rules that out.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  EXPECT_NE(run.err.find(" [salida-fuera]\n"), std::string::npos) << run.err;
  db::World world;
  EXPECT_TRUE(db::parseWorld(readFile(path("juego")), world, db::LoadMode::kPlayer).ok);
}

TEST_F(SourceCommands, ImportOfAFaultySourcePrintsEveryFaultAndWritesNothing) {
  writeFile(path("juego"), "the old game file");
  // One fault a line: a message number above 40, a character CP850 lacks, and a direction without
  // its number.
  writeFile(path("malo.txt"), "mensaje 41 \"x\"\nlocalidad 1 \"\xE2\x82\xAC\"\n  salidas norte\n");
  ProgramRun run = vorn({"import", "malo.txt", "juego"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  // Columns count from 1. "mensaje " takes 8, so 41 stands at 9; the third line has 15 characters,
  // so the number it lacks is reported at 16, just past the end. The literal is split before
  // "cter" because c is a hex digit and would be read into \xA1.
  EXPECT_EQ(run.err,
            "malo.txt:1:9: error: n\xC3\xBAmero fuera de rango (de 1 a 40): 41\n"
            "malo.txt:2:14: error: el car\xC3\xA1"
            "cter U+20AC no tiene forma en CP850\n"
            "malo.txt:3:16: error: falta un n\xC3\xBAmero despu\xC3\xA9s de \xC2\xABnorte\xC2\xBB\n"
            "vorn: 3 fallos en la fuente; no se ha grabado juego\n");
  EXPECT_EQ(readFile(path("juego")), "the old game file");
}

TEST_F(SourceCommands, ReportsFilesThatCannotBeReadOrWritten) {
  // A game or a source that cannot be read gives 2, as in every command.
  ProgramRun noGame = vorn({"export", "nada"});
  EXPECT_EQ(noGame.status, 2);
  EXPECT_EQ(noGame.out, "");
  EXPECT_EQ(noGame.err.rfind("vorn: no se puede leer el juego nada: ", 0), 0u) << noGame.err;

  // This file can be read but ends after one phrase, so parseWorld refuses it. runExport gives
  // both failures the same message and status, with its own reason after the colon.
  writeFile(path("corto"), " 0 1 0 0 0 0\r\nfrase\r\n");
  ProgramRun shortGame = vorn({"export", "corto"});
  EXPECT_EQ(shortGame.status, 2);
  EXPECT_EQ(shortGame.err.rfind("vorn: no se puede leer el juego corto: ", 0), 0u) << shortGame.err;

  ProgramRun noSource = vorn({"import", "nada.txt", "juego"});
  EXPECT_EQ(noSource.status, 2);
  EXPECT_EQ(noSource.err.rfind("vorn: no se puede leer la fuente nada.txt: ", 0), 0u)
      << noSource.err;

  writeFile(path("juego.txt"), kSource);
  // The source is good and the folder does not exist, so it is the writing that fails: status 1,
  // not the 2 of unusable input.
  ProgramRun noFolder = vorn({"import", "juego.txt", "no/hay/juego"});
  EXPECT_EQ(noFolder.status, 1);
  EXPECT_NE(noFolder.err.find("no/hay/juego"), std::string::npos) << noFolder.err;
}

// A 1.x game as vorncnv converts it: texts read as text items (quotes
// taken off, leading blanks dropped), every picture "$". Its source gives
// back the very file vorncnv wrote.
TEST_F(SourceCommands, AGameConvertedFrom1xExportsAndImportsUnchanged) {
  auto crlf = [](std::initializer_list<std::string> items) {
    std::string out;
    for (const std::string& l : items) out += l + "\r\n";
    return out;
  };
  auto repeat = [](int n, const std::string& line) {
    std::string out;
    for (int i = 0; i < n; ++i) out += line + "\r\n";
    return out;
  };
  // The counts must add up to the fixed tables: 3 + 48 phrases make 51, 3 + 35 + 2 messages make
  // 40, and each of the three programs has 60 numbers (4 + 56, 4 + 56, 12 + 48). Changing one list
  // means changing its padding too.
  writeFile(path("viejo"),
            " 0  3  1  1  2  1 \r\n" + crlf({"coger", "\"mirar\"", "abr puerta"}) + repeat(48, "") +
                crlf({"  Hola", "\"Dijo: hola, amigo\"", "Aqu\xA1 no hay nada  "}) +
                repeat(35, "") + crlf({"Has muerto.", "Fin."}) +
                crlf({"Un claro del bosque", "02000000", "  00000000",
                      "\"Una caba\xA4"
                      "a, vieja\"",
                      "00000100", ""}) +
                crlf({"llave", " 1"}) + crlf({" 12 ", " 0 ", " 0 ", " 0 "}) + repeat(56, " 0 ") +
                crlf({" 10 ", " 3 ", " 0 ", " 0 "}) + repeat(56, " 0 ") +
                crlf({" 1 ", " 2 ", " 2 ", " 0 ", " 6 ", " 2 ", " 0 ", " 0 ", " 8 ", " 0 ", " 0 ",
                      " 0 "}) +
                repeat(48, " 0 "));
  testing_support::ProgramSetup convert;
  convert.program = testing_support::kitProgram("vorncnv");
  // The converter is answered with two lines, first the old file's name and then the new one's.
  convert.input = "viejo\nnuevo\n";
  convert.workDir = folders.work;
  ProgramRun converted = testing_support::runProgram(convert);
  ASSERT_EQ(converted.status, 0) << converted.out << converted.err;
  const std::string written = readFile(path("nuevo"));
  // Makes sure the conversion took the quotes off and added the "$" picture after the empty
  // alternative exits; otherwise the round trip below would prove less.
  ASSERT_NE(written.find("\r\nUna caba\xA4"
                         "a, vieja\r\n00000100\r\n\r\n$\r\n"),
            std::string::npos);

  ASSERT_EQ(vorn({"export", "nuevo", "-o", "nuevo.txt"}).status, 0);
  ProgramRun imported = vorn({"import", "nuevo.txt", "otra"});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(readFile(path("otra")), written);
}

// A source with one error of vorn check, an exit to a location that does
// not exist, on line 4, with names.
const char* const kSourceWithAnError =
    "acabado 1\n"
    "mensaje 40 \"Fin.\"\n"
    "localidad @claro \"Un claro\"\n"
    "  salidas norte 5 sur @final%s\n"
    "localidad @final \"El final\"\n"
    "  salidas norte 99\n";

std::string sourceWithAnError(const char* endOfLine4) {
  char text[512];
  std::snprintf(text, sizeof text, kSourceWithAnError, endOfLine4);
  return text;
}

TEST_F(SourceCommands, CheckTellsASourceFromAGameFileAndReportsAtItsLines) {
  writeFile(path("casa.txt"), sourceWithAnError(""));
  writeFile(path("casa.tlt"), "Una casa\r\n");
  // Findings of check go to standard output, while import puts them on standard error.
  ProgramRun checked = vorn({"check", "casa.txt"});
  EXPECT_EQ(checked.status, 1);
  EXPECT_EQ(checked.out.rfind("casa.txt:4: error: localidad 1: la salida norte ", 0), 0u)
      << checked.out;
  EXPECT_NE(checked.out.find(" [salida-fuera]\n1 error, 0 avisos\n"), std::string::npos)
      << checked.out;

  // The game file it makes is checked at the game file's own lines.
  ASSERT_EQ(vorn({"import", "casa.txt", "casa"}).status, 0);
  ProgramRun game = vorn({"check", "casa"});
  EXPECT_EQ(game.status, 1);
  EXPECT_EQ(game.out.rfind("casa:94: error: localidad 1: la salida norte ", 0), 0u) << game.out;

  // A source's faults, as import gives them.
  writeFile(path("mal.txt"), "localidad @a \"a\"\n  salidas norte @b\n");
  ProgramRun faulty = vorn({"check", "mal.txt"});
  EXPECT_EQ(faulty.status, 1);
  // Comparing the whole output shows that a source with faults gets no rule findings besides them.
  EXPECT_EQ(faulty.out,
            "mal.txt:2:17: error: nombre desconocido: @b\n"
            "1 error, 0 avisos\n");
}

TEST_F(SourceCommands, ARuleIsAllowedForOneLineOrForARun) {
  writeFile(path("casa.tlt"), "Una casa\r\n");
  writeFile(path("permitido.txt"), sourceWithAnError("  # vorn: permitir salida-fuera"));
  ProgramRun line = vorn({"check", "permitido.txt"});
  EXPECT_EQ(line.status, 0) << line.out;
  EXPECT_EQ(line.out.find("salida-fuera"), std::string::npos) << line.out;

  writeFile(path("casa.txt"), sourceWithAnError(""));
  // The option takes several rules separated by commas, here with one that this source does not
  // break.
  ProgramRun run = vorn({"check", "--permitir", "dibujo,salida-fuera", "casa.txt"});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out.find("salida-fuera"), std::string::npos) << run.out;

  // Only that rule, only on that line.
  writeFile(path("otra.txt"), sourceWithAnError("") + "  # vorn: permitir salida-fuera\n");
  EXPECT_EQ(vorn({"check", "otra.txt"}).status, 1);

  // An unknown rule on the command line makes the command unusable, status 2; the same slip in a
  // source comment, below, is a fault of the source, status 1.
  ProgramRun unknown = vorn({"check", "--permitir", "salida_fuera", "casa.txt"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("regla desconocida: \xC2\xABsalida_fuera\xC2\xBB; \xC2\xBFquer\xC3\xAD"
                             "a decir \xC2\xABsalida-fuera\xC2\xBB?"),
            std::string::npos)
      << unknown.err;
  writeFile(path("mal.txt"), sourceWithAnError("  # vorn: permitir salidas-fuera"));
  ProgramRun wrongComment = vorn({"check", "mal.txt"});
  EXPECT_EQ(wrongComment.status, 1);
  EXPECT_NE(wrongComment.out.find("mal.txt:4:48: error: regla desconocida: "), std::string::npos)
      << wrongComment.out;
}

TEST_F(SourceCommands, StrictImportWritesNothingWhenTheCheckFindsAnError) {
  writeFile(path("casa.txt"), sourceWithAnError(""));
  writeFile(path("casa.tlt"), "Una casa\r\n");
  ProgramRun strict = vorn({"import", "--estricto", "casa.txt", "casa"});
  EXPECT_EQ(strict.status, 1);
  EXPECT_EQ(strict.out, "");
  EXPECT_EQ(strict.err.rfind("casa.txt:4: error: localidad 1: la salida norte ", 0), 0u)
      << strict.err;
  EXPECT_NE(strict.err.find("vorn: 1 error en la comprobaci\xC3\xB3n; no se ha grabado casa\n"),
            std::string::npos)
      << strict.err;
  // This must come before the plain import below, which creates the same file.
  EXPECT_FALSE(std::filesystem::exists(path("casa")));

  // Without it the game is written; with the error allowed, strictly too.
  EXPECT_EQ(vorn({"import", "casa.txt", "casa"}).status, 0);
  EXPECT_TRUE(std::filesystem::exists(path("casa")));
  writeFile(path("permitido.txt"), sourceWithAnError("  # vorn: permitir salida-fuera"));
  ProgramRun allowed = vorn({"import", "--estricto", "permitido.txt", "permitido"});
  EXPECT_EQ(allowed.status, 0) << allowed.err;
  EXPECT_TRUE(std::filesystem::exists(path("permitido")));
}

TEST_F(SourceCommands, RefusesCommandLinesItCannotUse) {
  const struct {
    std::vector<std::string> args;
    const char* usage;
  } cases[] = {
      {{"export"}, "Uso: vorn export NOMBRE [-o FICHERO] [--nombres]\n"},
      {{"export", "a", "b"}, "Uso: vorn export NOMBRE [-o FICHERO] [--nombres]\n"},
      {{"export", "a", "-o"}, "Uso: vorn export NOMBRE [-o FICHERO] [--nombres]\n"},
      {{"export", "a", "-x"}, "Uso: vorn export NOMBRE [-o FICHERO] [--nombres]\n"},
      {{"import", "a.txt"}, "Uso: vorn import FICHERO NOMBRE [--estricto] [--permitir REGLA]...\n"},
      {{"import", "a.txt", "b", "c"},
       "Uso: vorn import FICHERO NOMBRE [--estricto] [--permitir REGLA]...\n"},
  };
  for (const auto& c : cases) {
    // Names the failing case by its command and last argument; a case with one argument shows it
    // once.
    SCOPED_TRACE(c.args.size() > 1 ? c.args[0] + " " + c.args.back() : c.args[0]);
    ProgramRun run = vorn(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // The usage is searched for within the output because usageError is also handed the parser's
    // own error.
    EXPECT_NE(run.err.find(c.usage), std::string::npos) << run.err;
  }
}

}  // namespace
