// Whole games played through standard input: the built vorn22 run with a
// pipe, its standard output compared exactly.
#include "player/game.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "database/game_file.h"
#include "platform/testing/run_program.h"
#include "player/player_test_support.h"

namespace player {
namespace {

using fixtures::Line;
using testing_support::ProgramRun;

// Ends in a newline because the first location's output is expected to follow the title directly.
const std::string kTitle = "El bosque encantado\n";

// What the screen shows from program start up to the loaded game, when the
// game is called `name` and its title file holds kTitle.
std::string startUpScreen(const std::string& name, const std::string& title = kTitle) {
  // A form feed stands for each cleared screen. The name appears because the player echoes what it
  // reads from the pipe, while the key after the banner leaves no trace.
  return "\fVORN 2.0\n\fAVENTURA:" + name + "\n\fVORN 2.0 - Intérprete de aventuras " +
         "conversacionales\n" + title;
}

// The keys of a start-up: a key after the banner, then the game name.
std::string startUpKeys(const std::string& name) { return "k" + name + "\n"; }

// A folder with a game "juego" (and its title file) for one test.
struct GameFolder {
  // Must stay declared before dir: members are initialised in declaration order, and dir copies
  // temp.path.
  testing_support::TempFolder temp;
  std::string dir = temp.path;

  void writeGame(const db::World& world, const std::string& name = "juego") {
    testing_support::writeFile(dir + "/" + name, db::worldFileText(world));
    testing_support::writeFile(dir + "/" + name + ".tlt", kTitle);
  }

