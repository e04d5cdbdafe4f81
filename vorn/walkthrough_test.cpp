// vorn test as an author runs it: transcripts played against a small game
// written in code (a picture, an object, an end location and a fatal one),
// the reports of a transcript that passes and of one that differs, a
// recording replayed, a game changed after its recording and the refresh of
// its transcript, and the player stopping in the middle of one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/game_file.h"
#include "database/world.h"
#include "platform/testing/run_program.h"
#include "vorn/vorn_test_support.h"

namespace {

using testing_support::ProgramRun;

// Location 1 leads north to a gallery with a picture and a stone, east to
// an end location, west to a fatal one; "coger" takes, "mirar" says
// message 1, "saltar" moves to a location the world does not have.
db::World caveWorld() {
  db::World w;
  w.finished = 1;
  w.locationCount = 4;
  w.objectCount = 1;
  w.carryLimit = 1;
  db::makeLocationTable(w, 4);
  db::makeObjectTable(w, 1);
  w.locations[1] = {"Entrada de la cueva.", "02030004", "", "$"};
  w.locations[2] = {"Galeria.", "00000100", "", "galeria.pcx"};
  w.locations[3] = {"Salida al sol.", "99000000", "", "$"};
  w.locations[4] = {"Pozo.", "00009900", "", "$"};
  w.objects[1] = {"una piedra", " 2"};
  w.message[1] = "Todo esta oscuro.";
  w.message[39] = "Has caido.";
  w.message[40] = "Fin de la partida.";
  w.commandPhrase[1] = "coger";
  w.commandAction[1][1] = {12, 0, 0, 0};
  w.commandPhrase[2] = "mirar";
  w.commandAction[2][1] = {10, 1, 0, 0};
  w.commandPhrase[3] = "saltar";
  w.commandAction[3][1] = {11, 9, 0, 0};
  w.nextCommandSlot = 4;
  return w;
}

// A working folder with the game "cueva" in it.
class CaveFolder {
 public:
  CaveFolder() : dir(temp_.path) { save(caveWorld()); }
  void save(const db::World& w) const {
    testing_support::writeFile(dir + "/cueva", db::worldFileText(w));
  }
  void write(const std::string& name, const std::string& text) const {
    testing_support::writeFile(dir + "/" + name, text);
  }
  std::string read(const std::string& name) const {
    return testing_support::readFile(dir + "/" + name);
  }
  ProgramRun vorn(std::vector<std::string> args, const std::string& input = "") const {
    return vorn::fixtures::runVorn(std::move(args), dir, input, {"LC_ALL=C"});
  }
  // For a session of tens of thousands of turns, which a sanitized build
  // on a loaded machine plays for minutes.
  ProgramRun longVorn(std::vector<std::string> args, const std::string& input = "") const {
    return vorn::fixtures::runVorn(std::move(args), dir, input, {"LC_ALL=C"}, 120);
  }
  testing_support::TempFolder temp_;
  const std::string dir;
};

// Down to the gallery and the stone taken.
const std::string kGallery =
    "# a la galeria\n"
    "[borrar]\n"
    "Entrada de la cueva.\n"
    "> n\n"
    "[imagen galeria.pcx]\n"
    "[borrar]\n"
    "Galeria.\n"
    "Tambien observas que hay una piedra\n"
    "> coger piedra\n"
    "Recoges una piedra\n";

TEST(VornTest, ATranscriptThatThePlayerFollowsIsOk) {
  CaveFolder cave;
  cave.write("galeria.txt", kGallery);
  ProgramRun run = cave.vorn({"test", "cueva", "galeria.txt"});
  EXPECT_EQ(run.out, "galeria.txt: ok\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

TEST(VornTest, ADifferenceIsReportedAtItsLineWithContext) {
  CaveFolder cave;
  std::string changed = kGallery;
  changed.replace(changed.find("Galeria."), 8, "Gruta.");
  cave.write("bien.txt", kGallery);
  cave.write("mal.txt", changed);
  ProgramRun run = cave.vorn({"test", "cueva", "mal.txt", "bien.txt"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "mal.txt:7: difiere\n"
            "  se esperaba:   Gruta.\n"
            "  el int\xC3\xA9rprete: Galeria.\n"
            "        4  > n\n"
            "        5  [imagen galeria.pcx]\n"
            "        6  [borrar]\n"
            "  -     7  Gruta.\n"
            "  +        Galeria.\n"
            "  +        Tambien observas que hay una piedra\n"
            "  +        > coger piedra\n"
            "bien.txt: ok\n");
}

TEST(VornTest, ATranscriptOutOfStepWithThePlayersWaitsSaysWhatThePlayerWanted) {
  struct Case {
    const char* name;
    std::string transcript;
    std::string report;
  } cases[] = {
      {"a key where the player reads a line", "[borrar]\nEntrada de la cueva.\n[tecla]\n",
       "t.txt:3: difiere\n  se esperaba:   [tecla]\n  el int\xC3\xA9rprete: (el int\xC3\xA9rprete "
       "pide otra orden)\n"},
      {"a line where the player waits for a key",
       "[...]\n> e\n[...]\n> n\nFin de la partida.\n> n\n",
       "t.txt:6: difiere\n  se esperaba:   > n\n  el int\xC3\xA9rprete: (el int\xC3\xA9rprete "
       "espera una tecla)\n"},
      {"the player prints more than the transcript holds", "[borrar]\n",
       "t.txt:2: difiere\n  se esperaba:   (fin de la prueba)\n  el int\xC3\xA9rprete: Entrada de "
       "la "
       "cueva.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaveFolder cave;
    cave.write("t.txt", c.transcript);
    ProgramRun run = cave.vorn({"test", "cueva", "t.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out.rfind(c.report, 0), 0u) << run.out;
  }
}

TEST(VornTest, ATranscriptCrossesAnEndLocationAndAFatalRestart) {
  CaveFolder cave;
  cave.write("vida.txt", kGallery +
                             // Into the end location: the next line is read, message
                             // 40, a key, location 1 again with the stone still
                             // carried, and that line carried out there.
                             "> s\n"
                             "[borrar]\n"
                             "Entrada de la cueva.\n"
                             "> e\n"
                             "[borrar]\n"
                             "Salida al sol.\n"
                             "> mirar\n"
                             "Fin de la partida.\n"
                             "[tecla]\n"
                             "[borrar]\n"
                             "Entrada de la cueva.\n"
                             "Todo esta oscuro.\n"
                             // Into the well: message 39 at once, and the program
                             // starts over with the world as it was loaded.
                             "> o\n"
                             "Has caido.\n"
                             "[reinicio]\n"
                             "[borrar]\n"
                             "Entrada de la cueva.\n"
                             "> n\n"
                             "[imagen galeria.pcx]\n"
                             "[borrar]\n"
                             "Galeria.\n"
                             "Tambien observas que hay una piedra\n");
  ProgramRun run = cave.vorn({"test", "cueva", "vida.txt"});
  EXPECT_EQ(run.out, "vida.txt: ok\n");
  EXPECT_EQ(run.status, 0);
}

TEST(VornTest, ARecordingReplaysAsOk) {
  CaveFolder cave;
  // From a list of commands (a key wait answered on the way), and from the
  // keyboard, where the typed line at the end of input is never acted on.
  cave.write("ordenes.txt", "# vuelta completa\n> n\n> coger piedra\n> s\n> e\n> mirar\n");
  ProgramRun fromList = cave.vorn({"test", "--grabar", "cueva", "ordenes.txt"});
  EXPECT_EQ(fromList.status, 0) << fromList.err;
  EXPECT_EQ(fromList.out, "ordenes.txt: grabada, 5 \xC3\xB3rdenes\n");
  std::string recorded = cave.read("ordenes.txt");
  EXPECT_EQ(recorded.rfind("# vuelta completa\n[borrar]\nEntrada de la cueva.\n> n\n", 0), 0u)
      << recorded;
  EXPECT_NE(recorded.find("> mirar\nFin de la partida.\n[tecla]\n[borrar]\n"), std::string::npos)
      << recorded;

  ProgramRun typed = cave.vorn({"test", "--grabar", "cueva", "teclado.txt"}, "n\ncoger piedra\nXs");
  EXPECT_EQ(typed.status, 0) << typed.err;
  EXPECT_NE(typed.out.find("teclado.txt: grabada, 2 \xC3\xB3rdenes\n"), std::string::npos)
      << typed.out;
  EXPECT_EQ(cave.read("teclado.txt"), kGallery.substr(kGallery.find('\n') + 1));

  ProgramRun replay = cave.vorn({"test", "cueva", "ordenes.txt", "teclado.txt"});
  EXPECT_EQ(replay.out, "ordenes.txt: ok\nteclado.txt: ok\n");
  EXPECT_EQ(replay.status, 0);
}

// A save, an undo, a restore and a refused restore in the gallery, and a
// line typed with a mistake put right.
const std::string kKept =
    "[borrar]\n"
    "Entrada de la cueva.\n"
    "> n\n"
    "[imagen galeria.pcx]\n"
    "[borrar]\n"
    "Galeria.\n"
    "Tambien observas que hay una piedra\n"
    "[guardar]\n"
    "Partida guardada en cueva.par.\n"
    "> coger piedra\n"
    "Recoges una piedra\n"
    "[deshacer]\n"
    "[imagen galeria.pcx]\n"
    "[borrar]\n"
    "Galeria.\n"
    "Tambien observas que hay una piedra\n"
    "Deshecha la \xC3\xBAltima orden.\n"
    "> coger piedra\n"
    "Recoges una piedra\n"
    "> s\n"
    "[borrar]\n"
    "Entrada de la cueva.\n"
    "[cargar cueva]\n"
    "[imagen galeria.pcx]\n"
    "[borrar]\n"
    "Galeria.\n"
    "Tambien observas que hay una piedra\n"
    "Partida cargada de cueva.par.\n";

TEST(VornTest, SavesRestoresAndUndosArePlayedRecordedAndKept) {
  CaveFolder cave;
  cave.write("t.txt", kKept);
  EXPECT_EQ(cave.vorn({"test", "cueva", "t.txt"}).out, "t.txt: ok\n");
  // The save refused once the game has changed (its digest differs), the
  // game in play untouched.
  db::World changed = caveWorld();
  changed.message[1] = "Ves una luz al fondo.";
  cave.save(changed);
  cave.write("r.txt",
             "[...]\n[cargar]\ncueva.par es de otra versi\xC3\xB3n de esta aventura.\n"
             "> mirar\nVes una luz al fondo.\n");
  EXPECT_EQ(cave.vorn({"test", "cueva", "r.txt"}).out, "r.txt: ok\n");

  // Recorded from the keyboard: F2, F4 and F3 as a terminal sends them.
  cave.save(caveWorld());
  std::string typed = "n\n\x1bOQ\ncoger piedra\n\x1bOScoger piedra\nsx\b\n\x1bORcueva\n";
  ProgramRun recording = cave.vorn({"test", "--grabar", "cueva", "teclado.txt"}, typed);
  EXPECT_EQ(recording.status, 0) << recording.err;
  EXPECT_EQ(cave.read("teclado.txt"), kKept);

  // The marks kept by a refresh after the game changed.
  cave.save(changed);
  cave.write("u.txt", kKept + "> mirar\nTodo esta oscuro.\n");
  ProgramRun update = cave.vorn({"test", "--actualizar", "cueva", "u.txt"});
  EXPECT_EQ(update.out, "u.txt: actualizada\n");
  EXPECT_EQ(cave.read("u.txt"), kKept + "> mirar\nVes una luz al fondo.\n");

  // A mark where the player waits for a key, and one the player answers
  // otherwise.
  cave.save(caveWorld());
  cave.write("k.txt", "[...]\n> e\n[...]\n> mirar\nFin de la partida.\n[guardar]\n");
  ProgramRun atKey = cave.vorn({"test", "cueva", "k.txt"});
  EXPECT_EQ(atKey.status, 1);
  EXPECT_EQ(atKey.out.rfind("k.txt:6: difiere\n  se esperaba:   [guardar]\n"
                            "  el int\xC3\xA9rprete: (el int\xC3\xA9rprete espera una tecla)\n",
                            0),
            0u)
      << atKey.out;
  cave.write("n.txt", "[...]\n[deshacer]\nDeshecha la \xC3\xBAltima orden.\n");
  ProgramRun nothing = cave.vorn({"test", "cueva", "n.txt"});
  EXPECT_EQ(nothing.status, 1);
  EXPECT_EQ(nothing.out.rfind("n.txt:3: difiere\n"
                              "  se esperaba:   Deshecha la \xC3\xBAltima orden.\n"
                              "  el int\xC3\xA9rprete: No hay nada que deshacer.\n",
                              0),
            0u)
      << nothing.out;
}

// The cave where "mirar" says a long message: so many looks record more
// than vorn test reads.
db::World wordyCave() {
  db::World w = caveWorld();
  w.message[1].clear();
  for (int i = 0; i < 11; ++i) w.message[1] += "Todo esta muy oscuro. ";
  return w;
}
constexpr int kWordyLooks = 16 * 1024 * 1024 / 240;

TEST(VornTest, ARecordingEndedWithTheBreakKeyIsWrittenAndEndsWithZero) {
  CaveFolder cave;
  ProgramRun run = cave.vorn({"test", "--grabar", "cueva", "t.txt"}, "n\ncoger piedra\nmir\x03");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("t.txt: grabada, 2 \xC3\xB3rdenes\n"), std::string::npos) << run.out;
  EXPECT_EQ(cave.read("t.txt"), kGallery.substr(kGallery.find('\n') + 1));
  EXPECT_EQ(cave.vorn({"test", "cueva", "t.txt"}).out, "t.txt: ok\n");
}

TEST(VornTest, ARecordingThatCannotBeWrittenIsRefusedBeforePlayOrNotClaimed) {
  CaveFolder cave;
  // A folder that does not exist: refused before the game is shown.
  ProgramRun missing = cave.vorn({"test", "--grabar", "cueva", "falta/t.txt"}, "n\ncoger piedra\n");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_NE(missing.err.find("vorn: no se puede escribir falta/t.txt: "), std::string::npos)
      << missing.err;

  // Larger than vorn test reads: not written (the list left as it was).
  cave.save(wordyCave());
  std::string commands;
  for (int i = 0; i < kWordyLooks; ++i) commands += "> mirar\n";
  cave.write("lista.txt", commands);
  ProgramRun fromList = cave.longVorn({"test", "--grabar", "cueva", "lista.txt"});
  EXPECT_EQ(fromList.status, 1);
  EXPECT_EQ(fromList.out.find("grabada"), std::string::npos);
  EXPECT_NE(fromList.err.find("vorn: no se puede escribir lista.txt: la transcripci\xC3\xB3n "
                              "pasar\xC3\xAD"
                              "a de 16 MB"),
            std::string::npos)
      << fromList.err;
  EXPECT_TRUE(cave.read("lista.txt") == commands);
}

TEST(VornTest, ARecordingTooLargeToReadIsNotWrittenAtTheBreakKey) {
  CaveFolder cave;
  cave.save(wordyCave());
  std::string typed;
  for (int i = 0; i < kWordyLooks; ++i) typed += "mirar\n";
  ProgramRun broken = cave.longVorn({"test", "--grabar", "cueva", "teclado.txt"}, typed + "\x03");
  EXPECT_EQ(broken.status, 1);
  EXPECT_EQ(broken.out.find("grabada"), std::string::npos);
  EXPECT_NE(broken.err.find("pasar\xC3\xAD"
                            "a de 16 MB"),
            std::string::npos)
      << broken.err;
}

TEST(VornTest, RecordingAGameThatRestartsForEverStopsAtItsFirstRestart) {
  CaveFolder cave;
  db::World deadly = caveWorld();
  deadly.locations[1].normalExits = "00009900";
  cave.save(deadly);
  cave.write("t.txt", "> n\n");
  ProgramRun run = cave.vorn({"test", "--grabar", "cueva", "t.txt"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "t.txt: grabada, 0 \xC3\xB3rdenes\n");
  EXPECT_EQ(cave.read("t.txt"), "[borrar]\nEntrada de la cueva.\nHas caido.\n");
  EXPECT_EQ(cave.vorn({"test", "cueva", "t.txt"}).out, "t.txt: ok\n");
}

TEST(VornTest, CoverageListsWhatNoTranscriptReached) {
  CaveFolder cave;
  cave.write("t.txt", kGallery);
  // The second transcript differs (status 1, as vorn test) but what it
  // reached still counts: the fall into the well and its message.
  cave.write("u.txt", "[...]\n> o\n[...]\nOtra cosa\n");
  ProgramRun run = cave.vorn({"test", "--cobertura", "cueva", "t.txt", "u.txt"});
  EXPECT_EQ(run.status, 1) << run.err;
  ASSERT_NE(run.out.find("localidades sin visitar"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.substr(run.out.find("localidades sin visitar")),
            "localidades sin visitar (1):\n"
            "      3  Salida al sol.\n"
            "comandos sin usar (2):\n"
            "      2  mirar\n"
            "      3  saltar\n"
            "mensajes sin mostrar (2):\n"
            "      1  Todo esta oscuro.\n"
            "     40  Fin de la partida.\n"
            "cubre 3 de 4 localidades, 1 de 3 comandos, 1 de 3 mensajes, 1 de 1 objetos\n");

  // Across an end location the order after it is carried out at location
  // 1, after message 40; what is all reached has no list.
  cave.write("v.txt",
             "[...]\n> n\n[...]\n> coger piedra\n[...]\n> s\n[...]\n> e\n[...]\n> mirar\n"
             "[...]\n[tecla]\n[...]\n");
  ProgramRun more = cave.vorn({"test", "--cobertura", "cueva", "u.txt", "v.txt"});
  EXPECT_NE(more.out.find("v.txt: ok\n"
                          "comandos sin usar (1):\n"
                          "      3  saltar\n"
                          "cubre 4 de 4 localidades, 2 de 3 comandos, 3 de 3 mensajes, 1 de 1 "
                          "objetos\n"),
            std::string::npos)
      << more.out << more.err;
}

TEST(VornTest, AGameChangedAfterRecordingFailsWhereTheChangeShowsAndIsRefreshed) {
  CaveFolder cave;
  cave.write("t.txt", "> n\n> mirar\n# sin mirar lo que sigue\n> s\n");
  ASSERT_EQ(cave.vorn({"test", "--grabar", "cueva", "t.txt"}).status, 0);
  // The author skips what follows the way back, and then rewrites message 1.
  std::string recorded = cave.read("t.txt");
  std::size_t back = recorded.find("> s\n") + 4;
  recorded = recorded.substr(0, back) + "[...]\n";
  cave.write("t.txt", recorded);
  db::World changed = caveWorld();
  changed.message[1] = "Ves una luz al fondo.";
  cave.save(changed);

  ProgramRun failing = cave.vorn({"test", "cueva", "t.txt"});
  EXPECT_EQ(failing.status, 1);
  EXPECT_EQ(failing.out.rfind("t.txt:9: difiere\n"
                              "  se esperaba:   Todo esta oscuro.\n"
                              "  el int\xC3\xA9rprete: Ves una luz al fondo.\n",
                              0),
            0u)
      << failing.out;

  ProgramRun update = cave.vorn({"test", "--actualizar", "cueva", "t.txt"});
  EXPECT_EQ(update.out, "t.txt: actualizada\n");
  std::string refreshed = cave.read("t.txt");
  std::string expected = recorded;
  expected.replace(expected.find("Todo esta oscuro."), 17, "Ves una luz al fondo.");
  EXPECT_EQ(refreshed, expected);
  EXPECT_EQ(cave.vorn({"test", "cueva", "t.txt"}).out, "t.txt: ok\n");
  EXPECT_EQ(cave.vorn({"test", "--actualizar", "cueva", "t.txt"}).out, "t.txt: sin cambios\n");
}

TEST(VornTest, ThePlayerStoppingInATranscriptIsReported) {
  CaveFolder cave;
  cave.write("t.txt", "[...]\n> saltar\nOtra cueva.\n");
  cave.write("u.txt", "[...]\n");
  ProgramRun run = cave.vorn({"test", "cueva", "t.txt", "u.txt"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "t.txt:3: difiere\n"
            "  se esperaba:   Otra cueva.\n"
            "  el int\xC3\xA9rprete: (el int\xC3\xA9rprete termin\xC3\xB3)\n"
            "        1  [...]\n"
            "        2  > saltar\n"
            "  -     3  Otra cueva.\n"
            "  +        (el int\xC3\xA9rprete termin\xC3\xB3)\n"
            "t.txt: el int\xC3\xA9rprete se detuvo en esta prueba\n");
  // The player's own error stop, under vorn's name.
  EXPECT_EQ(run.err.rfind("vorn: ", 0), 0u) << run.err;
  EXPECT_NE(run.err.find("9"), std::string::npos) << run.err;
}

TEST(VornTest, RefusesWhatItCannotPlayOrRead) {
  CaveFolder cave;
  cave.write("t.txt", kGallery);
  ProgramRun missing = cave.vorn({"test", "cueva", "falta.txt", "t.txt"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "t.txt: ok\n");
  EXPECT_NE(missing.err.find("vorn: no se puede leer falta.txt: "), std::string::npos)
      << missing.err;

  db::World unfinished = caveWorld();
  unfinished.finished = 0;
  cave.save(unfinished);
  ProgramRun refused = cave.vorn({"test", "cueva", "t.txt"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "vorn: no se puede jugar cueva: el juego no est\xC3\xA1 acabado\n");
}

TEST(VornTest, CommandLinesThatDoNotFit) {
  const std::vector<std::vector<std::string>> cases = {
      {"test"},
      {"test", "cueva"},
      {"test", "--grabar", "--actualizar", "cueva", "t.txt"},
      {"test", "--cobertura", "--actualizar", "cueva", "t.txt"},
      {"test", "--grabar", "cueva", "a.txt", "b.txt"},
      {"test", "--rapido", "cueva", "t.txt"},
  };
  CaveFolder cave;
  for (const auto& args : cases) {
    SCOPED_TRACE(args.size());
    ProgramRun run = cave.vorn(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(
        run.err.find("Uso: vorn test [--grabar | --actualizar | --cobertura] NOMBRE FICHERO...\n"),
        std::string::npos)
        << run.err;
  }
}

}  // namespace
