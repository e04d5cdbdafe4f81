// The source reader: what each statement makes of the world, what it
// fills in by itself, and the faults it reports (every one, with its line
// and column).
#include "vorn/source_import.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "database/game_file.h"
#include "vorn/source_test_support.h"

namespace {

using vorn::importSource;
using vorn::SourceImport;

using vorn::fixtures::faults;
using vorn::fixtures::imported;

// An indented line belongs to the entry above it, so order matters in this source: salidas fills
// the last localidad and a program line goes to the last comando. Location 3 and command 2 have no
// entry of their own, and the asserts on them pin the defaults.
TEST(SourceImport, ReadsEveryStatementIntoTheWorld) {
  db::World w = imported(
      "localidades 3\n"
      "objetos 2\n"
      "llevar 1\n"
      "acabado 1\n"
      "reservado 7.5\n"
      "mensaje 2 \"Dijo: \"\"hola, amigo\"\"\"\n"
      "localidad 1 \"  Un claro, al sol.\"\n"
      "  salidas norte 2 oeste 13\n"
      "  alternativas ninguna\n"
      "  dibujo \"C:\\FOTOS\\CLARO.PCX\"\n"
      "localidad 2 \"Un r\xC3\xADo\"  # a comment \"with quotes\"\n"
      "  salidas \"0203\"\n"
      "objeto 1 \"una llave\"\n"
      "  en 2\n"
      "objeto 2 \"una piedra\"\n"
      "  en \"0\"\n"
      "comando 1 \"abrir puerta\"\n"
      "  loc 3 5\n"
      "  camal 3 7\n"
      "  orden 16 1\n"
      "  ret\n"
      "comando 3 \"coge\"\n"
      "  coger 0 0 4\n");
  EXPECT_EQ(w.locationCount, 3);
  EXPECT_EQ(w.objectCount, 2);
  EXPECT_EQ(w.carryLimit, 1);
  EXPECT_EQ(w.finished, 1);
  EXPECT_EQ(w.headerReserved, 7.5f);
  EXPECT_EQ(w.nextCommandSlot, 4);  // after the last command with a program
  // Inside a text two quotes stand for one, and the comma is plain text. Message 1 is not in the
  // source and stays empty.
  EXPECT_EQ(w.message[2], "Dijo: \"hola, amigo\"");
  EXPECT_EQ(w.message[1], "");
  EXPECT_EQ(w.locations[1].description, "  Un claro, al sol.");
  // Two digits go to a direction: norte 2 fills the first pair as 02, oeste 13 the last as 13, and
  // the two directions not named stay 00.
  EXPECT_EQ(w.locations[1].normalExits, "02000013");
  // The word ninguna writes eight zeros, which is not the same as leaving the line out: location 2
  // has no alternativas line and gets an empty string.
  EXPECT_EQ(w.locations[1].alternativeExits, "00000000");
  EXPECT_EQ(w.locations[1].picture, "C:\\FOTOS\\CLARO.PCX");
  // The two UTF-8 bytes C3 AD become the single CP850 byte A1, and the comment after the text is
  // dropped although it holds quotes.
  EXPECT_EQ(w.locations[2].description, "Un r\xA1o");
  // Exits given in quotes are kept as written, so four digits are not padded to eight.
  EXPECT_EQ(w.locations[2].normalExits, "0203");
  EXPECT_EQ(w.locations[2].alternativeExits, "");
  EXPECT_EQ(w.locations[2].picture, "$");
  EXPECT_EQ(w.locations[3].description, "");  // not written: an empty location
  EXPECT_EQ(w.locations[3].picture, "$");
  // A bare number is stored with a blank before it, while a quoted place is stored exactly as
  // given, hence "0" without a blank for object 2.
  EXPECT_EQ(w.objects[1].place, " 2");
  EXPECT_EQ(w.objects[2].place, "0");
  EXPECT_EQ(w.commandPhrase[1], "abrir puerta");
  // Program rows count from 1. The words loc, camal and ret become opcodes 1, 6 and 8, and row 5,
  // past the last line, has opcode 0.
  const db::ActionTable& a = w.commandAction[1];
  EXPECT_EQ(a[1].opcode, 1);
  EXPECT_EQ(a[1].operand1, 3);
  EXPECT_EQ(a[1].operand2, 5);
  EXPECT_EQ(a[2].opcode, 6);
  // orden gives the opcode itself as its first number, so 16 is the opcode and the 1 after it is
  // the first operand.
  EXPECT_EQ(a[3].opcode, 16);
  EXPECT_EQ(a[3].operand1, 1);
  EXPECT_EQ(a[4].opcode, 8);
  EXPECT_EQ(a[5].opcode, 0);
  EXPECT_EQ(w.commandPhrase[2], "");
  EXPECT_EQ(w.commandAction[3][1].opcode, 12);
  // Operands go by position, so the two zeros are needed to bring the 4 to the third one.
  EXPECT_EQ(w.commandAction[3][1].operand3, 4);
}

TEST(SourceImport, CountsAndTheFreeSlotComeFromTheEntriesUnlessGiven) {
  // Without localidades or objetos the highest entry number sets the count: a single localidad 4
  // makes four locations, of which 1 to 3 are empty.
  db::World w = imported("localidad 4 \"d\"\nobjeto 2 \"o\"\ncomando 9 \"sin programa\"\n");
  EXPECT_EQ(w.locationCount, 4);
  // Index 0 exists as well, so that a location's number is its index: four locations need five
  // elements.
  EXPECT_EQ(w.locations.size(), 5u);
  EXPECT_EQ(w.objectCount, 2);
  EXPECT_EQ(w.nextCommandSlot, 1);  // a phrase alone needs no stored slot
  EXPECT_EQ(w.commandPhrase[9], "sin programa");

  // Given counts win over the entries, even with no localidad at all. Command 5 may have a program
  // with libre 5, since the limit includes the free slot itself; a program in command 6 would be
  // above it.
  db::World given = imported("localidades 6\nobjetos 0\nlibre 5\ncomando 5 \"x\"\n  coger\n");
  EXPECT_EQ(given.locationCount, 6);
  EXPECT_EQ(given.objectCount, 0);
  EXPECT_EQ(given.nextCommandSlot, 5);  // its own program is stored with it

  // One past the last program would be 52 here, but the free slot goes no higher than 51.
  db::World full = imported("comando 51 \"x\"\n  ret\n");
  EXPECT_EQ(full.nextCommandSlot, 51);

  db::World empty = imported("");
  // Comparing the two file texts checks in one step that an empty source changes nothing a game
  // file stores.
  EXPECT_EQ(db::worldFileText(empty), db::worldFileText(db::World{}));
}

TEST(SourceImport, TextsTakeEveryCp850ByteAndTheLineEndsOfAnyEditor) {
  // The three bytes before the first word are a UTF-8 byte order mark, which must not become part
  // of that word. Quoted pieces and <N> bytes join into one text, and the blanks between them add
  // nothing.
  db::World w = imported(
      "\xEF\xBB\xBFmensaje 1 \"a\"<9>\"b\" <0> \"c\"\r\n"
      "mensaje 2 <127>\r\n"
      "mensaje 3 \"\xC2\xBF\xC3\xB1\xE2\x94\x80\xC2\xA0\"\n"
      "mensaje 4 \"tab\there\"\n"
      "mensaje 5 \"\" \"\"\"\"\n"
      "mensaje 6 <164>\n");
  // The length is passed because the text holds a zero byte, at which a plain literal would end
  // after three characters.
  EXPECT_EQ(w.message[1], std::string("a\tb\0c", 5));
  EXPECT_EQ(w.message[2], "\x7F");
  EXPECT_EQ(w.message[3], "\xA8\xA4\xC4\xFF");
  // A tab may stand inside the quotes, unlike the control character U+0001, which is a fault
  // there.
  EXPECT_EQ(w.message[4], "tab\there");
  // An empty piece followed by a piece holding one doubled quote leaves a single quote.
  EXPECT_EQ(w.message[5], "\"");
  // The number in <N> is a CP850 byte and not a Unicode code point: 164 is A4 in hexadecimal, the
  // same byte that the letter C3 B1 gives in message 3.
  EXPECT_EQ(w.message[6], "\xA4");
}

TEST(SourceImport, NumbersInEveryFormTheGameFileReads) {
  db::World w = imported(
      "llevar 2.5\n"
      "acabado -0.0\n"
      "comando 1 \"x\"\n"
      "  camval 1 1E+07 -3\n"
      "  val 2 .25 1.5e-3\n"
      "  camval 3 +4 0.5\n");
  EXPECT_EQ(w.carryLimit, 2.5f);
  EXPECT_EQ(w.finished, 0.0f);
  // Negative zero compares equal to zero, so the assert above cannot tell them apart; only the
  // sign bit shows that -0.0 was stored as plain zero.
  EXPECT_FALSE(std::signbit(w.finished));
  EXPECT_EQ(w.commandAction[1][1].operand2, 1e7f);
  EXPECT_EQ(w.commandAction[1][1].operand3, -3.0f);
  EXPECT_EQ(w.commandAction[1][2].operand2, 0.25f);
  EXPECT_EQ(w.commandAction[1][2].operand3, 1.5e-3f);
  EXPECT_EQ(w.commandAction[1][3].operand2, 4.0f);
}

// Each faulty source gives exactly these faults ("LINE:COL: TEXT"), and
// no world.
TEST(SourceImport, ReportsEachFaultWithItsLineAndColumn) {
  // `faults` is the whole expected report, one line for a fault, so an extra fault fails the case
  // as surely as a missing one. `name` only labels the failure.
  struct Case {
    const char* name;
    std::string source;
    std::string faults;
  };
  // The expected texts are CP850 bytes. A literal is split after a hex escape when the next
  // character is itself a hex digit: the escape would otherwise swallow it, and \xA0 followed by
  // "cter" would be read as \xA0c. Keep the splits when editing a message. A missing item is
  // reported where it should stand, at the next word or just past the end: "objeto 1" has eight
  // characters, so its missing text is at column 9.
  const Case cases[] = {
      {"unknown word", "localida 1 \"x\"\n",
       "f:1:1: error: palabra desconocida: \xAElocalida\xAF; \xA8quer\xA1"
       "a decir \xAElocalidad\xAF?\n"},
      {"capitals are other words", "Mensaje 1 \"x\"\n",
       "f:1:1: error: palabra desconocida: \xAEMensaje\xAF; \xA8quer\xA1"
       "a decir \xAEmensaje\xAF?\n"},
      {"line starts with a number", "3 \"x\"\n",
       "f:1:1: error: la l\xA1nea debe empezar por una palabra\n"},
      {"message out of range", "mensaje 41 \"x\"\n",
       "f:1:9: error: n\xA3mero fuera de rango (de 1 a 40): 41\n"},
      {"message twice", "mensaje 1 \"a\"\n\nmensaje 1 \"b\"\n",
       "f:3:9: error: ese n\xA3mero ya est\xA0 definido en la l\xA1nea 1\n"},
      {"not whole", "localidad 1.5 \"x\"\n",
       "f:1:11: error: \xAE"
       "1.5\xAF no es un n\xA3mero entero\n"},
      {"missing text", "objeto 1\n",
       "f:1:9: error: falta un texto entre comillas despu\x82s de \xAEobjeto\xAF\n"},
      {"missing number", "comando ayuda \"x\"\n",
       "f:1:9: error: falta un n\xA3mero o un nombre despu\x82s de \xAE"
       "comando\xAF\n"},
      {"something after", "llevar 2 3\n", "f:1:10: error: sobra lo que sigue\n"},
      {"header twice", "llevar 2\nllevar 3\n",
       "f:2:1: error: \xAEllevar\xAF ya se dio en la l\xA1nea 1\n"},
      {"bad number", "llevar 2x\n",
       "f:1:8: error: n\xA3mero mal escrito: \xAE"
       "2x\xAF\n"},
      {"number beyond a float", "llevar 1e39\n",
       "f:1:8: error: n\xA3mero fuera de rango: \xAE"
       "1e39\xAF\n"},
      {"stray character", "llevar 2 ;\n", "f:1:10: error: no se entiende \xAE;\xAF\n"},
      {"typographic quotes", "mensaje 1 \xE2\x80\x9CHola\xE2\x80\x9D\n",
       "f:1:11: error: un texto va entre comillas rectas (\"), no tipogr\xA0"
       "ficas\n"},
      {"unclosed text", "mensaje 1 \"abc\n",
       "f:1:11: error: falta la comilla que cierra el texto\n"},
      {"no CP850 form", "mensaje 1 \"\xC3\xB1 \xE2\x82\xAC \xE2\x98\xBA\"\n",
       "f:1:14: error: el car\xA0"
       "cter U+20AC no tiene forma en CP850\n"
       "f:1:16: error: el car\xA0"
       "cter U+263A no tiene forma en CP850\n"},
      {"control character",
       "mensaje 1 \"a\x01"
       "b\"\n",
       "f:1:13: error: car\xA0"
       "cter de control U+0001 en un texto: escr\xA1"
       "balo fuera de las comillas como <1>\n"},
      {"bad byte", "mensaje 1 <256>\n",
       "f:1:11: error: un car\xA0"
       "cter por su n\xA3mero se escribe <N>, con N de 0 a 255\n"},
      {"line end in a text", "mensaje 1 \"a\"<13>\n",
       "f:1:11: error: un texto no puede llevar <10>, <13> ni <26>: el fichero de juego los lee "
       "como fin de "
       "l\xA1nea o de fichero\n"},
      {"too long", "mensaje 1 \"" + std::string(256, 'x') + "\"\n",
       "f:1:11: error: un texto tiene como mucho 255 caracteres\n"},
      {"invalid UTF-8", "mensaje 1 \"a\"  # \xFF\n",
       "f:1:18: error: secuencia UTF-8 no v\xA0lida (guarde la fuente en UTF-8)\n"},
      {"phrase with a leading quote", "comando 1 \"\"\"x\"\n",
       "f:1:11: error: una frase no puede empezar por comillas\n"},
      {"phrase with a quote and a comma", "comando 1 \"di \"\"hola\"\", amigo\"\n",
       "f:1:11: error: una frase con comillas no puede llevar comas ni empezar por un blanco\n"},
      {"exits outside a location", "salidas norte 2\n",
       "f:1:1: error: \xAEsalidas\xAF va en las l\xA1neas de una localidad\n"},
      {"place outside an object", "localidad 1 \"x\"\n  en 1\n",
       "f:2:3: error: \xAE"
       "en\xAF va en la l\xA1nea de un objeto\n"},
      {"program line outside a command", "loc 1 2\n",
       "f:1:1: error: \xAEloc\xAF va en el programa de un comando\n"},
      {"message action outside a command", "mensaje 3\n",
       "f:1:1: error: \xAEmensaje N\xAF sin texto es una l\xA1nea de programa: va dentro de un "
       "comando\n"},
      {"exit beyond 99", "localidad 1 \"x\"\n  salidas norte 100\n",
       "f:2:17: error: una salida es un n\xA3mero entero de 0 a 99: 100\n"},
      {"direction twice", "localidad 1 \"x\"\n  salidas sur 1 sur 2\n",
       "f:2:17: error: \xAEsur\xAF ya est\xA0 en estas salidas\n"},
      {"not a direction", "localidad 1 \"x\"\n  salidas arriba 2\n",
       "f:2:11: error: las salidas se escriben con norte, este, sur y oeste y sus n\xA3meros, con "
       "ninguna o "
       "entre comillas\n"},
      {"exits twice", "localidad 1 \"x\"\n  salidas ninguna\n  salidas ninguna\n",
       "f:3:3: error: \xAEsalidas\xAF ya se dio en la l\xA1nea 2\n"},
      {"too few operands", "comando 1 \"x\"\n  lobj 1 2\n",
       "f:2:11: error: \xAElobj\xAF lleva 3 n\xA3meros: objeto, localidad, mensaje\n"},
      {"too many operands", "comando 1 \"x\"\n  ret 0 0 0 1\n",
       "f:2:13: error: una l\xA1nea de programa lleva como mucho 3 n\xA3meros tras su palabra\n"},
      {"raw line without its opcode", "comando 1 \"x\"\n  orden\n",
       "f:2:8: error: falta un n\xA3mero despu\x82s de \xAEorden\xAF\n"},
      {"sixteen lines",
       "comando 1 \"x\"\n" +
           [] {
             std::string s;
             for (int i = 0; i < 16; ++i) s += "  coger\n";
             return s;
           }(),
       "f:17:3: error: un programa tiene como mucho 15 l\xA1neas\n"},
      {"location above its count", "localidades 1\nlocalidad 2 \"x\"\n",
       "f:2:11: error: el n\xA3mero pasa de \xAElocalidades 1\xAF\n"},
      {"object above its count", "objetos 0\nobjeto 1 \"x\"\n",
       "f:2:8: error: el n\xA3mero pasa de \xAEobjetos 0\xAF\n"},
      {"program above the free slot", "libre 2\ncomando 3 \"x\"\n  ret\n",
       "f:2:9: error: este comando tiene programa y pasa de \xAElibre 2\xAF: el fichero de juego "
       "no guardar\xA1"
       "a su programa\n"},
      {"too many locations", "localidades 32768\n",
       "f:1:13: error: n\xA3mero fuera de rango (de 0 a 32767): 32768\n"},
      {"too many objects", "objeto 51 \"x\"\n",
       "f:1:8: error: n\xA3mero fuera de rango (de 1 a 50): 51\n"},
      {"free slot out of range", "libre 52\n",
       "f:1:7: error: n\xA3mero fuera de rango (de 1 a 51): 52\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SourceImport result = importSource(c.source);
    EXPECT_EQ(faults(result), c.faults);
  }
}

// A fault does not hide later ones. The refused localidad 3 still owns its salidas line, which is
// reported for its missing number and not as standing outside a location; likewise the repeated
// comando 1 still takes its ret. The last line has no fault and adds nothing to the report.
TEST(SourceImport, ReportsEveryFaultOfASourceInOneRun) {
  SourceImport result = importSource(
      "localidades 2\n"
      "localidad 3 \"fuera\"\n"
      "  salidas norte 2 este x\n"
      "comando 1 \"abrir, puerta\"\n"
      "  loc 3\n"
      "  nada\n"
      "comando 1 \"otra vez\"\n"
      "  ret\n"
      "mensaje 1 \"bien\"\n");
  EXPECT_EQ(faults(result),
            "f:2:11: error: el n\xA3mero pasa de \xAElocalidades 2\xAF\n"
            "f:3:24: error: falta un n\xA3mero despu\x82s de \xAE"
            "este\xAF\n"
            "f:5:8: error: \xAEloc\xAF lleva 2 n\xA3meros: localidad, mensaje\n"
            "f:6:3: error: palabra desconocida: \xAEnada\xAF\n"
            "f:7:9: error: ese n\xA3mero ya est\xA0 definido en la l\xA1nea 4\n");
}

TEST(SourceImport, TakesWhatEditorsAndKeyboardsWrite) {
  // Old Mac line ends, a final end-of-file mark, an accent typed after
  // its letter.
  db::World w = imported(
      "mensaje 1 \"a\"\rmensaje 2 \"cafe\xCC\x81 y n\xCC\x83u\"\r\n"
      "mensaje 3 \"A\xCC\x80\"\x1A");
  EXPECT_EQ(w.message[1], "a");
  // A letter followed by a combining accent is joined before the conversion: e with U+0301 becomes
  // the one byte 82, and n with U+0303 becomes A4.
  EXPECT_EQ(w.message[2], "caf\x82 y \xA4u");
  EXPECT_EQ(w.message[3], "\xB7");
  EXPECT_EQ(faults(importSource("mensaje 1 \"a\"\r\rx\r")),
            "f:3:1: error: palabra desconocida: \xAEx\xAF\n");
}

TEST(SourceImport, SaysPlainlyWhatIsWrong) {
  // A nonzero number that would shrink to zero is refused and not silently stored as 0. A Ctrl-Z
  // counts as the end-of-file mark only at the very end; earlier it sticks to the number it
  // follows, is shown as a question mark, and the next line is still read.
  const struct {
    const char* name;
    std::string source;
    std::string faults;
  } cases[] = {
      {"a look-alike of a digit", "llevar \xEF\xBC\x91\n",
       "f:1:8: error: no se entiende el car\xA0"
       "cter U+FF11\n"},
      {"a number too small to be stored", "llevar 1e-400\n",
       "f:1:8: error: n\xA3mero demasiado peque\xA4o para guardarse: \xAE"
       "1e-400\xAF\n"},
      {"one number wanted", "comando 1 \"x\"\n  camhere\n",
       "f:2:10: error: \xAE"
       "camhere\xAF lleva 1 n\xA3mero: localidad\n"},
      {"a Ctrl-Z before the end", "llevar 1\x1A\nacabado 1\n",
       "f:1:8: error: n\xA3mero mal escrito: \xAE"
       "1?\xAF\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(faults(importSource(c.source)), c.faults);
  }
}

TEST(SourceImport, StopsAfterFiftyFaults) {
  std::string source;
  for (int i = 0; i < 1000; ++i) source += "nada\n";
  SourceImport result = importSource(source);
  EXPECT_TRUE(result.tooManyErrors);
  // This has to be an ASSERT: the lines below index into the list and would read past its end if
  // it were shorter. The extra one is the closing fault.
  ASSERT_EQ(result.errors.size(), vorn::kMostErrors + 1);
  EXPECT_EQ(result.errors[49].line, 50);
  EXPECT_EQ(vorn::errorLine("f", result.errors.back()),
            "f:50:1: error: demasiados errores; la lectura se detiene aqu\xA1");
  EXPECT_FALSE(importSource("nada\n").tooManyErrors);
}

TEST(SourceImport, CountsColumnsInCharacters) {
  // The quote opens at column 11, the two letters are columns 12 and 13, and x is at 16. Counted
  // in bytes it would be at 18, since both letters take two bytes in UTF-8.
  SourceImport result = importSource("mensaje 1 \"\xC3\xB1\xC3\xB1\" x\n");
  EXPECT_EQ(faults(result), "f:1:16: error: sobra lo que sigue\n");
}

TEST(SourceImport, RefusesAPhraseNoTypedLineReaches) {
  // The longest phrase fails by one character: 254 letters and a comma make 255, but a comma is
  // only matched after an opening quote, which brings the typed line to 256. With coger only the
  // verb counts, so the <7> after it does no harm. A permitir comment works for its own line
  // alone, whereas `allowedRules` covers the whole reading.
  const struct {
    const char* name;
    std::string source;
    std::vector<std::string> allowedRules;
    std::string faults;
  } cases[] = {
      {"an empty verb",
       "comando 1 \"x\"\ncomando 2 \" hola\"\n  mensaje 1\n",
       {},
       "f:2:11: error: el jugador no puede teclear ninguna l\xA1nea que coincida con esta frase: "
       "empieza por un blanco, as\xA1 que su verbo est\xA0 vac\xA1o [frase-imposible]\n"},
      {"a key no keyboard gives",
       "comando 3 \"di \"<7>\n  mensaje 1\n",
       {},
       "f:1:11: error: el jugador no puede teclear ninguna l\xA1nea que coincida con esta frase: "
       "lleva el car\xA0"
       "cter <7>, que no se teclea [frase-imposible]\n"},
      {"a comma in the longest phrase",
       "comando 1 \"" + std::string(254, 'x') + ",\"\n  mensaje 1\n",
       {},
       "f:1:11: error: el jugador no puede teclear ninguna l\xA1nea que coincida con esta frase: "
       "sin comillas una l\xA1nea acaba en su primera coma y pierde los blancos y tabuladores "
       "del principio, entre comillas acaba en las siguientes comillas, y no pasa de 255 "
       "caracteres [frase-imposible]\n"},
      {"a comma, typed between double quotes", "comando 1 \"abre, puerta\"\n  mensaje 1\n", {}, ""},
      {"a take's rest is never compared", "comando 1 \"coge \"<7>\n  coger\n", {}, ""},
      {"allowed on its line",
       "comando 2 \" hola\"  # vorn: permitir frase-imposible\n  mensaje 1\n",
       {},
       ""},
      {"allowed on another line",
       "# vorn: permitir frase-imposible\ncomando 2 \" hola\"\n  mensaje 1\n",
       {},
       "f:2:11: error: el jugador no puede teclear ninguna l\xA1nea que coincida con esta frase: "
       "empieza por un blanco, as\xA1 que su verbo est\xA0 vac\xA1o [frase-imposible]\n"},
      {"allowed for the reading", "comando 2 \" hola\"\n  mensaje 1\n", {"frase-imposible"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty `faults` means that the source must be read without any fault.
    EXPECT_EQ(faults(importSource(c.source, c.allowedRules)), c.faults);
  }
}

}  // namespace
