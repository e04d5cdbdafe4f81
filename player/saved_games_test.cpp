// Keeping a game, played by the built vorn22 through a pipe with the
// escape sequences a terminal sends for F2 (save), F3 (restore) and F4
// (undo): a save and a restore at every kind of place, undo across a death
// and an end location and as deep as it goes, and every refusal with the
// game left as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "database/game_file.h"
#include "platform/testing/run_program.h"
#include "player/player_test_support.h"
#include "player/saved_games.h"

namespace player {
namespace {

using fixtures::Line;
using testing_support::ProgramRun;

const std::string kF2 = "\x1bOQ";
const std::string kF3 = "\x1bOR";
const std::string kF4 = "\x1bOS";

// The clearing (with a picture, a stone and a branch) leads north to a
// door that "abrir" opens (camal) to a yard, west to a well (fatal) and
// east to the way out (an end location). One thing can be carried.
db::World keepWorld() {
  db::World w = fixtures::finishedWorld(5, 2);
  w.carryLimit = 1;
  w.locations[1] = {"Claro", "02050004", "", "CLARO.PCX"};
  w.locations[2] = {"Puerta", "00000100", "00030100", "$"};
  w.locations[3] = {"Patio", "00000002", "", "$"};
  w.locations[4] = {"Pozo", "00009900", "", "$"};
  w.locations[5] = {"Salida", "99000000", "", "$"};
  w.objects[1] = {"una piedra", " 1"};
  w.objects[2] = {"una rama", " 1"};
  w.message[1] = "Abres la puerta.";
  w.message[39] = "Has caido.";
  w.message[40] = "Fin.";
  fixtures::setCommand(w, 1, "coger", {Line{12, 0, 0, 0}});
  fixtures::setCommand(w, 2, "dejar", {Line{13, 0, 0, 0}});
  fixtures::setCommand(w, 3, "inv", {Line{15, 0, 0, 0}});
  fixtures::setCommand(w, 4, "abrir", {Line{6, 2, 1, 0}});
  return w;
}

const std::string kClearing =
    "[vistal CLARO.PCX]\n\fClaro\nTambien observas que hay una piedra y una rama\n";

// A working folder with the game "juego" and, beside a copy of vorn22, a
// stand-in viewer that names the picture it was given.
struct KeepFolder {
  testing_support::TempFolder made;
  std::string dir = made.path;
  std::string player;

  KeepFolder() {
    std::string bin = dir + "/bin";
    std::filesystem::create_directory(bin);
    player = bin + "/vorn22";
    std::filesystem::copy_file(testing_support::kitProgram("vorn22"), player);
    testing_support::writeFile(bin + "/vistal", "#!/bin/sh\nprintf '[vistal %s]\\n' \"$1\"\n");
    chmod((bin + "/vistal").c_str(), 0755);
    chmod(player.c_str(), 0755);
    writeGame(keepWorld());
    testing_support::writeFile(dir + "/juego.tlt", "Titulo\n");
  }

  void writeGame(const db::World& world) const {
    testing_support::writeFile(dir + "/juego", db::worldFileText(world));
  }
  std::string file(const std::string& name) const { return dir + "/" + name; }

