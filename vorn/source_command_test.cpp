// vorn export and vorn import as an author runs them: where the source and
// the game file go, what a faulty source prints and leaves alone, and the
// answers to command lines they cannot use.
#include <gtest/gtest.h>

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

class SourceCommands : public ::testing::Test {
 protected:
  testing_support::TempHomeAndWork folders;

  ProgramRun vorn(std::vector<std::string> args) {
    return vorn::fixtures::runVorn(std::move(args), folders.work);
  }
  std::string path(const std::string& name) { return folders.work + "/" + name; }
};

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
  EXPECT_EQ(world.message[1], "\xADHola!");
  EXPECT_EQ(world.locations[2].description, "Un r\xA1o");
  EXPECT_EQ(file, db::worldFileText(world));

  ProgramRun exported = vorn({"export", "juego"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_NE(
      exported.out.find("\nlocalidad 2 \"Un r\xC3\xADo\"\n  salidas sur 1  # sur 1: Un claro\n"),
      std::string::npos)
      << exported.out;
  EXPECT_EQ(exported.out.find('\r'), std::string::npos);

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
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("juego.txt:4: error: localidad 1: la salida norte ", 0), 0u) << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  EXPECT_NE(run.err.find(" [salida-fuera]\n"), std::string::npos) << run.err;
  db::World world;
  EXPECT_TRUE(db::parseWorld(readFile(path("juego")), world, db::LoadMode::kPlayer).ok);
}

TEST_F(SourceCommands, ImportOfAFaultySourcePrintsEveryFaultAndWritesNothing) {
  writeFile(path("juego"), "the old game file");
  writeFile(path("malo.txt"), "mensaje 41 \"x\"\nlocalidad 1 \"\xE2\x82\xAC\"\n  salidas norte\n");
  ProgramRun run = vorn({"import", "malo.txt", "juego"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "malo.txt:1:9: error: n\xC3\xBAmero fuera de rango (de 1 a 40): 41\n"
            "malo.txt:2:14: error: el car\xC3\xA1"
            "cter U+20AC no tiene forma en CP850\n"
            "malo.txt:3:16: error: falta un n\xC3\xBAmero despu\xC3\xA9s de \xC2\xABnorte\xC2\xBB\n"
            "vorn: 3 fallos en la fuente; no se ha grabado juego\n");
  EXPECT_EQ(readFile(path("juego")), "the old game file");
}

TEST_F(SourceCommands, ReportsFilesThatCannotBeReadOrWritten) {
  ProgramRun noGame = vorn({"export", "nada"});
  EXPECT_EQ(noGame.status, 1);
  EXPECT_EQ(noGame.out, "");
  EXPECT_EQ(noGame.err.rfind("vorn: no se puede leer el juego nada: ", 0), 0u) << noGame.err;

  writeFile(path("corto"), " 0 1 0 0 0 0\r\nfrase\r\n");
  ProgramRun shortGame = vorn({"export", "corto"});
  EXPECT_EQ(shortGame.status, 1);
  EXPECT_EQ(shortGame.err.rfind("vorn: no se puede leer el juego corto: ", 0), 0u) << shortGame.err;

  ProgramRun noSource = vorn({"import", "nada.txt", "juego"});
  EXPECT_EQ(noSource.status, 1);
  EXPECT_EQ(noSource.err.rfind("vorn: no se puede leer la fuente nada.txt: ", 0), 0u)
      << noSource.err;

  writeFile(path("juego.txt"), kSource);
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
  convert.input = "viejo\nnuevo\n";
  convert.workDir = folders.work;
  ProgramRun converted = testing_support::runProgram(convert);
  ASSERT_EQ(converted.status, 0) << converted.out << converted.err;
  const std::string written = readFile(path("nuevo"));
  ASSERT_NE(written.find("\r\nUna caba\xA4"
                         "a, vieja\r\n00000100\r\n\r\n$\r\n"),
            std::string::npos);

  ASSERT_EQ(vorn({"export", "nuevo", "-o", "nuevo.txt"}).status, 0);
  ProgramRun imported = vorn({"import", "nuevo.txt", "otra"});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(readFile(path("otra")), written);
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
    SCOPED_TRACE(c.args.size() > 1 ? c.args[0] + " " + c.args.back() : c.args[0]);
    ProgramRun run = vorn(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.usage), std::string::npos) << run.err;
  }
}

}  // namespace
