// The 1.x reader on hand-written 1.x files: each case gives the 1.x bytes
// and either the exact 2.0 file the converted world makes or a fragment of
// the reason it is refused.
#include "converter/old_world.h"

#include <gtest/gtest.h>

#include <string>

#include "database/game_file.h"
#include "platform/testing/text_lines.h"

namespace {

using testing_support::crlf;
using testing_support::repeat;
using testing_support::repeatLf;

// One number of a 2.0 header line with the blanks up to the next 14-column
// zone (the numbers here are all one digit).
std::string zone(const std::string& number) {
  // Pads to 14 columns: " 0 " gets 11 blanks and " 51 " gets 10. The text must not be longer than
  // 14 characters, because the subtraction is unsigned and would wrap round.
  return number + std::string(14 - number.size(), ' ');
}

std::string header2(const char* a, const char* b, const char* c, const char* d, const char* e,
                    const char* f) {
  // Five padded zones fill 70 columns; the sixth number is followed by the line end with no
  // padding.
  return zone(a) + zone(b) + zone(c) + zone(d) + zone(e) + f + "\r\n";
}

// A small 1.x world: two command slots, one object, two locations.
// Phrase 2, message 2 and location 2's description are quoted (the last two
// hold commas); message 1 and location 1's alternative exits have leading
// blanks; message 3 has trailing blanks; the object's place is " 1".
const std::string kHeader1 = " 0  2  1  1  2  1 \r\n";
// Two phrases and 49 empty lines make the 51 the reader expects. A piece with the wrong number of
// lines would shift every item after it.
const std::string kPhrases1 = crlf({"coger", "\"mirar\""}) + repeat(49, "");
// 3 + 35 + 2 lines give the 40 messages.
const std::string kMessages1 = crlf({"  Hola", "\"Dijo: hola, amigo\"", "Aqu\xA1 no hay nada  "}) +
                               repeat(35, "") + crlf({"Has muerto.", "Fin."});
// Three lines for each location. The literal is split after \xA4 because a hex escape takes in
// every hex digit that follows, and the next letter, a, is one.
const std::string kLocations1 = crlf({"Un claro del bosque", "02000000", "  00000000",
                                      "\"Una caba\xA4"
                                      "a, vieja\"",
                                      "00000100", ""});
const std::string kObjects1 = crlf({"llave", " 1"});
// Slot 1 gets 4 + 56 = 60 numbers, 15 lines of four, and slot 2 gets 60 zeros. The -1 and 2.5 show
// that negative and fractional values are carried over.
const std::string kActions1 =
    crlf({" 12 ", " 3 ", "-1 ", " 2.5 "}) + repeat(56, " 0 ") + repeat(60, " 0 ");
const std::string kOld = kHeader1 + kPhrases1 + kMessages1 + kLocations1 + kObjects1 + kActions1;

// The same world as the 2.0 writer puts it.
const std::string kHeader2 = header2(" 0 ", " 2 ", " 1 ", " 1 ", " 2 ", " 1 ");
const std::string kPhrases2 = crlf({"coger", "mirar"}) + repeat(49, "");
const std::string kMessages2 = crlf({"Hola", "Dijo: hola, amigo", "Aqu\xA1 no hay nada  "}) +
                               repeat(35, "") + crlf({"Has muerto.", "Fin."});
// Four lines for each location now: the reader sets the picture to "$" and the writer puts it
// after the alternative exits.
const std::string kLocations2 = crlf({"Un claro del bosque", "02000000", "00000000", "$",
                                      "Una caba\xA4"
                                      "a, vieja",
                                      "00000100", "", "$"});
const std::string kObjects2 = crlf({"llave", "1"});
const std::string kActions2 =
    crlf({" 12 ", " 3 ", "-1 ", " 2.5 "}) + repeat(56, " 0 ") + repeat(60, " 0 ");
const std::string kNew = kHeader2 + kPhrases2 + kMessages2 + kLocations2 + kObjects2 + kActions2;

// A finished 1.x world with no objects and only slot 1: one location.
const std::string kBareBody1 =
    repeat(51, "") + repeat(40, "") + crlf({"Nada", "00000000", ""}) + repeat(60, " 0 ");
// Differs from kBareBody1 only by the picture line "$" of the one location.
const std::string kBareBody2 =
    repeat(51, "") + repeat(40, "") + crlf({"Nada", "00000000", "", "$"}) + repeat(60, " 0 ");
// With an object count of 0, the action numbers follow straight after the location's three texts.
const std::string kBareOld = " 0  1  1  0  1  0 \r\n" + kBareBody1;
const std::string kBareNew = header2(" 0 ", " 1 ", " 1 ", " 0 ", " 1 ", " 0 ") + kBareBody2;

struct ConvertCase {
  const char* name;
  std::string old1x;
  std::string expected2;
};

// The table copies the strings above, so it must stay below them: objects of one file are
// initialised in order of definition. In the header case, the comma at the end of the first line
// leaves an empty item, which the header reader passes over; among the action numbers it would be
// refused. In the comma-separated case, "12, 3,-1, 2.5" and 14 lines of four zeros make the 60
// numbers of slot 1, and 15 lines of four make those of slot 2. The 91 empty lines elsewhere are
// the 51 phrases and 40 messages.
const ConvertCase kConvertCases[] = {
    {"quoted texts lose their quotes, leading blanks go", kOld, kNew},
    {"header spread over lines with commas",
     " 0 , 2 ,\r\n 1 , 1\r\n 2 , 1\r\n" + kPhrases1 + kMessages1 + kLocations1 + kObjects1 +
         kActions1,
     kNew},
    {"several items to a line, comma separated",
     kHeader1 + "coger,\"mirar\"\r\n" + repeat(49, "") +
         "  Hola,\"Dijo: hola, amigo\",Aqu\xA1 no hay nada  \r\n" + repeat(35, "") +
         "\"Has muerto.\",\"Fin.\"\r\n" +
         "\"Un claro del bosque\",\"02000000\",  00000000\r\n\"Una caba\xA4"
         "a, vieja\",\"00000100\",\"\"\r\n" +
         "llave, 1\r\n" + "12, 3,-1, 2.5\r\n" + repeat(14, "0,0,0,0") + repeat(15, " 0  0  0  0 "),
     kNew},
    {"objectCount 0 and nextCommandSlot 1", kBareOld, kBareNew},
    {"finished 0 converts unchanged", " 0  1  0  0  1  0 \r\n" + kBareBody1,
     header2(" 0 ", " 1 ", " 0 ", " 0 ", " 1 ", " 0 ") + kBareBody2},
    {"lines ended by LF alone",
     " 0  1  1  0  1  0 \n" + repeatLf(91, "") + "Nada\n00000000\n\n" + repeatLf(60, " 0 "),
     kBareNew},
    {"blank lines after the last number", kOld + "\r\n  \r\n\r\n", kNew},
    {"Ctrl-Z ends the file, whatever follows",
     kOld + "\x1A"
            "basura, y m\xA0s",
     kNew},
    {"a text of exactly 255 characters",
     " 0  1  0  0  1  0 \r\n" + repeat(51, "") + std::string(255, 'x') + "\r\n" + repeat(39, "") +
         crlf({"Nada", "00000000", ""}) + repeat(60, " 0 "),
     header2(" 0 ", " 1 ", " 0 ", " 0 ", " 1 ", " 0 ") + repeat(51, "") + std::string(255, 'x') +
         "\r\n" + repeat(39, "") + crlf({"Nada", "00000000", "", "$"}) + repeat(60, " 0 ")},
    {"slot 51 is read like the others",
     " 0  51  1  0  1  0 \r\n" + repeat(91, "") + crlf({"A", "", ""}) + repeat(60 * 51, " 0 "),
     header2(" 0 ", " 51 ", " 1 ", " 0 ", " 1 ", " 0 ") + repeat(91, "") +
         crlf({"A", "", "", "$"}) + repeat(60 * 51, " 0 ")},
};

TEST(OldWorldTest, ConvertsToTheExpected20File) {
  for (const ConvertCase& c : kConvertCases) {
    SCOPED_TRACE(c.name);
    db::World world;
    cnv::OldReadResult r = cnv::parseOldWorld(c.old1x, world);
    // An assertion, not an expectation: the text of a world that was not read is not worth
    // comparing. It ends the whole test, so later cases do not run.
    ASSERT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(db::worldFileText(world), c.expected2);
  }
}

// Files a 1.x reader must refuse; the reason names the fault and the place.
struct RefuseCase {
  const char* name;
  std::string old1x;
  // Searched for inside the reason, so a case may give the fault, the place or both.
  const char* reasonPart;
};

// kOld with one piece replaced.
std::string withMessages(const std::string& messages) {
  // The other pieces stay as in kOld, so a refusal comes from the messages given here.
  return kHeader1 + kPhrases1 + messages + kLocations1 + kObjects1 + kActions1;
}
std::string withObjects(const std::string& objects) {
  return kHeader1 + kPhrases1 + kMessages1 + kLocations1 + objects + kActions1;
}

const RefuseCase kRefuseCases[] = {
    {"comma outside quotes in a message",
     withMessages(crlf({"  Hola", "Dijo: hola, amigo", "Aqu\xA1 no hay nada  "}) + repeat(35, "") +
                  crlf({"Has muerto.", "Fin."})),
     "sobra texto tras el \xA3ltimo n\xA3mero de acci\xA2n"},
    {"comma outside quotes, last text not a number",
     withObjects(crlf({"llave, dorada", "en el suelo"})),
     "hay un texto donde deb\xA1"
     "a ir un n\xA3mero de acci\xA2n en las acciones del comando 1, l\xA1nea 1"},
    {"comma outside quotes, last text empty", withObjects(crlf({"llave, dorada", ""})),
     "en las acciones del comando 1, l\xA1nea 1"},
    {"comma outside quotes before an empty last exit code",
     " 0  1  0  0  1  0 \r\n" + repeat(51, "") + repeat(40, "") +
         crlf({"Nada, nada", "00000000", ""}) + repeat(60, " 0 "),
     "en las acciones del comando 1, l\xA1nea 1"},
    {"a text of 256 characters",
     withMessages(repeat(5, "") + std::string(256, 'x') + "\r\n" + repeat(34, "")),
     "tiene un texto de m\xA0s de 255 caracteres en el mensaje 6"},
    {"a quoted text of 256 characters",
     kHeader1 + repeat(50, "") + "\"" + std::string(256, 'y') + "\"\r\n" + kMessages1 +
         kLocations1 + kObjects1 + kActions1,
     "en la frase de comando 51"},
    {"a text where a number belongs",
     kHeader1 + kPhrases1 + kMessages1 + kLocations1 + kObjects1 + " 12 \r\nuno\r\n" +
         repeat(118, " 0 "),
     "en las acciones del comando 1, l\xA1nea 1"},
    {"nothing between two commas where a number belongs",
     kHeader1 + kPhrases1 + kMessages1 + kLocations1 + kObjects1 + repeat(20, " 0 ") + "0,,0\r\n" +
         repeat(97, " 0 "),
     "en las acciones del comando 1, l\xA1nea 6"},
    {"nextCommandSlot 52",
     " 0  52  1  0  1  0 \r\n" + repeat(91, "") + crlf({"A", "", ""}) + repeat(60 * 52, " 0 "),
     "n\xA3mero fuera de rango: siguiente comando 52 (la tabla de comandos va de 1 a 51)"},
    {"nextCommandSlot 0", " 0  0  1  0  1  0 \r\n" + repeat(91, "") + crlf({"A", "", ""}),
     "siguiente comando 0 "},
    {"negative location count", " 0  1  1  0 -3  0 \r\n" + repeat(200, " 0 "),
     "la cabecera da un n\xA3mero no v\xA0lido de localidades (-3)"},
    {"fractional object count", " 0  1  1  2.5  1  0 \r\n" + repeat(200, " 0 "),
     "n\xA3mero no v\xA0lido de objetos (2.5)"},
    {"fractional nextCommandSlot", " 0  1.5  1  0  1  0 \r\n" + repeat(200, " 0 "),
     "de siguiente comando"},
    {"huge location count refused before allocating",
     " 0  1  1  0  2E+09  0 \r\n" + repeat(200, " 0 "),
     "la cabecera anuncia m\xA0s datos de los que tiene el fichero"},
    {"a location count one too large",
     " 0  1  0  0  2  0 \r\n" + repeat(91, "") + crlf({"Nada", "00000000", ""}) + repeat(60, " 0 "),
     "termina antes de tiempo en las acciones del comando 1, l\xA1nea 15"},
    {"not a number in the header", " 0  uno  1  0  1  0 \r\n" + repeat(200, " 0 "),
     "no hay un n\xA3mero v\xA0lido en la cabecera"},
    {"empty file", "", "termina antes de tiempo en la cabecera"},
    {"ends in the header", " 0  1  1 \r\n", "termina antes de tiempo en la cabecera"},
    {"ends in the phrases", kHeader1 + repeat(20, ""),
     "termina antes de tiempo en la frase de comando 21"},
    {"ends in the messages", kHeader1 + kPhrases1 + repeat(10, ""),
     "termina antes de tiempo en el mensaje 11"},
    {"ends in a location",
     kHeader1 + kPhrases1 + kMessages1 +
         crlf({"Un claro", "02000000", "",
               "Caba\xA4"
               "a"}),
     "termina antes de tiempo en la localidad 2 (salidas normales)"},
    {"ends in an object", kHeader1 + kPhrases1 + kMessages1 + kLocations1 + crlf({"llave"}),
     "termina antes de tiempo en el objeto 1 (lugar)"},
    {"ends in the actions",
     kHeader1 + kPhrases1 + kMessages1 + kLocations1 + kObjects1 + repeat(70, " 0 "),
     "termina antes de tiempo en las acciones del comando 2, l\xA1nea 3"},
    {"Ctrl-Z before the end",
     kHeader1 + kPhrases1 + kMessages1 + "\x1A" + kLocations1 + kObjects1 + kActions1,
     "termina antes de tiempo en la localidad 1 (descripci\xA2n)"},
};

// Each case starts with a marked world. parseOldWorld fills a world of its own and moves it to the
// caller's only at the end, so after a refusal the mark must still be there and the location table
// still empty. Expectations rather than assertions let the remaining cases run after a failure.
TEST(OldWorldTest, RefusesBrokenFilesAndLeavesTheWorldAlone) {
  for (const RefuseCase& c : kRefuseCases) {
    SCOPED_TRACE(c.name);
    db::World world;
    world.message[1] = "antes";
    cnv::OldReadResult r = cnv::parseOldWorld(c.old1x, world);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.reason.find(c.reasonPart), std::string::npos) << r.reason;
    EXPECT_EQ(world.message[1], "antes");
    EXPECT_TRUE(world.locations.empty());
  }
}

struct LengthCase {
  const char* name;
  std::string bytes;
  // The count before the 255-character cap, which is what lets the reader notice a text that would
  // be cut.
  std::size_t length;
};

// Leading blanks are skipped but trailing ones count, so "ab" with two blanks after it gives 4. A
// quoted text is measured between its quotes, comma included: "a,b" gives 3. With the closing
// quote missing, the count stops at the CR after abcd, not at the quote on the next line.
const LengthCase kLengthCases[] = {
    {"unquoted to the comma", "  abc,def", 3},
    {"unquoted to the line end, trailing blanks counted", "ab  \r\nx", 4},
    {"quoted with a comma inside", " \"a,b\",c", 3},
    {"quote left open ends with its line", "\"abcd\r\n\"x\"", 4},
    {"Ctrl-Z ends the data",
     "abc\x1A"
     "def",
     3},
    {"empty line", "\r\n", 0},
};

TEST(OldWorldTest, RawTextItemLength) {
  for (const LengthCase& c : kLengthCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cnv::rawTextItemLength(c.bytes, 0), c.length);
  }
}

}  // namespace
