// Names in a source: what they number, where they may stand, and every
// fault of a name at its line and column, with the name meant.
#include <gtest/gtest.h>

#include <string>

#include "database/game_file.h"
#include "database/text_rules.h"
#include "vorn/source_export.h"
#include "vorn/source_import.h"
#include "vorn/source_test_support.h"

namespace {

using vorn::importSource;
using vorn::SourceImport;

using vorn::fixtures::faults;
using vorn::fixtures::imported;

// Imports one world twice, once by names and once by numbers, with the blocks and lines in the
// same order, so that only the way entries are selected differs. As the names come before their
// blocks, they can be resolved only once all blocks have been numbered.
TEST(SourceNames, StandForTheirNumbersEverywhereANumberSelects) {
  // Every kind named, every name used before its block.
  std::string named =
      "valor 4 @puerta\n"
      "valor @cerrojo\n"
      "comando @abrir \"abre puerta\"\n"
      "  loc @cabaña @cerrada\n"
      "  obj @llave @cerrada\n"
      "  val @puerta 0 @cerrada\n"
      "  camval @cerrojo 1 @abierta\n"
      "  camsit @claro @abierta\n"
      "  camal @cabaña 0\n"
      "  camno @claro 0\n"
      "  lobj @llave @claro @abierta\n"
      "comando \"ayuda\"\n"
      "  mensaje @abierta\n"
      "comando 5 \"ir\"\n"
      "  camhere @cabaña\n"
      "mensaje 2 @cerrada \"Est\xC3\xA1 cerrada.\"\n"
      "mensaje @abierta \"Se abre.\"\n"
      "localidad 3 @cabaña \"La caba\xC3\xB1"
      "a.\"\n"
      "  salidas oeste @claro sur 99\n"
      "  alternativas norte @claro\n"
      "localidad @claro \"Un claro.\"\n"
      "  salidas este @cabaña\n"
      "objeto @llave \"una llave\"\n"
      "  en @cabaña\n";
  // The numbers the names must get: @puerta is given 4, so @cerrojo takes value 1. @abrir takes
  // command 1 and the unnamed "ayuda" 2, as 5 is given. @claro is location 1 beside the given 3,
  // and @abierta is message 1 beside the given 2. The valor lines have no counterpart here, since
  // naming a value must leave no trace in the game file.
  std::string numbered =
      "comando 1 \"abre puerta\"\n"
      "  loc 3 2\n"
      "  obj 1 2\n"
      "  val 4 0 2\n"
      "  camval 1 1 1\n"
      "  camsit 1 1\n"
      "  camal 3 0\n"
      "  camno 1 0\n"
      "  lobj 1 1 1\n"
      "comando 2 \"ayuda\"\n"
      "  mensaje 1\n"
      "comando 5 \"ir\"\n"
      "  camhere 3\n"
      "mensaje 2 \"Est\xC3\xA1 cerrada.\"\n"
      "mensaje 1 \"Se abre.\"\n"
      "localidad 3 \"La caba\xC3\xB1"
      "a.\"\n"
      "  salidas oeste 1 sur 99\n"
      "  alternativas norte 1\n"
      "localidad 1 \"Un claro.\"\n"
      "  salidas este 3\n"
      "objeto 1 \"una llave\"\n"
      "  en 3\n";
  // Comparing the whole game file text covers each operand, exit and object place at once, without
  // a check for each.
  EXPECT_EQ(db::worldFileText(imported(named)), db::worldFileText(imported(numbered)));
}

// Each kind of entry is numbered on its own, so location 1, message 1 and object 1 can exist side
// by side.
TEST(SourceNames, BlocksWithoutANumberTakeTheLowestFreeOneInOrder) {
  // 2 and 4 are given; the others take 1, 3, 5 in order of appearance,
  // whether the given ones come before or after them.
  db::World w = imported(
      "localidad @a \"a\"\n"
      "localidad 4 \"cuatro\"\n"
      "localidad @b \"b\"\n"
      "localidad @c \"c\"\n"
      "localidad 2 @dos \"dos\"\n"
      "mensaje @m \"m\"\n"
      "mensaje 1 \"uno\"\n"
      "objeto @o \"o\"\n"
      "  en @c\n"
      "comando 1 \"uno\"\n"
      "comando @x \"x\"\n"
      "  lobj @o @b @m\n");
  ASSERT_EQ(w.locationCount, 5);  // the header left out: the highest number
  EXPECT_EQ(w.locations[1].description, "a");
  EXPECT_EQ(w.locations[2].description, "dos");
  EXPECT_EQ(w.locations[3].description, "b");
  EXPECT_EQ(w.locations[4].description, "cuatro");
  EXPECT_EQ(w.locations[5].description, "c");
  // @m stands before "mensaje 1" but must not take its number, so it gets 2. A reader that
  // numbered blocks as it met them would fail here.
  EXPECT_EQ(w.message[2], "m");
  EXPECT_EQ(w.objectCount, 1);
  // A place is stored as text, so the number of @c, 5, is compared in its placeText form.
  EXPECT_EQ(w.objects[1].place, db::placeText(5));
  EXPECT_EQ(w.commandPhrase[2], "x");
  // Command 1 is given, so @x is command 2; its first program line has index 1.
  const db::ActionLine& lobj = w.commandAction[2][1];
  // @o is object 1, @b is location 3 and @m is message 2, each in the operand where its name was
  // written.
  EXPECT_EQ(lobj.operand1, 1);
  EXPECT_EQ(lobj.operand2, 3);
  EXPECT_EQ(lobj.operand3, 2);

  // Values too: the lowest of 1..100 that no "valor N" gives.
  db::World v = imported(
      "valor @p\n"
      "valor 1 @q\n"
      "valor @r\n"
      "comando 1 \"x\"\n"
      "  camval @p 0 0\n"
      "  camval @q 0 0\n"
      "  camval @r 0 0\n");
  // Only 1 is given, to @q, so @p takes 2 and @r takes 3. Each camval line shows the number of its
  // value as first operand.
  EXPECT_EQ(v.commandAction[1][1].operand1, 2);
  EXPECT_EQ(v.commandAction[1][2].operand1, 1);
  EXPECT_EQ(v.commandAction[1][3].operand1, 3);
}

TEST(SourceNames, NamesAreTheirExactLettersOfAnyAlphabet) {
  // The literals are split after some \x escapes because a hex escape takes in as many hex digits
  // as follow: "\xB1" directly before "ada" would swallow its letters. Upper and lower case make
  // different names, so the first two locations do not clash.
  db::World w = imported(
      "localidad @Ca\xC3\xB1"
      "ada_2 \"may\xC3\xBAscula\"\n"
      "localidad @ca\xC3\xB1"
      "ada_2 \"min\xC3\xBAscula\"\n"
      "localidad @\xCE\xB1\xCE\xB2 \"griega\"\n"
      "objeto @o \"o\"\n"
      "  en @ca\xC3\xB1"
      "ada_2\n"
      // The same letter written as n and its tilde.
      "objeto @p \"p\"\n"
      "  en @can\xCC\x83"
      "ada_2\n");
  EXPECT_EQ(w.locationCount, 3);
  // The lower-case name belongs to the second location, so a comparison that ignored case would
  // wrongly give 1.
  EXPECT_EQ(w.objects[1].place, db::placeText(2));
  // The lexer joins n and U+0303 into the single letter U+00F1 before names are compared, so both
  // spellings find location 2.
  EXPECT_EQ(w.objects[2].place, db::placeText(2));
}

// Suggestions depend on the kind wanted: @llave where a location goes brings up the location
// @llaves, but nothing when @llaves is an object too. Positions point at the offending token, or
// inside it for a bad character: in "localidad @a-b" the name starts at column 11 and the "-" is
// at 13.
TEST(SourceNames, ReportsEachFaultOfANameWithTheNameMeant) {
  const struct {
    const char* name;
    // The source is UTF-8, while the expected faults are CP850, so the same accented letter has
    // different bytes in the two: \xC3\xA1 here, \xA0 there.
    std::string source;
    // Each fault is one line holding line, column and message, and ends with a line end. Columns
    // count characters from 1, not bytes.
    std::string faults;
  } cases[] = {
      {"unknown name",
       "localidad @claro \"c\"\n"
       "  salidas norte @clar\n",
       "f:2:17: error: nombre desconocido: @clar; \xA8quer\xA1"
       "a decir @claro?\n"},
      {"unknown name, none near", "comando 1 \"x\"\n  mensaje @nada\n",
       "f:2:11: error: nombre desconocido: @nada\n"},
      {"name of another kind",
       "localidad @claro \"c\"\n"
       "objeto @llave \"l\"\n"
       "objeto @llaves \"ll\"\n"
       "  en @llave\n",
       "f:4:6: error: @llave es un objeto; aqu\xA1 va una localidad\n"},
      {"name of another kind, the one of this kind meant",
       "localidad @llaves \"c\"\n"
       "objeto @llave \"l\"\n"
       "  en @llave\n",
       "f:3:6: error: @llave es un objeto; aqu\xA1 va una localidad; \xA8quer\xA1"
       "a decir @llaves?\n"},
      {"a command is never selected", "comando @c \"x\"\n  camval @c 0 0\n",
       "f:2:10: error: @c es un comando; aqu\xA1 va un valor\n"},
      {"duplicate name",
       "localidad @claro \"c\"\n"
       "mensaje 1 @claro \"m\"\n",
       "f:2:11: error: el nombre @claro ya se dio en la l\xA1nea 1\n"},
      {"name reused for two numbers",
       "valor 3 @puerta\n"
       "valor 4 @puerta\n",
       "f:2:9: error: el nombre @puerta ya se dio en la l\xA1nea 1\n"},
      {"value named twice",
       "valor 3 @puerta\n"
       "valor 3 @cerrojo\n",
       "f:2:7: error: el valor 3 ya tiene nombre en la l\xA1nea 1\n"},
      {"value line without a name", "valor 3\n",
       "f:1:7: error: valor se escribe \xAEvalor N @nombre\xAF o \xAEvalor @nombre\xAF\n"},
      {"name where a plain number goes",
       "valor @v\n"
       "comando 1 \"x\"\n"
       "  val @v @v 0\n",
       "f:3:10: error: aqu\xA1 va un n\xA3mero: esta l\xA1nea no dice qu\x82 elige\n"},
      {"name in a raw line", "localidad @a \"a\"\ncomando 1 \"x\"\n  orden 1 @a 0\n",
       "f:3:11: error: aqu\xA1 va un n\xA3mero: esta l\xA1nea no dice qu\x82 elige\n"},
      {"exit to a named location above 99",
       "localidad 120 @torre \"t\"\n"
       "localidad 1 \"c\"\n"
       "  salidas norte @torre\n",
       "f:3:17: error: @torre es la localidad 120; una salida lleva como mucho a la 99\n"},
      {"no free number left",
       [] {
         std::string s;
         for (int m = 1; m <= 40; ++m) s += "mensaje " + std::to_string(m) + " \"m\"\n";
         return s + "mensaje @otro \"m\"\n";
       }(),
       "f:41:9: error: no queda ning\xA3n n\xA3mero libre (de 1 a 40) para este bloque\n"},
      {"an @ alone", "localidad @ \"c\"\n",
       "f:1:11: error: falta el nombre despu\x82s de \xAE@\xAF\n"},
      {"a character no name holds", "localidad @a-b \"c\"\n",
       "f:1:13: error: no se entiende \xAE-b\xAF\n"},
      {"unknown keyword", "comando 1 \"x\"\n  camsal 1 0\n",
       "f:2:3: error: palabra desconocida: \xAE"
       "camsal\xAF; \xA8quer\xA1"
       "a decir \xAE"
       "camal\xAF?\n"},
      {"a name's block with a fault is not unknown",
       "localidad @claro \"c\" x\n"
       "objeto 1 \"l\"\n"
       "  en @claro\n",
       "f:1:22: error: sobra lo que sigue\n"},
  };
  for (const auto& c : cases) {
    // Puts the name of the case into a failure's output, since all cases share the same check.
    SCOPED_TRACE(c.name);
    // The full list of faults is compared, so a follow-on fault fails the test as well. In the
    // last case the stray x at 1:22 must be the only report, although "en @claro" refers to the
    // block that has it.
    EXPECT_EQ(faults(importSource(c.source)), c.faults);
  }
}

// Goes from a numbered world to a source with names and back. The texts are chosen for the awkward
// names: two locations whose words reduce to the same name, a message with a single short word, an
// exit to 99, which has no block, and an operand of 3.5.
TEST(SourceNames, ExportWithNamesIsReadBackIntoTheSameGameFile) {
  db::World w = imported(
      "mensaje 1 \"La puerta est\xC3\xA1 cerrada.\"\n"
      "mensaje 2 \"La puerta est\xC3\xA1 abierta.\"\n"
      "mensaje 3 \"\xC2\xA1"
      "Ea!\"\n"
      "localidad 1 \"Un claro del bosque.\"\n"
      "  salidas norte 2 sur 99\n"
      "localidad 2 \"Un claro del bosque...\"\n"
      "  salidas sur 1\n"
      "objeto 1 \"una llave\"\n"
      "  en 2\n"
      "comando 1 \"abre\"\n"
      "  val 7 0 1\n"
      "  camval 7 1 2\n"
      "  lobj 1 1 3.5\n");
  std::string named = vorn::exportNamedSource(w);
  // Names from the first words that say something, made unique.
  EXPECT_NE(named.find("\nvalor 7 @valor_7\n"), std::string::npos) << named;
  // "La" is left out for having two letters, and the accented letter is kept in the name.
  EXPECT_NE(named.find("\nmensaje 1 @puerta_est\xC3\xA1_cerrada \""), std::string::npos) << named;
  // "Ea" has just two letters too, but it is the only word of the text, so it is expected as the
  // name, in lower case and without the marks.
  EXPECT_NE(named.find("\nmensaje 3 @ea \""), std::string::npos) << named;
  // "Un" is too short and "del" is among the skipped words, which leaves claro and bosque.
  EXPECT_NE(named.find("\nlocalidad 1 @claro_bosque \""), std::string::npos) << named;
  // This text differs from the first only in its dots, which no name can hold, so a suffix has to
  // tell the two apart.
  EXPECT_NE(named.find("\nlocalidad 2 @claro_bosque_2 \""), std::string::npos) << named;
  // The exit to 2 becomes a name, while 99 stays a number because no location 99 exists to be
  // named.
  EXPECT_NE(named.find("\n  salidas norte @claro_bosque_2 sur 99"), std::string::npos) << named;
  EXPECT_NE(named.find("\n  en @claro_bosque_2\n"), std::string::npos) << named;
  // The middle 0 is a plain number to compare with and selects nothing, so it gets no name.
  EXPECT_NE(named.find("\n  val @valor_7 0 @puerta_est\xC3\xA1_cerrada\n"), std::string::npos)
      << named;
  // A number that is not an entry's exact number stays a number.
  EXPECT_NE(named.find("\n  lobj @llave @claro_bosque 3.5"), std::string::npos) << named;
  SourceImport back = importSource(named);
  // Stops here on any fault, as comparing a world that was read only in part would say little.
  ASSERT_EQ(faults(back), "") << named;
  EXPECT_EQ(db::worldFileText(back.world), db::worldFileText(w));
  // Names are not kept in the world, so the export by numbers must also come out the same after
  // the round trip.
  EXPECT_EQ(vorn::exportSource(back.world), vorn::exportSource(w));
}

}  // namespace