  // Plays one complete run in the folder, so the game name typed in the input is found there as a
  // relative path. The runs that can be played finish when the input is used up, which is why
  // their expected screens stop at a prompt or a banner.
  ProgramRun play(const std::string& input,
                  const std::string& program = testing_support::kitProgram("vorn22")) {
    testing_support::ProgramSetup setup;
    setup.program = program;
    setup.input = input;
    setup.workDir = dir;
    setup.env = {"LC_ALL=C"};
    return testing_support::runProgram(setup);
  }
};

// The end location is noticed on arrival, but its turn still prompts. So mirar is typed under
// Final, message 40 and its key come next, and the command is answered only after Entrada is shown
// again.
TEST(PlayGameTest, EndLocationThenTheNextLineRunsAtLocationOne) {
  db::World world = fixtures::finishedWorld(2, 0);
  // Exit codes hold two digits per direction in the order north, east, south, west: 02000000 leads
  // north to location 2, and the 99 in the north place of location 2 marks it as an end.
  world.locations[1] = {"Entrada", "02000000", "", "$"};
  world.locations[2] = {"Final", "99000000", "", "$"};
  world.message[1] = "Miras a tu alrededor";
  world.message[40] = "FIN DEL JUEGO";
  fixtures::setCommand(world, 1, "mirar", {Line{10, 1, 0, 0}});
  GameFolder folder;
  folder.writeGame(world);
  ProgramRun run = folder.play(startUpKeys("juego") + "n\nmirar\nk");
  EXPECT_EQ(run.out, startUpScreen("juego") +
                         "\fEntrada\n>n\n"
                         "\fFinal\n>mirar\n"
                         "FIN DEL JUEGO\n"
                         "\fEntrada\nMiras a tu alrededor\n>");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
}

// Typing inventario at the end location makes it the first command of the next game, where its
// answer shows what was carried over. The second Entrada screen also no longer lists moneda.
TEST(PlayGameTest, EndLocationKeepsTheWorld) {
  // An object taken before the end is still carried afterwards.
  db::World world = fixtures::finishedWorld(2, 1);
  world.locations[1] = {"Entrada", "02000000", "", "$"};
  world.locations[2] = {"Final", "99000000", "", "$"};
  // The object starts in location 1, so it is listed there before coger takes it.
  world.objects[1] = {"moneda", " 1"};
  world.message[40] = "FIN";
  fixtures::setCommand(world, 1, "coger", {Line{12, 0, 0, 0}});
  fixtures::setCommand(world, 2, "inventario", {Line{15, 0, 0, 0}});
  GameFolder folder;
  folder.writeGame(world);
  ProgramRun run = folder.play(startUpKeys("juego") + "coger moneda\nn\ninventario\nk");
  EXPECT_EQ(run.out, startUpScreen("juego") +
                         "\fEntrada\nTambien observas que hay moneda\n"
                         ">coger moneda\nRecoges moneda\n>n\n"
                         "\fFinal\n>inventario\nFIN\n"
                         "\fEntrada\nTienes los siguientes objetos:moneda\n>");
  EXPECT_EQ(run.status, 0);
}

// Location 1 has 99 in the south place. It is shown once, then the first turn finds the marker
// before any prompt, so no ">" appears in the expected output.
TEST(PlayGameTest, FatalLocationOneRestartsBeforeAnyCommand) {
  db::World world = fixtures::finishedWorld(1, 0);
  world.locations[1] = {"Pozo", "00009900", "", "$"};
  world.message[39] = "Has caido al pozo";
  GameFolder folder;
  folder.writeGame(world);
  // Each round uses a banner key, a name and a key after message 39. The input is then spent, so
  // the third start-up gets no further than its banner.
  ProgramRun run = folder.play(startUpKeys("juego") + "k" + startUpKeys("juego") + "k");
  std::string once = startUpScreen("juego") + "\fPozo\nHas caido al pozo\n";
  EXPECT_EQ(run.out, once + once + "\fVORN 2.0\n");
  EXPECT_EQ(run.status, 0);
}

// Location 2 is fatal and reached by the author command "saltar"; its
// north exit leads to the safe location 3.
db::World trapWorld() {
  db::World world = fixtures::finishedWorld(3, 0);
  world.locations[1] = {"Sala", "00000000", "", "$"};
  // North leads to 3 and south holds the fatal 99, so the location can be left if the movement is
  // carried out before the marker is checked.
  world.locations[2] = {"Trampa", "03009900", "", "$"};
  world.locations[3] = {"Salida", "00000000", "", "$"};
  world.message[1] = "Miras";
  world.message[39] = "Has muerto";
  fixtures::setCommand(world, 1, "saltar", {Line{11, 2, 0, 0}});
  fixtures::setCommand(world, 2, "mirar", {Line{10, 1, 0, 0}});
  return world;
}

// Pins the order inside actOnLastCommand: the pending n moves the player to Salida and reloads the
// exits before the fatal check, so message 39 is never printed.
TEST(PlayGameTest, FatalLocationByCommandLeftByAMovement) {
  GameFolder folder;
  folder.writeGame(trapWorld());
  ProgramRun run = folder.play(startUpKeys("juego") + "saltar\nn\nmirar\n");
  EXPECT_EQ(run.out, startUpScreen("juego") +
                         "\fSala\n>saltar\n"
                         "\fTrampa\n>n\n"
                         "\fSalida\n>mirar\nMiras\n>");
  EXPECT_EQ(run.status, 0);
}

// Here the line typed in Trampa is no movement, so exitS still holds 99 when the next turn checks
// it. The missing "Miras" shows that the check comes before the author command; k then answers
// message 39 and the input ends at the new banner.
TEST(PlayGameTest, FatalLocationByCommandNoticedAtTheNextTurn) {
  GameFolder folder;
  folder.writeGame(trapWorld());
  ProgramRun run = folder.play(startUpKeys("juego") + "saltar\nmirar\nk");
  // The line typed in the fatal location is never carried out.
  EXPECT_EQ(run.out, startUpScreen("juego") +
                         "\fSala\n>saltar\n"
                         "\fTrampa\n>mirar\nHas muerto\n"
                         "\fVORN 2.0\n");
  EXPECT_EQ(run.status, 0);
}

// Shows that a fatal restart, unlike an end location, discards the state of play: probar gives its
// first-time answer again after the second start-up.
TEST(PlayGameTest, FatalRestartReadsTheGameAgainWithValuesAtZero) {
  db::World world = fixtures::finishedWorld(2, 0);
  world.locations[1] = {"Sala", "00000000", "", "$"};
  world.locations[2] = {"Abismo", "00009900", "", "$"};
  world.message[1] = "Ya lo hiciste";
  world.message[2] = "Lo haces";
  world.message[39] = "Caes";
  // The first probar prints message 2 and later ones message 1, which makes the command a probe
  // for whether the values were reset.
  fixtures::setCommand(world, 1, "probar", {Line{3, 5, 0, 1}, Line{4, 5, 1, 2}});
  fixtures::setCommand(world, 2, "caer", {Line{11, 2, 0, 0}});
  GameFolder folder;
  folder.writeGame(world);
  // The second start-up loads another game ("otro") whose location 1 says
  // so, proving the name is asked and the file read again.
  db::World other = world;
  other.locations[1].description = "Otra sala";
  folder.writeGame(other, "otro");
  // The x only fills the turn in Abismo so that the marker is noticed; it is never answered. The k
  // after it releases message 39, and the next start-up keys name the other game.
  ProgramRun run = folder.play(startUpKeys("juego") + "probar\nprobar\ncaer\nx\nk" +
                               startUpKeys("otro") + "probar\n");
  EXPECT_EQ(run.out, startUpScreen("juego") +
                         "\fSala\n>probar\nLo haces\n>probar\nYa lo hiciste\n"
                         ">caer\n\fAbismo\n>x\nCaes\n" +
                         startUpScreen("otro") + "\fOtra sala\n>probar\nLo haces\n>");
  EXPECT_EQ(run.status, 0);
}

// After conjuro the torch is listed in the location and still reported by inventario, so carrying
// an object and its place in the world are separate facts that this line must not reconcile.
TEST(PlayGameTest, ObjectMovedByLobjWhileCarriedIsInBothPlaces) {
  db::World world = fixtures::finishedWorld(1, 1);
  world.locations[1] = {"Cueva", "00000000", "", "$"};
  world.objects[1] = {"antorcha", " 1"};
  world.message[1] = "Un destello";
  fixtures::setCommand(world, 1, "coger", {Line{12, 0, 0, 0}});
  fixtures::setCommand(world, 2, "inventario", {Line{15, 0, 0, 0}});
  fixtures::setCommand(world, 3, "conjuro", {Line{9, 1, 1, 1}, Line{10, 1, 0, 0}});
  GameFolder folder;
  folder.writeGame(world);
  // The k after conjuro is taken as a key press; otherwise it would run into the next line and be
  // echoed as kinventario.
  ProgramRun run = folder.play(startUpKeys("juego") + "coger la antorcha\ninventario\nconjuro\nk" +
                               "inventario\n");
  EXPECT_EQ(run.out, startUpScreen("juego") +
                         "\fCueva\nTambien observas que hay antorcha\n"
                         ">coger la antorcha\nRecoges antorcha\n"
                         ">inventario\nTienes los siguientes objetos:antorcha\n"
                         ">conjuro\nUn destello\n"
                         "\fCueva\nTambien observas que hay antorcha\n"
                         ">inventario\nTienes los siguientes objetos:antorcha\n>");
  EXPECT_EQ(run.status, 0);
}

// Follows one exit through both switches: none at first, north to Patio after abrir, and none
// again after cerrar, when the same n is refused.
TEST(PlayGameTest, CamalThenCamnoSwitchTheExits) {
  db::World world = fixtures::finishedWorld(2, 0);
  // The second code is the one in force after abrir; it adds north to location 2. cerrar brings
  // back the first, which has no exits.
  world.locations[1] = {"Puerta", "00000000", "02000000", "$"};
  world.locations[2] = {"Patio", "00000100", "", "$"};
  world.message[1] = "Abres";
  world.message[2] = "Cierras";
  fixtures::setCommand(world, 1, "abrir", {Line{6, 1, 1, 0}});
  fixtures::setCommand(world, 2, "cerrar", {Line{7, 1, 2, 0}});
  fixtures::setCommand(world, 3, "salidas", {Line{14, 0, 0, 0}});
  GameFolder folder;
  folder.writeGame(world);
  ProgramRun run =
      folder.play(startUpKeys("juego") + "salidas\nabrir\nsalidas\nn\nir al sur\ncerrar\nn\n");
  // The blank before the full stop in "el n ." is the one moveByDirection appends to the quoted
  // words. The exit list follows on the same line because the refusal is written without a line
  // end.
  EXPECT_EQ(run.out, startUpScreen("juego") +
                         "\fPuerta\n>salidas\nNo hay ninguna salida.\n"
                         ">abrir\nAbres\n\fPuerta\n"
                         ">salidas\nLas salidas posibles son:NORTE,\n"
                         ">n\n\fPatio\n>ir al sur\n\fPuerta\n"
                         ">cerrar\nCierras\n\fPuerta\n"
                         ">n\nNo hay salida hacia el n .No hay ninguna salida.\n>");
  EXPECT_EQ(run.status, 0);
}

TEST(PlayGameTest, ValAgainstAnUnsetValue) {
  db::World world = fixtures::finishedWorld(1, 0);
  // Both exit codes are left empty, and the location must still load and play.
  world.locations[1] = {"Sala", "", "", "$"};
  world.message[1] = "Ya lo hiciste";
  world.message[2] = "Lo haces";
  fixtures::setCommand(world, 1, "probar", {Line{3, 5, 0, 1}, Line{4, 5, 1, 2}});
  GameFolder folder;
  folder.writeGame(world);
  // volar matches neither a direction nor an author command, so it draws the general answer and
  // play continues.
  ProgramRun run = folder.play(startUpKeys("juego") + "probar\nprobar\nvolar\n");
  EXPECT_EQ(run.out, startUpScreen("juego") +
                         "\fSala\n>probar\nLo haces\n>probar\nYa lo hiciste\n"
                         ">volar\nLo siento,pero no te puedo comprender.\n>");
  EXPECT_EQ(run.status, 0);
}

TEST(PlayGameTest, MissingTitleFileIsReportedAndPlayGoesOn) {
  db::World world = fixtures::finishedWorld(1, 0);
  world.locations[1] = {"Sala", "", "", "$"};
  GameFolder folder;
  // Writes the game file alone, since writeGame would also create the title file.
  testing_support::writeFile(folder.dir + "/juego", db::worldFileText(world));
  ProgramRun run = folder.play(startUpKeys("juego"));
  std::string before = startUpScreen("juego", "");
  // A fatal assertion, because the substr below throws when the output is shorter than the
  // expected start.
  ASSERT_EQ(run.out.substr(0, before.size()), before);
  std::string complaint = run.out.substr(before.size());
  // The interpreter's own line, then the game.
  EXPECT_NE(complaint.find("juego.tlt"), std::string::npos) << complaint;
  // The last 7 characters are the form feed, "Sala", the newline and the prompt. Only this tail is
  // compared exactly, as the wording before it belongs to the command interpreter.
  EXPECT_EQ(complaint.substr(complaint.size() - 7), "\fSala\n>");
  EXPECT_EQ(run.status, 0);
}

// One game file that must be turned down, with what the player then prints on each stream.
struct RefusedCase {
  const char* name;
  std::string fileBytes;  // the game file
  bool noFile;            // no game file at all
  const char* out;        // standard output after the start-up screen
  const char* errPart;    // part of the error stop line ("" for none)
};

db::World unfinishedWorld() {
  db::World world = fixtures::finishedWorld(1, 0);
  world.finished = 0;
  return world;
}

// Half of a well-formed file, so reading starts normally and runs out of data part way.
std::string shortFile() {
  std::string bytes = db::worldFileText(fixtures::finishedWorld(2, 1));
  return bytes.substr(0, bytes.size() / 2);
}

// Where errPart is "juego nada: " only the fixed start of the message is checked, not the reason
// after it. The unfinished world is the one row that reports on standard output and leaves the
// error stream empty.
const RefusedCase kRefusedCases[] = {
    {"missing game file", "", true, "", "juego nada: "},
    {"file ends early", shortFile(), false, "", "juego nada: "},
    {"header is no number", "cero uno\r\n", false, "", "juego nada: "},
    {"no locations", db::worldFileText(fixtures::finishedWorld(0, 0)), false, "", "localidad 1"},
    {"unfinished world", db::worldFileText(unfinishedWorld()), false,
     "ERROR:Intento de cargar juego sin acabar.\n", ""},
};

// Leaves mirar unread in the input, so the run must end because of the game file and not because
// the input ran out. Nothing may be printed for that command.
TEST(PlayGameTest, GamesThatCannotBePlayedEndTheProgram) {
  for (const RefusedCase& c : kRefusedCases) {
    SCOPED_TRACE(c.name);
    GameFolder folder;
    // The title file exists in every case, so the start-up screen is complete and the game file is
    // the only thing at fault.
    testing_support::writeFile(folder.dir + "/nada.tlt", kTitle);
    if (!c.noFile) testing_support::writeFile(folder.dir + "/nada", c.fileBytes);
    ProgramRun run = folder.play(startUpKeys("nada") + "mirar\n");
    EXPECT_EQ(run.out, startUpScreen("nada") + c.out);
    EXPECT_EQ(run.status, 1);
    if (*c.errPart == '\0') {
      EXPECT_EQ(run.err, "");
    } else {
      // One line naming the program and what is wrong.
      EXPECT_EQ(run.err.rfind("vorn22: ", 0), 0u) << run.err;
      EXPECT_NE(run.err.find(c.errPart), std::string::npos) << run.err;
      // The first newline must also be the last character, which holds only for a single finished
      // line.
      EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
  }
}

// A copy of vorn22 beside a stand-in viewer that shows and records the
// argument it was started with.
std::string playerWithStandInViewer(const std::string& dir) {
  std::string bin = dir + "/bin";
  std::filesystem::create_directory(bin);
  std::filesystem::copy_file(testing_support::kitProgram("vorn22"), bin + "/vorn22");
  // The brackets make an empty argument visible on the screen. The log has a relative name, so it
  // lands in the folder the game is run from, where the test reads it back.
  testing_support::writeFile(bin + "/vistal",
                             "#!/bin/sh\n"
                             "printf '[vistal %s]\\n' \"$1\"\n"
                             "printf '%s\\n' \"$1\" >> vistal.log\n");
  // The script is written as plain text and needs the execute permission before it can be started.
  chmod((bin + "/vistal").c_str(), 0755);
  chmod((bin + "/vorn22").c_str(), 0755);
  return bin + "/vorn22";
}

// Covers the three kinds of picture field: a name, an empty field, which still starts the viewer,
// and "$", which does not. The viewer's line must come before the form feed of its location.
TEST(PlayGameTest, PicturesGoThroughTheViewerBeforeTheScreenIsCleared) {
  db::World world = fixtures::finishedWorld(3, 0);
  world.locations[1] = {"Bosque", "02000000", "", "BOSQUE1.PCX"};
  world.locations[2] = {"Claro", "03000000", "", ""};
  world.locations[3] = {"Rio", "00000000", "", "$"};
  GameFolder folder;
  folder.writeGame(world);
  ProgramRun run =
      folder.play(startUpKeys("juego") + "n\nn\n", playerWithStandInViewer(folder.dir));
  EXPECT_EQ(run.out, startUpScreen("juego") +
                         "[vistal BOSQUE1.PCX]\n\fBosque\n>n\n"
                         "[vistal ]\n\fClaro\n>n\n"
                         "\fRio\n>");
  // Two starts leave two lines, the second one empty for Claro; a start for Rio would have added a
  // third.
  EXPECT_EQ(testing_support::readFile(folder.dir + "/vistal.log"), "BOSQUE1.PCX\n\n");
  EXPECT_EQ(run.status, 0);
}

}  // namespace
}  // namespace player
