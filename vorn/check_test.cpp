// The checker's rules, one small world each: what a rule finds, on which
// line of the game file, and that a clean world gives nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database/actions.h"
#include "database/game_file.h"
#include "platform/testing/run_program.h"
#include "vorn/check.h"
#include "vorn/output.h"

namespace {

using db::World;
using testing_support::writeFile;

// Two locations: 1 (north to 2) and 2, the end (south back to 1); one
// object lying at 1; the take command in slot 1; messages 39 and 40 set.
World cleanWorld() {
  World w;
  w.finished = 1;
  w.nextCommandSlot = 3;
  w.objectCount = 1;
  w.locationCount = 2;
  w.carryLimit = 1;
  // The tables are made before their entries are assigned, because the code below indexes them
  // from 1 and w.locations[2] must already exist.
  db::makeLocationTable(w, 2);
  db::makeObjectTable(w, 1);
  // An exit string holds four two-digit numbers in the order north, east, south, west. "02000000"
  // leads north to 2. In location 2, "99000100" has 99 in the north place, which marks an end, and
  // 01 in the south place. The picture field is "$" because an empty one gives a warning.
  w.locations[1] = {"Un claro del bosque", "02000000", "", "$"};
  w.locations[2] = {"La aldea", "99000100", "", "$"};
  w.objects[1] = {"llave", " 1"};
  // Many cases show message 1, so it must have a text. Messages 39 and 40 are filled because a
  // fatal or an end location whose message is empty gives a warning.
  w.message[1] = "Hola.";
  w.message[39] = "Has muerto.";
  w.message[40] = "Fin.";
  w.commandPhrase[1] = "coger";
  // With this command gone, a condition on an object gives a warning that no command takes
  // anything, so cases that replace slot 1 must expect it.
  w.commandAction[1][1].opcode = db::kOpTake;
  return w;
}

// Lines of the writer's layout for a world of `locations` and `objects`.
int locationLine(int l, int field) { return 93 + 4 * (l - 1) + field; }
int objectLine(int locations, int o, int field) { return 93 + 4 * locations + 2 * (o - 1) + field; }
int actionLine(int locations, int objects, int slot, int line, int number) {
  return 93 + 4 * locations + 2 * objects + 60 * (slot - 1) + 4 * (line - 1) + number;
}

// Replaces all four numbers of the line, so operands left out become 0 and nothing of an earlier
// command stays, such as the take in slot 1.
void setLine(World& w, int slot, int line, db::Number op, db::Number a = 0, db::Number b = 0,
             db::Number c = 0) {
  w.commandAction[slot][line] = {op, a, b, c};
}

// A PCX header of the given size, `planes` planes of `bits` bits, version
// 5; bytes per line as given, or (-1) the least the width needs, made even.
std::string pcxHeader(int width, int height, int bits, int planes, int bytesPerLine = -1) {
  // The width in bits is rounded up to whole bytes, then to an even count: 100 pixels of 1 bit
  // need 13 bytes and get 14, while 320 pixels of 2 bits need 80 and stay at 80.
  if (bytesPerLine < 0) bytesPerLine = ((width * bits + 7) / 8 + 1) / 2 * 2;
  std::string h(128, '\0');
  h[0] = 10;
  h[1] = 5;
  h[2] = 1;
  h[3] = static_cast<char>(bits);
  // PCX stores the last column and row, not the size, low byte first: a width of 320 is written as
  // 319, bytes 0x3F and 0x01. The first column and row stay 0 from the fill.
  h[8] = static_cast<char>((width - 1) & 0xFF);
  h[9] = static_cast<char>((width - 1) >> 8);
  h[10] = static_cast<char>((height - 1) & 0xFF);
  h[11] = static_cast<char>((height - 1) >> 8);
  h[65] = static_cast<char>(planes);
  h[66] = static_cast<char>(bytesPerLine & 0xFF);
  h[67] = static_cast<char>(bytesPerLine >> 8);
  return h;
}

// What a finding must show to count as the expected one: its line and kind exactly, its text just
// in part, so the wording around that part may change without breaking the case.
struct Expected {
  int line;
  bool isError;
  // Some literals are split after a hex escape because C++ reads as many hex digits as follow:
  // "\xA2" directly before "digo" would swallow the d.
  const char* part;  // part of the text (CP850)
};

// A case is one change to a clean world plus the findings it must cause. An empty `expected` means
// that the change must cause none.
struct RuleCase {
  const char* name;
  std::function<void(World&)> change;
  std::vector<Expected> expected;
  // The name handed to checkWorld, from which the title file is derived: "w" finds w.tlt, while
  // "otra/w" looks for otra/w.tlt. Pictures are looked for in the working folder whatever this
  // name is.
  const char* game = "w";
};

// Puts the title and picture files that the cases name into the working folder. The worlds
// themselves are built in memory, so these files are the part of a case that lives on disk.
class CheckRules : public testing::Test {
 protected:
  void SetUp() override {
    // The default game name is "w", so without this title file the clean world would already give
    // the warning about a missing title.
    writeFile("w.tlt", "El bosque\r\n");
    std::filesystem::create_directory("dibujos");
    // The explicit length keeps the two zero bytes, at which a plain literal would end. The first
    // control byte is the 3 after "PK", the one the title case expects to be named.
    writeFile("binario.tlt", std::string("PK\x03\x04\0\0", 6));
    writeFile("binario", "");
    writeFile("texto.pcx", "no es un dibujo");
    // A header with no image data: the case expects the Hercules error alone, so that must be
    // settled before the data is looked at. The case asks for HERC.PCX, which also shows that the
    // name is matched without regard to case.
    writeFile("herc.pcx", pcxHeader(720, 348, 1, 1));
    writeFile("raro.pcx", pcxHeader(100, 100, 1, 1));
    writeFile("vga.pcx", pcxHeader(320, 200, 8, 1));  // no 256-colour palette
    // Every byte below 192 stands for itself in the run-length data.
    writeFile("bueno.pcx", pcxHeader(320, 200, 2, 1) + std::string(80 * 200, '\0'));
    // A 256-colour PCX ends with the marker byte 12 and 256 colours of three bytes, 769 bytes in
    // all.
    std::string palette = std::string(1, '\x0C') + std::string(768, '\x10');
    // What ppmtopcx -8bit writes for more than 256 colours: three planes
    // of 8 bits, which the viewer's 16-colour mode cannot show.
    writeFile("rgb.pcx", pcxHeader(320, 200, 8, 3) + std::string(3 * 320 * 200, '\x01'));
    // Holds 100 of the 200 rows, 32,000 bytes instead of 64,000, and then a whole palette, so the
    // finding must come from the rows and not from the palette.
    writeFile("corto.pcx", pcxHeader(320, 200, 8, 1) + std::string(320 * 100, '\x01') + palette);
    // The rows are complete for a width of 320, but the header claims 65535 bytes per line, so 200
    // rows would need over 13 million bytes and the data ends far too early.
    writeFile("ancho.pcx",
              pcxHeader(320, 200, 8, 1, 65535) + std::string(320 * 200, '\x01') + palette);
    // Three planes of one bit (5 to 8 colours) count as four: shown.
    writeFile("tres.pcx", pcxHeader(640, 480, 1, 3) + std::string(3 * 80 * 480, '\x01'));
  }
  // As a member it is constructed before SetUp runs, which writes to relative paths, and destroyed
  // after the test body has finished with the files.
  testing_support::TempHomeAndWork folders_;
};

TEST_F(CheckRules, EachRuleFindsItsMistakeOnItsLine) {
  // The table sizes of cleanWorld, needed for the line numbers. They must agree with it: one
  // location more would move each object line by 4 and each action line as well.
  const int n = 2, o = 1;
  const std::vector<RuleCase> cases = {
      {"clean world", [](World&) {}, {}},
      {"exit beyond the table",
       [](World& w) { w.locations[1].normalExits = "02090000"; },
       {{locationLine(1, 1), true, "lleva a la localidad 9, que no existe (hay 2 localidades)"}}},
      {"alternative exit beyond the table",
       [](World& w) { w.locations[2].alternativeExits = "00000007"; },
       {{locationLine(2, 2), true, "oeste de las salidas alternativas"}}},
      {"exit 99 east",
       [](World& w) { w.locations[1].normalExits = "02990000"; },
       {{locationLine(1, 1), true, "99 al este o al oeste"}}},
      {"north 99 of location 1",
       [](World& w) {
         // The 99 moves from location 2 to location 1, and the two stay joined by their west
         // exits. Location 2 is then an ordinary, reachable place, so the start is the sole thing
         // to report.
         w.locations[1].normalExits = "99000002";
         w.locations[2].normalExits = "00000001";
       },
       {{locationLine(1, 1), true, "el jugador empieza en ella"}}},
      {"north 99 reached by a command",
       [](World& w) {
         w.commandPhrase[2] = "saltar";
         setLine(w, 2, 1, db::kOpChangeHere, 2);
       },
       {{locationLine(2, 1), true, "comando 2 (\"saltar\") lleva al jugador"}}},
      {"south 99 reached by a command",
       [](World& w) {
         w.locations[2].alternativeExits = "00009900";
         w.commandPhrase[2] = "saltar";
         w.commandPhrase[3] = "abrir";
         setLine(w, 2, 1, db::kOpChangeHere, 2);
         // Its message stays on the screen above message 39: not erased.
         setLine(w, 3, 1, db::kOpCamal, 2, 1);
       },
       {{locationLine(2, 1), true, "el fin cuente"},
        {locationLine(2, 2), true, "la muerte s\xA2lo cuenta en el turno siguiente"}}},
      {"object place beyond the table",
       [](World& w) { w.objects[1].place = " 7"; },
       {{objectLine(n, 1, 1), true, "es la localidad 7, que no existe"}}},
      {"camsit beyond the table",
       [](World& w) {
         w.commandPhrase[2] = "saltar";
         // The first operand is the location and the second the message. 77 is the mistake;
         // message 1 exists and has a text, so it adds no finding.
         setLine(w, 2, 1, db::kOpCamsit, 77, 1);
       },
       {{actionLine(n, o, 2, 1, 1), true,
         "comando 2 (\"saltar\"), l\xA1nea 1: camsit: la localidad 77 no existe (hay 2 "
         "localidades)"}}},
      {"message beyond the table",
       [](World& w) {
         w.commandPhrase[2] = "mirar";
         // 45 lies beyond the 40 messages and is an error. An empty message inside the table, such
         // as 5 in a later case, is only a warning.
         setLine(w, 2, 1, db::kOpMessage, 45);
       },
       {{actionLine(n, o, 2, 1, 1), true, "el mensaje 45 no existe (hay 40 mensajes)"}}},
      {"value beyond the table, in line 2",
       [](World& w) {
         w.commandPhrase[2] = "mirar";
         setLine(w, 2, 1, db::kOpLoc, 1, 1);
         setLine(w, 2, 2, db::kOpCamval, 101, 1, 1);
       },
       {{actionLine(n, o, 2, 2, 1), true, "el valor 101 no existe"}}},
      {"condition on location 0",
       [](World& w) {
         w.commandPhrase[2] = "mirar";
         // Location 0 passes as a target of lobj, where it makes the object vanish, but as a
         // condition it can never hold and is an error.
         setLine(w, 2, 1, db::kOpLoc, 0, 1);
       },
       {{actionLine(n, o, 2, 1, 1), true, "la condici\xA2n no se cumple nunca"}}},
      {"camsit to a fraction of a location",
       [](World& w) {
         w.commandPhrase[2] = "saltar";
         setLine(w, 2, 1, db::kOpCamsit, 1.5f, 1);
       },
       // 1.5 rounds to 2 for the exits (the end location, entered
       // without the end being noticed).
       {{actionLine(n, o, 2, 1, 1), true, "la localidad 1.5 no es un n\xA3mero entero"},
        {locationLine(2, 1), true, "el comando 2 (\"saltar\") lleva al jugador a ella"}}},
      {"camal of a fraction is rounded, as the player does",
       [](World& w) {
         w.commandPhrase[2] = "abrir";
         // 1.4 rounds to 1, a location that exists, so nothing is found, unlike the fraction given
         // to camsit above. The 0 means no message, which also keeps away the warning about an
         // erased one.
         setLine(w, 2, 1, db::kOpCamal, 1.4f, 0);
       },
       {}},
      {"a loc whose message is beyond the table stops the player when it fails",
       [](World& w) {
         w.commandPhrase[2] = "mirar";
         setLine(w, 2, 1, db::kOpLoc, 1, 41);
       },
       {{actionLine(n, o, 2, 1, 2), true,
         "el mensaje 41 no existe (hay 40 mensajes); el int\x82rprete se detiene con "
         "\"n\xA3mero fuera de rango\""}}},
      {"a loc on a location beyond the table never holds",
       [](World& w) {
         w.commandPhrase[2] = "mirar";
         setLine(w, 2, 1, db::kOpLoc, 41, 1);
       },
       {{actionLine(n, o, 2, 1, 1), true,
         "la localidad 41 no existe (hay 2 localidades); la condici\xA2n no se cumple nunca"}}},
      {"lobj to location 0 makes the object vanish, as the manual says",
       [](World& w) {
         w.commandPhrase[2] = "tirar";
         setLine(w, 2, 1, db::kOpLobj, 1, 0, 1);
       },
       {}},
      {"lobj of a missing object",
       [](World& w) {
         w.commandPhrase[2] = "tirar";
         setLine(w, 2, 1, db::kOpLobj, 3, 1, 1);
       },
       {{actionLine(n, o, 2, 1, 1), true, "el objeto 3 no existe (hay 1 objeto)"}}},
      {"fractional opcode",
       [](World& w) {
         w.commandPhrase[2] = "mirar";
         // 2.5 lies between two whole opcodes and must not be rounded to either. The finding is on
         // number 0, the opcode's own line.
         setLine(w, 2, 1, 2.5f);
       },
       {{actionLine(n, o, 2, 1, 0), true,
         "el c\xA2"
         "digo de acci\xA2n 2.5 no existe"}}},
      {"predefined action below line 1",
       [](World& w) {
         w.commandPhrase[2] = "mirar";
         setLine(w, 2, 1, db::kOpCamval, 1, 1, 1);
         setLine(w, 2, 2, db::kOpExits);
       },
       {{actionLine(n, o, 2, 2, 0), true,
         "la acci\xA2n 14 (salidas) s\xA2lo vale en la l\xA1nea 1"}}},
      {"missing picture",
       [](World& w) { w.locations[1].picture = "nada.pcx"; },
       {{locationLine(1, 3), true, "\"nada.pcx\" no existe"}}},
      {"missing picture of a game named with its folder",
       [](World& w) { w.locations[1].picture = "nada.pcx"; },
       {{locationLine(1, 3), true,
         "no existe en la carpeta de trabajo, donde lo busca el int\x82rprete"},
        {1, false, "no hay fichero de t\xA1tulo \"otra/w.tlt\""}},
       "otra/w"},
      {"picture that is a folder",
       [](World& w) { w.locations[1].picture = "dibujos"; },
       {{locationLine(1, 3), true, "\"dibujos\" no se puede leer: no es un fichero"}}},
      {"picture that is not PCX",
       [](World& w) { w.locations[1].picture = "texto.pcx"; },
       {{locationLine(1, 3), true, "no es un dibujo PCX"}}},
      {"picture of no display size",
       [](World& w) { w.locations[1].picture = "raro.pcx"; },
       {{locationLine(1, 3), true, "no tiene el tama\xA4o de ning\xA3n modo"}}},
      {"Hercules picture",
       [](World& w) { w.locations[2].picture = "HERC.PCX"; },
       {{locationLine(2, 3), true, "es para Hercules"}}},
      {"256-colour picture without its palette",
       [](World& w) { w.locations[1].picture = "vga.pcx"; },
       {{locationLine(1, 3), true, "paleta de 256 colores"}}},
      {"a picture the viewer shows", [](World& w) { w.locations[1].picture = "bueno.pcx"; }, {}},
      {"three planes of one bit, shown as four",
       [](World& w) { w.locations[1].picture = "tres.pcx"; },
       {}},
      {"three planes of 8 bits",
       [](World& w) { w.locations[1].picture = "rgb.pcx"; },
       {{locationLine(1, 3), true, "\"rgb.pcx\" tiene m\xA0s planos o bits"}}},
      {"image data cut short before its palette",
       [](World& w) { w.locations[1].picture = "corto.pcx"; },
       {{locationLine(1, 3), true, "\"corto.pcx\" acaba antes de su \xA3ltima l\xA1nea"}}},
      {"65535 bytes per line",
       [](World& w) { w.locations[1].picture = "ancho.pcx"; },
       {{locationLine(1, 3), true, "\"ancho.pcx\" acaba antes de su \xA3ltima l\xA1nea"}}},
      {"four-character exit code",
       [](World& w) { w.locations[1].normalExits = "0102"; },
       {{locationLine(1, 1), false,
         "no tienen 8 caracteres, sino 4; el int\x82rprete las lee como norte a 1, este a 2, oeste "
         "a 2"}}},
      {"unreachable location",
       [](World& w) { w.locations[1].normalExits = ""; },
       {{locationLine(2, 0), false, "localidad 2: no se llega a ella"},
        {1, false, "ninguna localidad de fin"}}},
      {"location reached by a command only",
       [](World& w) {
         // The north exit is gone, yet neither "unreachable" nor "no end" is expected, because the
         // camsit below counts as a way into location 2. What remains is the error for entering an
         // end by a command.
         w.locations[1].normalExits = "";
         w.commandPhrase[2] = "volar";
         setLine(w, 2, 1, db::kOpLoc, 1, 0);
         setLine(w, 2, 2, db::kOpCamsit, 2, 0);
       },
       {{locationLine(2, 1), true, "comando 2 (\"volar\") lleva al jugador"}}},
      {"object nowhere",
       [](World& w) { w.objects[1].place = ""; },
       {{objectLine(n, 1, 0), false, "no est\xA0 en ninguna localidad"}}},
      {"object put by lobj is seen",
       [](World& w) {
         w.objects[1].place = "";
         w.commandPhrase[2] = "tirar";
         // The object starts nowhere but is put at location 2 here, so the warning of the case
         // above must not appear.
         setLine(w, 2, 1, db::kOpLobj, 1, 2, 1);
       },
       {}},
      {"phrase behind an earlier one",
       [](World& w) {
         w.commandPhrase[2] = "coger llave";
         // Gives slot 2 something to do: a phrase with an empty program is reported as doing
         // nothing, as "bailar" is below, and that would be a second finding.
         setLine(w, 2, 1, db::kOpMessage, 1);
       },
       {{3, false, "el comando 1 (\"coger\") va antes"}}},
      {"longer verb first is not behind",
       [](World& w) {
         // "cogerlo" is not the beginning of "coger", so the earlier slot does not catch the later
         // phrase. In the case above the shorter phrase comes first and does.
         w.commandPhrase[1] = "cogerlo";
         w.commandPhrase[2] = "coger";
         setLine(w, 2, 1, db::kOpMessage, 1);
       },
       {}},
      {"phrase that is a movement",
       [](World& w) {
         w.commandPhrase[2] = "n";
         setLine(w, 2, 1, db::kOpMessage, 1);
       },
       {{3, false, "es un movimiento para el int\x82rprete"}}},
      {"phrase with ir",
       [](World& w) {
         w.commandPhrase[2] = "ir casa";
         setLine(w, 2, 1, db::kOpMessage, 1);
       },
       {{3, false, "es un movimiento"}}},
      {"phrase with an article",
       [](World& w) {
         w.commandPhrase[2] = "abrir la puerta";
         setLine(w, 2, 1, db::kOpMessage, 1);
       },
       {{3, false, "el int\x82rprete quita \"la \" de lo que teclea; escriba \"abrir puerta\""}}},
      {"phrase with a comma, matched only by an order typed in quotes",
       [](World& w) {
         w.commandPhrase[2] = "abre, puerta";
         // The phrase can still be typed in quotes, so this is a warning; where no typed line can
         // match, the cases below expect an error.
         setLine(w, 2, 1, db::kOpMessage, 1);
       },
       {{3, false,
         "comando 2 (\"abre, puerta\"): la frase lleva una coma y el int\x82rprete corta la orden "
         "en su primera coma, as\xA1 que s\xA2lo coincide si el jugador la escribe entre "
         "comillas: \"abre, puerta"}}},
      {"phrase beginning with a blank",
       [](World& w) { w.commandPhrase[2] = " hola"; },
       {{3, true,
         "comando 2 (\" hola\"): el jugador no puede teclear ninguna l\xA1nea que coincida con "
         "su frase: empieza por un blanco"}}},
      {"phrase with a key no keyboard gives",
       [](World& w) {
         w.commandPhrase[2] = "di \x07";
         setLine(w, 2, 1, db::kOpMessage, 1);
       },
       {{3, true,
         "lleva el car\xA0"
         "cter <7>, que no se teclea"}}},
      {"phrase with a comma and a double quote",
       [](World& w) {
         // The comma calls for typing the phrase in quotes, but it holds quotes of its own, so
         // neither way of typing gives a match.
         w.commandPhrase[2] = "abre, \"puerta\"";
         setLine(w, 2, 1, db::kOpMessage, 1);
       },
       {{3, true, "sin comillas una l\xA1nea acaba en su primera coma"}}},
      {"a take's rest is never compared", [](World& w) { w.commandPhrase[1] = "coger \x07"; }, {}},
      {"empty message shown",
       [](World& w) {
         w.commandPhrase[2] = "mirar";
         setLine(w, 2, 1, db::kOpMessage, 5);
       },
       {{actionLine(n, o, 2, 1, 1), false, "muestra el mensaje 5, que est\xA0 vac\xA1o"}}},
      {"the message of camal and camno is erased by the location shown after it",
       [](World& w) {
         w.commandPhrase[2] = "abrir";
         setLine(w, 2, 1, db::kOpCamal, 1, 1);
         setLine(w, 2, 2, db::kOpCamno, 2, 0);  // message 0: the way to do it
         w.commandPhrase[3] = "cerrar";
         setLine(w, 3, 1, db::kOpCamno, 1, 1);
       },
       {{actionLine(n, o, 2, 1, 2), false,
         "comando 2 (\"abrir\"), l\xA1nea 1: camal: el mensaje 1 sale justo antes de que la "
         "pantalla se borre"},
        {actionLine(n, o, 3, 1, 2), false, "l\xA1nea 1: camno: el mensaje 1 sale justo antes"}}},
      {"message 0 of a condition is no message",
       [](World& w) {
         w.commandPhrase[2] = "mirar";
         setLine(w, 2, 1, db::kOpLoc, 1, 0);
         setLine(w, 2, 2, db::kOpCamval, 1, 1, 1);
       },
       {}},
      {"empty message 40 with an end location",
       [](World& w) { w.message[40].clear(); },
       {{92, false, "mensaje 40: est\xA0 vac\xA1o y la localidad 2 es de fin"}}},
      {"empty message 39 with a fatal location",
       [](World& w) {
         w.message[39].clear();
         w.locations[2].alternativeExits = "00009900";
       },
       {{91, false, "mensaje 39"}}},
      {"empty picture field",
       [](World& w) { w.locations[2].picture = ""; },
       {{locationLine(2, 3), false, "el campo de dibujo est\xA0 vac\xA1o"}}},
      {"title missing",
       [](World&) {},
       {{1, false, "no hay fichero de t\xA1tulo \"nadie.tlt\""}},
       "nadie"},
      {"title not text",
       [](World&) {},
       {{1, false, "no es texto (tiene el byte de control 3)"}},
       "binario"},
      {"no reachable end",
       [](World& w) { w.locations[2].normalExits = "00000100"; },
       {{1, false, "ninguna localidad de fin"}}},
      {"unfinished world", [](World& w) { w.finished = 0; }, {{1, false, "no est\xA0 acabado"}}},
      {"lines after ret",
       [](World& w) {
         w.commandPhrase[2] = "mirar";
         setLine(w, 2, 1, db::kOpRet);
         setLine(w, 2, 2, db::kOpCamval, 1, 1, 1);
       },
       {{actionLine(n, o, 2, 2, 0), false, "la l\xA1nea 1 (ret) termina el programa antes"}}},
      {"ret after lobj is the end of the entry",
       [](World& w) {
         w.commandPhrase[2] = "tirar";
         setLine(w, 2, 1, db::kOpLobj, 1, 2, 1);
         setLine(w, 2, 2, db::kOpRet);
       },
       {}},
      {"command that does nothing",
       [](World& w) { w.commandPhrase[2] = "bailar"; },
       {{3, false, "comando 2 (\"bailar\"): no hace nada"}}},
      {"value that no camval sets",
       [](World& w) {
         w.commandPhrase[2] = "mirar";
         setLine(w, 2, 1, db::kOpVal, 7, 2, 1);
         w.commandPhrase[3] = "tocar";
         setLine(w, 3, 1, db::kOpCamval, 7, 3, 1);
       },
       {{actionLine(n, o, 2, 1, 2), false,
         "el valor 7 s\xA2lo es 0 al empezar y ning\xA3n camval le da 2"}}},
      {"value a camval sets",
       [](World& w) {
         w.commandPhrase[2] = "mirar";
         setLine(w, 2, 1, db::kOpVal, 7, 2, 1);
         w.commandPhrase[3] = "tocar";
         setLine(w, 3, 1, db::kOpCamval, 7, 2, 1);
       },
       {}},
      {"object condition with no take command",
       [](World& w) {
         w.commandPhrase[1] = "mirar";
         // Overwrites the opcode in slot 1, so the world has no take command left.
         setLine(w, 1, 1, db::kOpObj, 1, 1);
       },
       {{actionLine(n, o, 1, 1, 1), false, "ning\xA3n comando coge"}}},
      {"object condition on a missing object stops the player, whether taken or not",
       [](World& w) {
         w.commandPhrase[1] = "mirar";
         // There is no take command here either, but just the missing object is expected: the
         // error replaces the warning of the case above.
         setLine(w, 1, 1, db::kOpObj, 3, 1);
       },
       {{actionLine(n, o, 1, 1, 1), true,
         "el objeto 3 no existe (hay 1 objeto); el int\x82rprete se detiene"}}},
      {"take with a carrying limit of 0",
       [](World& w) { w.carryLimit = 0; },
       {{1, false, "el l\xA1mite de objetos es 0"}}},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so no change carries over into the next.
    World w = cleanWorld();
    c.change(w);
    std::vector<vorn::Finding> found = vorn::checkWorld(w, c.game);
    // A plain EXPECT, so that after a wrong count the loop still runs and prints the text of the
    // findings that were not expected.
    EXPECT_EQ(found.size(), c.expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      bool matched = false;
      // The order of the findings does not matter: each is compared with the whole list.
      for (const Expected& e : c.expected)
        if (found[i].line == e.line && found[i].isError == e.isError &&
            found[i].text.find(e.part) != std::string::npos)
          matched = true;
      EXPECT_TRUE(matched) << found[i].line << (found[i].isError ? " error: " : " aviso: ")
                           << found[i].text;
    }
  }
}

TEST_F(CheckRules, ReportsOnTheLinesWhereTheItemsStandInTheFile) {
  // The header spread over three lines and two action numbers on a line:
  // the checker names the file's own lines.
  World w = cleanWorld();
  w.commandPhrase[2] = "saltar";
  // The one mistake in this world, used as a marker whose line can be followed through the changed
  // layout.
  setLine(w, 2, 1, db::kOpCamsit, 77, 1);
  std::string text = db::worldFileText(w);
  std::size_t headerEnd = text.find("\r\n");
  std::string header = " 0\r\n 3\r\n 1 , 1, 2, 1";
  // `rest` begins with the line end that closed the old header, so the new header is written
  // without one.
  std::string rest = text.substr(headerEnd);
  // Slot 2, line 1: opcode and its first operand on one line.
  std::size_t at = 0;
  for (int line = 0; line < actionLine(2, 1, 2, 1, 0) - 1; ++line) at = rest.find("\r\n", at) + 2;
  std::size_t opcodeEnd = rest.find("\r\n", at);
  // A comma in place of the line end keeps the two numbers apart and moves everything after them
  // up by one line.
  rest.replace(opcodeEnd, 2, ",");
  writeFile("w", header + rest);
  db::World loaded;
  db::ItemLines lines;
  ASSERT_TRUE(db::loadWorld("w", loaded, db::LoadMode::kEditor, &lines).ok);
  EXPECT_EQ(lines.header[1], 2);
  EXPECT_EQ(lines.header[5], 3);
  EXPECT_EQ(lines.phrase[1], 4);
  std::vector<vorn::Finding> found = vorn::checkWorld(loaded, "w", &lines);
  // Must stop the test on a wrong count, since found[0] is read next.
  ASSERT_EQ(found.size(), 1u);
  // Two lines more for the header, the operand now on the opcode's line.
  EXPECT_EQ(found[0].line, actionLine(2, 1, 2, 1, 0) + 2);
  EXPECT_EQ(lines.action[2][1][0], lines.action[2][1][1]);
}

TEST(PrintFindings, SortsByLineAndSumsUp) {
  std::string out, err;
  vorn::captureOutputForTest(&out, &err);
  vorn::printFindings("bosque", {{9, false, "b"}, {3, true, "a"}, {9, true, "c"}}, true);
  vorn::printFindings("x", {{1, true, "uno"}}, true);
  vorn::printFindings("x", {}, true);
  // With false as the last argument, no line with the sum follows.
  vorn::printFindings("x", {{2, false, "sin suma"}}, false);
  // Ends the capture while `out` and `err`, whose addresses were handed over, still exist.
  vorn::captureOutputForTest(nullptr, nullptr);
  EXPECT_EQ(out,
            "bosque:3: error: a\n"
            "bosque:9: aviso: b\n"
            "bosque:9: error: c\n"
            "2 errores, 1 aviso\n"
            "x:1: error: uno\n"
            "1 error, 0 avisos\n"
            "Sin errores ni avisos\n"
            "x:2: aviso: sin suma\n");
}

}  // namespace