  // Plays from the start-up to `keys`; returns what the screen showed
  // after the first location (the start-up and the clearing cut off).
  ProgramRun play(const std::string& keys, bool asOrdinaryUser = false) const {
    testing_support::ProgramSetup setup;
    setup.program = player;
    if (asOrdinaryUser && geteuid() == 0) {
      // Root writes into read-only folders.
      setup.args = {"--reuid=65534", "--regid=65534", "--clear-groups", player};
      setup.program = "/usr/bin/setpriv";
    }
    setup.input = "kjuego\n" + keys;
    setup.workDir = dir;
    setup.env = {"LC_ALL=C"};
    ProgramRun run = testing_support::runProgram(setup);
    std::size_t start = run.out.find(kClearing);
    if (start != std::string::npos) run.out.erase(0, start + kClearing.size());
    return run;
  }
};

struct PlaceCase {
  const char* name;
  std::string before;  // orders up to the place where the game is saved
  std::string after;   // orders that change the game before the restore
  std::string check;   // an order after the restore
  std::string shows;   // what the restore and `check` show
};

const PlaceCase kPlaceCases[] = {
    {"at a location with a picture", "", "n\n", "inv\n",
     kClearing + "Partida cargada de juego.par.\n>inv\nTienes los siguientes objetos:\n>"},
    {"after camal opened the door", "n\nabrir\n", "s\n", "e\n",
     "\fPuerta\nPartida cargada de juego.par.\n>e\n\fPatio\n>"},
    {"carrying an object", "coger piedra\n", "dejar piedra\n", "inv\n",
     "[vistal CLARO.PCX]\n\fClaro\nTambien observas que hay una rama\n"
     "Partida cargada de juego.par.\n>inv\nTienes los siguientes objetos:una piedra\n>"},
    {"at the limit of objects", "coger rama\n", "dejar rama\ncoger piedra\n", "coger piedra\n",
     "[vistal CLARO.PCX]\n\fClaro\nTambien observas que hay una piedra\n"
     "Partida cargada de juego.par.\n>coger piedra\nLlevas demasiadas cosas.\n>"},
};

TEST(SavedGameTest, ARestoreBringsBackEveryKindOfPlace) {
  for (const PlaceCase& c : kPlaceCases) {
    SCOPED_TRACE(c.name);
    KeepFolder folder;
    ProgramRun run = folder.play(c.before + kF2 + "\n" + c.after + kF3 + "\n" + c.check);
    EXPECT_EQ(run.status, 0) << run.err;
    std::size_t saved = run.out.find(
        ">\nGuardar la partida como (Intro: juego): \n"
        "Partida guardada en juego.par.\n");
    EXPECT_NE(saved, std::string::npos) << run.out;
    std::string restore = ">\nCargar la partida (Intro: juego): \n";
    std::size_t restored = run.out.find(restore);
    ASSERT_NE(restored, std::string::npos) << run.out;
    EXPECT_EQ(run.out.substr(restored + restore.size()), c.shows);
  }
  // The file is text: its format first, then the game's name and digest.
  KeepFolder folder;
  folder.play(kF2 + "partida1\n");
  std::string saved = testing_support::readFile(folder.file("partida1.par"));
  EXPECT_EQ(saved.rfind("vorn22 partida 2\naventura \"juego\"\njuego " +
                            gameDigest(testing_support::readFile(folder.file("juego"))) + "\n",
                        0),
            0u)
      << saved;
}

TEST(SavedGameTest, UndoGoesBackAcrossADeathAndAnEndLocation) {
  KeepFolder folder;
  // Into the well with the stone: message 39, a key, the program starts
  // over; one undo stands at the clearing again, the stone carried.
  ProgramRun death = folder.play(
      "coger piedra\no\nk"
      "kjuego\n" +
      kF4 + "inv\n");
  EXPECT_EQ(
      death.out,
      ">coger piedra\nRecoges una piedra\n>o\nHas caido.\n\fVORN 2.0\n\fAVENTURA:juego\n"
      "\fVORN 2.0 - Int\xC3\xA9rprete de aventuras conversacionales\nTitulo\n" +
          kClearing +
          ">\n[vistal CLARO.PCX]\n\fClaro\nTambien observas que hay una rama\n"
          "Deshecha la \xC3\xBAltima orden.\n>inv\nTienes los siguientes objetos:una piedra\n>")
      << death.out;
  // Out by the end location: the line typed there, message 40, a key and
  // the clearing again; one undo stands where the way out was taken.
  ProgramRun end = folder.play("coger rama\ne\ninv\nk" + kF4 + "e\n");
  EXPECT_EQ(end.out,
            ">coger rama\nRecoges una rama\n>e\n\fSalida\n>inv\nFin.\n" +
                std::string("[vistal CLARO.PCX]\n\fClaro\nTambien observas que hay una piedra\n") +
                "Tienes los siguientes objetos:una rama\n"
                ">\n[vistal CLARO.PCX]\n\fClaro\nTambien observas que hay una piedra\n"
                "Deshecha la \xC3\xBAltima orden.\n>e\n\fSalida\n>")
      << end.out;
}

TEST(SavedGameTest, UndoTakesBackAHundredOrdersAndThenSaysSo) {
  KeepFolder folder;
  std::string keys = "n\n";
  for (std::size_t i = 0; i <= kUndoDepth; ++i) keys += "inv\n";
  for (std::size_t i = 0; i <= kUndoDepth; ++i) keys += kF4;
  ProgramRun run = folder.play(keys);
  std::size_t undone = 0;
  for (std::size_t at = run.out.find("Deshecha"); at != std::string::npos;
       at = run.out.find("Deshecha", at + 1))
    ++undone;
  EXPECT_EQ(undone, kUndoDepth);
  std::string last = "\nNo hay nada que deshacer.\n>";
  EXPECT_EQ(run.out.substr(run.out.size() - last.size()), last) << run.out;
  // A fresh game has nothing to take back either.
  EXPECT_EQ(folder.play(kF4).out, ">\nNo hay nada que deshacer.\n>");
}

// The save `text` read and written again with `edit` applied, as another
// program (or another game) would write it.
template <typename Edit>
std::string rewritten(const std::string& text, Edit edit) {
  SaveFile save = readSaveFileText(text);
  EXPECT_EQ(save.state, SaveFileState::kGood);
  edit(save);
  return saveFileText(save.snapshot, save.gameName, save.digest);
}

TEST(SavedGameTest, RefusedFilesLeaveTheGameAsItWas) {
  KeepFolder folder;
  folder.play(kF2 + "\n");
  const std::string good = testing_support::readFile(folder.file("juego.par"));
  struct Refusal {
    const char* name;
    std::string file;  // the save's bytes; empty: no file
    const char* says;
  } refusals[] = {
      {"not a save", "hola\n",
       "juego.par no es una partida guardada de esta versi\xC3\xB3n de VORN."},
      {"a changed line",
       [&] {
         std::string t = good;
         t.replace(t.find("localidad 1"), 11, "localidad 2");
         return t;
       }(),
       "juego.par est\xC3\xA1 da\xC3\xB1"
       "ado o incompleto."},
      {"cut short", good.substr(0, good.size() / 2),
       "juego.par est\xC3\xA1 da\xC3\xB1"
       "ado o incompleto."},
      {"a location the game does not have",
       rewritten(good, [](SaveFile& save) { save.snapshot.here = 9; }),
       "juego.par est\xC3\xA1 da\xC3\xB1"
       "ado o incompleto."},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    testing_support::writeFile(folder.file("juego.par"), r.file);
    ProgramRun run = folder.play("coger piedra\nn\n" + kF3 + "\ninv\n");
    EXPECT_EQ(run.out,
              ">coger piedra\nRecoges una piedra\n>n\n\fPuerta\n>\n"
              "Cargar la partida (Intro: juego): \n" +
                  std::string(r.says) + "\n>inv\nTienes los siguientes objetos:una piedra\n>");
  }

  // Another game's save: its name differs and so does its digest.
  testing_support::writeFile(folder.file("juego.par"), rewritten(good, [](SaveFile& save) {
                               save.gameName = "otro";
                               save.digest = "0123456789abcdef";
                             }));
  EXPECT_NE(
      folder.play(kF3 + "\n").out.find("\njuego.par es una partida de otra aventura (otro).\n>"),
      std::string::npos);

  // Written again unchanged, the same save is taken.
  testing_support::writeFile(folder.file("juego.par"), rewritten(good, [](SaveFile&) {}));
  EXPECT_NE(folder.play(kF3 + "\n").out.find("\nPartida cargada de juego.par.\n>"),
            std::string::npos);

  // The game changed since the save: refused, and so is a name that is no
  // plain name, and a save that is not there.
  testing_support::writeFile(folder.file("juego.par"), good);
  db::World changed = keepWorld();
  changed.message[1] = "Empujas la puerta.";
  folder.writeGame(changed);
  EXPECT_NE(folder.play(kF3 + "\n")
                .out.find("\njuego.par es de otra versi\xC3\xB3n de esta "
                          "aventura.\n>"),
            std::string::npos);
  EXPECT_NE(folder.play(kF3 + "../juego\n")
                .out.find("\nNombre de partida no v\xC3\xA1lido: ../juego.\n>"),
            std::string::npos);
  ProgramRun missing = folder.play(kF3 + "nada\n");
  EXPECT_NE(missing.out.find("\nNo se pudo cargar nada.par: "), std::string::npos) << missing.out;
}

TEST(SavedGameTest, ASaveIntoAFolderThatCannotBeWrittenIsRefused) {
  KeepFolder folder;
  chmod(folder.dir.c_str(), 0555);
  ProgramRun run = folder.play("coger piedra\n" + kF2 + "\ninv\n", true);
  chmod(folder.dir.c_str(), 0755);
  EXPECT_EQ(run.status, 0) << run.err;
  std::string says =
      "Guardar la partida como (Intro: juego): \nNo se pudo guardar la partida en "
      "juego.par: ";
  std::size_t at = run.out.find(says);
  ASSERT_NE(at, std::string::npos) << run.out;
  std::string rest = run.out.substr(at + says.size());
  EXPECT_EQ(rest.substr(rest.find('\n')), "\n>inv\nTienes los siguientes objetos:una piedra\n>");
  // Nothing is left behind: neither the save nor a temporary file.
  EXPECT_EQ(testing_support::namesIn(folder.dir),
            (std::vector<std::string>{"bin", "juego", "juego.tlt"}));
}

}  // namespace
}  // namespace player
