// Tests of the game file: the writer's exact bytes, the reader's rules over
// a table of file texts, full round trips, and loading and saving through
// the platform's file services.
#include "database/game_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "database/text_rules.h"
#include "platform/testing/run_program.h"

namespace db {
namespace {

// --- helpers ---------------------------------------------------------------

// Every stored field of two worlds, compared one by one so a failure names
// the field.
void expectSameWorld(const World& a, const World& b) {
  // The EXPECT checks go on after a mismatch, so one run can report several differing fields.
  EXPECT_EQ(a.headerReserved, b.headerReserved);
  EXPECT_EQ(a.nextCommandSlot, b.nextCommandSlot);
  EXPECT_EQ(a.finished, b.finished);
  EXPECT_EQ(a.objectCount, b.objectCount);
  EXPECT_EQ(a.locationCount, b.locationCount);
  EXPECT_EQ(a.carryLimit, b.carryLimit);
  // The loops start at 0, though the file stores entries from 1 only, so a load that put something
  // in entry 0 would show here too.
  for (int s = 0; s <= kCommandSlots; ++s)
    EXPECT_EQ(a.commandPhrase[s], b.commandPhrase[s]) << "phrase " << s;
  for (int m = 0; m <= kMessages; ++m) EXPECT_EQ(a.message[m], b.message[m]) << "message " << m;
  // The sizes must agree before the loop indexes both tables. A failed ASSERT leaves this helper
  // only: the calling test goes on after it.
  ASSERT_EQ(a.locations.size(), b.locations.size());
  for (std::size_t l = 0; l < a.locations.size(); ++l) {
    EXPECT_EQ(a.locations[l].description, b.locations[l].description) << l;
    EXPECT_EQ(a.locations[l].normalExits, b.locations[l].normalExits) << l;
    EXPECT_EQ(a.locations[l].alternativeExits, b.locations[l].alternativeExits) << l;
    EXPECT_EQ(a.locations[l].picture, b.locations[l].picture) << l;
  }
  ASSERT_EQ(a.objects.size(), b.objects.size());
  for (std::size_t o = 0; o < a.objects.size(); ++o) {
    EXPECT_EQ(a.objects[o].name, b.objects[o].name) << o;
    EXPECT_EQ(a.objects[o].place, b.objects[o].place) << o;
  }
  for (int s = 0; s <= kCommandSlots; ++s)
    for (int line = 0; line <= kActionLines; ++line) {
      const ActionLine& x = a.commandAction[s][line];
      const ActionLine& y = b.commandAction[s][line];
      // The four numbers are checked as one condition, so a failure names the slot and line but
      // not which of the numbers differs.
      EXPECT_TRUE(x.opcode == y.opcode && x.operand1 == y.operand1 && x.operand2 == y.operand2 &&
                  x.operand3 == y.operand3)
          << "action slot " << s << " line " << line;
    }
}

// Cuts `text` at CR LF only; a lone CR or LF stays inside its line. A closing CR LF adds no empty
// last entry: "a\r\n\r\n" gives "a" and "".
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    // With no CR LF left, the rest of the text is the last line, and `start` then lands past the
    // end, which stops the loop.
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Puts `lineEnd` after the last line as well, so joining what splitLines cut gives back a text
// that ended in CR LF unchanged.
std::string joinLines(const std::vector<std::string>& lines, const std::string& lineEnd = "\r\n") {
  std::string text;
  for (const std::string& line : lines) text += line + lineEnd;
  return text;
}

// Counts occurrences that do not overlap. `what` must not be empty: the search moves on by its
// length and would otherwise stay in place for ever.
std::size_t countOf(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + what.size()))
    ++n;
  return n;
}

// A small finished world: 2 locations, 1 object, 2 command slots (slot 2
// the next free one), with CP850 letters, commas and quotes in its texts.
World smallWorld() {
  // The counts and the tables made below must agree, since many cases take this world's file and
  // change a single line of it. The line constants after this function rest on these counts as
  // well.
  World w;
  w.nextCommandSlot = 2;
  w.finished = 1;
  w.objectCount = 1;
  w.locationCount = 2;
  w.carryLimit = 1;
  w.commandPhrase[1] = "coger";
  w.commandPhrase[2] = "abrir puerta";
  w.message[1] = "Hola, \"amigo\", adi\xA2s";  // Hola, "amigo", adiós
  w.message[40] = "Fin";
  makeLocationTable(w, 2);
  w.locations[1] = {"Un bosque, oscuro", "02000000", "00000000", "$"};
  w.locations[2] = {"Un claro", "00000100", "", "claro.pcx"};
  makeObjectTable(w, 1);
  w.objects[1] = {"llave", " 1"};
  w.commandAction[1][1] = {14, 0, 0, 0};
  // A fraction, a negative number and a value below one, which the file shows as " 2.5 ", "-3 "
  // and " .6 ".
  w.commandAction[1][2] = {1, 2.5f, -3, 0.6f};
  return w;
}

// Line numbers (0-based) of the small world's file.
constexpr int kPhraseLine = 1;     // phrase 1
constexpr int kMessageLine = 52;   // message 1
// 52 + 40 messages.
constexpr int kLocationLine = 92;  // location 1's description
// 92 + 2 locations of 4 lines each.
constexpr int kObjectLine = 100;   // object 1's name
// 100 + 2 lines for the one object.
constexpr int kActionLine = 102;   // slot 1, line 1, opcode
// 102 + 2 stored slots of 60 numbers each, one number to a line. SmallWorldExactBytes checks this
// total against the real file.
constexpr int kSmallLines = 222;

// Builds the text afresh on each call, so a case may change its copy freely.
std::string smallFile() { return worldFileText(smallWorld()); }

std::vector<std::string> smallLines() { return splitLines(smallFile()); }

// The small world's file with the line at `index` (from 0) replaced. `text` comes without a line
// end, as joinLines adds it; a comma in a phrase or number line still makes two items of it.
std::string withLine(int index, const std::string& text) {
  std::vector<std::string> lines = smallLines();
  lines[index] = text;
  return joinLines(lines);
}

// The small world's file with another header. `header` must bring its own line end, because the
// old one is cut off together with the old header; this lets a case spread the six numbers over
// several lines.
std::string withHeader(const std::string& header) {
  std::string text = smallFile();
  return header + text.substr(text.find("\r\n") + 2);
}

// The file cut off after `count` whole lines, so the first item missing is the one on line
// `count`: firstLines(kMessageLine + 39) keeps messages 1 to 39 and lacks the 40th. `count` must
// not pass kSmallLines, or resize would add empty lines.
std::string firstLines(int count) {
  std::vector<std::string> lines = smallLines();
  lines.resize(count);
  return joinLines(lines);
}

// --- the writer --------------------------------------------------------------

std::string zoned(const std::string& number) {
  // Mirrors the padding in headerLine: " 0 " has 3 characters and gets 11 blanks, while a text of
  // exactly 14 gets 14 more, not none.
  return number + std::string(14 - number.size() % 14, ' ');
}

TEST(HeaderLine, PutsTheNumbersInFourteenColumnZones) {
  World w;
  w.nextCommandSlot = 3;
  w.finished = 1;
  w.objectCount = 4;
  w.locationCount = 6;
  w.carryLimit = 2;
  std::string line = headerLine(w);
  // Five full zones of 14 and the three characters of " 2 ": 5 * 14 + 3 = 73.
  ASSERT_EQ(line.size(), 73u);
  // The order in the file: reserved number, next command slot, finished, objects, locations, carry
  // limit. The values differ from one another, so two numbers swapped would be noticed.
  const char digits[] = {'0', '3', '1', '4', '6', '2'};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    // A number that is not negative is written with a blank where the sign would stand, so its
    // digit is the second character of its zone.
    EXPECT_EQ(line[14 * i + 1], digits[i]);
    EXPECT_EQ(line[14 * i], ' ');
  }
  // The last number keeps its own closing blank but is not padded to a full zone.
  EXPECT_EQ(line.substr(71), "2 ");
  EXPECT_EQ(line.find_first_not_of(" 031462"), std::string::npos);
}

TEST(HeaderLine, ANumberEndingOnAZoneBoundaryGetsAFullZone) {
  World w;
  // The size is then 14, 14 % 14 is 0, and headerLine appends 14 - 0 = 14 blanks, which puts the
  // second number at column 28.
  w.headerReserved = -12345670;  // "-1.234567E+07 " is exactly 14 characters
  w.nextCommandSlot = 1;
  w.carryLimit = -1;
  std::string line = headerLine(w);
  EXPECT_EQ(line, "-1.234567E+07 " + std::string(14, ' ') + zoned(" 1 ") + zoned(" 0 ") +
                      zoned(" 0 ") + zoned(" 0 ") + "-1 ");
}

// A new world has 1 as its next command slot, and the writer stores the slots up to and including
// that one, so even an empty world has the 60 numbers of slot 1.
TEST(WorldFileText, EmptyWorldIsHeaderEmptyLinesAndSixtyZeros) {
  World w;
  std::string expected =
      zoned(" 0 ") + zoned(" 1 ") + zoned(" 0 ") + zoned(" 0 ") + zoned(" 0 ") + " 0 \r\n";
  for (int i = 0; i < 51 + 40; ++i) expected += "\r\n";
  for (int i = 0; i < 60; ++i) expected += " 0 \r\n";
  EXPECT_EQ(worldFileText(w), expected);
}

TEST(WorldFileText, SmallWorldExactBytes) {
  std::string expected =
      zoned(" 0 ") + zoned(" 2 ") + zoned(" 1 ") + zoned(" 1 ") + zoned(" 2 ") + " 1 \r\n";
  expected += "coger\r\nabrir puerta\r\n";
  // All 51 phrases are written whatever the next command slot is; only the action numbers depend
  // on it.
  for (int i = 3; i <= 51; ++i) expected += "\r\n";
  expected += "Hola, \"amigo\", adi\xA2s\r\n";
  for (int i = 2; i <= 39; ++i) expected += "\r\n";
  expected += "Fin\r\n";
  expected +=
      "Un bosque, oscuro\r\n02000000\r\n00000000\r\n$\r\n"
      "Un claro\r\n00000100\r\n\r\nclaro.pcx\r\n"
      "llave\r\n 1\r\n";
  expected += " 14 \r\n 0 \r\n 0 \r\n 0 \r\n";
  expected += " 1 \r\n 2.5 \r\n-3 \r\n .6 \r\n";
  for (int i = 8; i < 120; ++i) expected += " 0 \r\n";
  std::string text = worldFileText(smallWorld());
  EXPECT_EQ(text, expected);
  // Ties the line constants above to the real file: if the layout changes, this fails along with
  // the cases that use them.
  EXPECT_EQ(countOf(text, "\r\n"), static_cast<std::size_t>(kSmallLines));
}

TEST(WorldFileText, LineCountFollowsTheHeader) {
  // 2 locations, 3 objects, two commands defined: slots 1..3 are stored.
  World w;
  w.nextCommandSlot = 3;
  w.objectCount = 3;
  w.locationCount = 2;
  makeLocationTable(w, 2);
  makeObjectTable(w, 3);
  std::string text = worldFileText(w);
  // Header, phrases, messages, 2 * 4 location lines, 2 * 2... no objects are 3 * 2 = 6 lines, and
  // three slots of 60 numbers: 286 in all.
  EXPECT_EQ(countOf(text, "\r\n"), 1u + 51 + 40 + 8 + 6 + 3 * 60);
  EXPECT_EQ(text.substr(text.size() - 5), " 0 \r\n");
}

TEST(WorldFileText, CountsBeyondTheTablesWriteEmptyEntries) {
  // A world whose count says more than its table holds still writes a file
  // that matches its own header.
  World w;
  // The count asks for two locations and one object, but the table made below holds one location
  // and no object table is made.
  w.locationCount = 2;
  w.objectCount = 1;
  makeLocationTable(w, 1);
  w.locations[1].description = "uno";
  std::string text = worldFileText(w);
  World back;
  // Editor mode, because this world's finished number is 0 and a player's load would stop after
  // the header.
  ASSERT_TRUE(parseWorld(text, back, LoadMode::kEditor).ok);
  // Entry 0 is there but not stored in the file, so two locations make a table of three.
  ASSERT_EQ(back.locations.size(), 3u);
  EXPECT_EQ(back.locations[1].description, "uno");
  EXPECT_EQ(back.locations[2].description, "");
  EXPECT_EQ(back.objects.size(), 2u);
}

TEST(WorldFileText, TextsThatWouldMisreadAreWrittenToReadBack) {
  // No editor makes these texts, but a world built another way must still
  // give a file whose later items stay in place.
  World w = smallWorld();
  w.commandPhrase[1] = "abrir, puerta";
  w.commandPhrase[2] = "  coger";
  w.commandPhrase[3] = "di \"hola\", amigo";  // cannot be quoted
  w.message[1] = "dos\r\nl\xA1neas";
  // The literal is split because a hex escape takes in every hex digit that follows: the "d" of
  // the second part would become part of the \x1A.
  w.locations[1].description =
      "antes\x1A"
      "despu\x82s";
  std::vector<std::string> lines = splitLines(worldFileText(w));
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kSmallLines));
  EXPECT_EQ(lines[kPhraseLine], "\"abrir, puerta\"");
  EXPECT_EQ(lines[kPhraseLine + 1], "\"  coger\"");
  EXPECT_EQ(lines[kPhraseLine + 2], "di \"hola\", amigo");
  // The CR and the LF each become a blank, hence two; the text keeps its length and stays on one
  // line.
  EXPECT_EQ(lines[kMessageLine], "dos  l\xA1neas");
  EXPECT_EQ(lines[kLocationLine], "antes despu\x82s");

  // Phrase 3 cannot be quoted, so its comma would make two items of it and shift the rest. It is
  // emptied before the file is read back.
  w.commandPhrase[3] = "";
  World back;
  FileResult result = parseWorld(worldFileText(w), back, LoadMode::kPlayer);
  ASSERT_TRUE(result.ok) << result.reason;
  EXPECT_EQ(back.commandPhrase[1], "abrir, puerta");
  EXPECT_EQ(back.commandPhrase[2], "  coger");
  EXPECT_EQ(back.message[1], "dos  l\xA1neas");
  EXPECT_EQ(back.message[40], "Fin");
  EXPECT_EQ(back.locations[1].description, "antes despu\x82s");
  EXPECT_EQ(back.locations[2].picture, "claro.pcx");
  // A number from the action lines, the last part of the file, in its right place shows that
  // nothing before it shifted.
  EXPECT_EQ(back.commandAction[1][2].operand3, 0.6f);
}

// --- round trips -------------------------------------------------------------

World fullWorld() {
  World w;
  w.headerReserved = 0;
  // The highest slot there is, so all 51 slots are stored and the round trip covers the whole
  // action table.
  w.nextCommandSlot = 51;
  w.finished = 1;
  w.objectCount = 50;
  w.locationCount = 300;
  w.carryLimit = 7;
  // No phrase here holds a comma or a leading blank, so they are written without quotes. The
  // literal is split so that the "a" is not read as part of the hex escape.
  for (int s = 1; s <= kCommandSlots; ++s)
    w.commandPhrase[s] = "orden" + std::to_string(s) +
                         " \xA4"
                         "and\xA3";
  for (int m = 1; m <= kMessages; ++m)
    w.message[m] = "\xA8Mensaje " + std::to_string(m) +
                   ", con \"comillas\", comas y \xAD"
                   "e\xA4"
                   "es\xA5!";
  makeLocationTable(w, 300);
  for (int l = 1; l <= 300; ++l) {
    Location& at = w.locations[l];
    // The filler bytes run from 0x80 to 0xE3, all above the control characters, so none of them
    // becomes a blank on writing. With at most 215 characters the text also stays under the
    // reader's limit of 255.
    at.description = "Localidad " + std::to_string(l) + ", " +
                     std::string(200, static_cast<char>(0x80 + l % 100));
    at.normalExits = "0" + std::to_string(l % 10) + "000203";
    // Every third location leaves this field empty, so empty lines stand between full ones and a
    // reader that skipped them would lose its place.
    at.alternativeExits = l % 3 ? "99000000" : "";
    at.picture = l % 2 ? "$" : "LOC" + std::to_string(l) + ".PCX";
  }
  makeObjectTable(w, 50);
  for (int o = 1; o <= 50; ++o) {
    w.objects[o].name = "objeto " + std::to_string(o);
    w.objects[o].place = o % 4 ? placeText(static_cast<Number>(o)) : "";
  }
  // Zero, whole, negative and fractional values; 9999999 and 1e7f lie on either side of the seven
  // digits that readSmallWhole accepts.
  const Number samples[] = {0, 1, -1, 2.5f, 0.6f, -3, 15, 98, 9999999, 1e7f, -0.25f, 123456.5f};
  int k = 0;
  for (int s = 1; s <= kCommandSlots; ++s)
    for (int line = 1; line <= kActionLines; ++line) {
      ActionLine& a = w.commandAction[s][line];
      a.opcode = samples[k++ % 12];
      a.operand1 = samples[k++ % 12];
      a.operand2 = samples[k++ % 12];
      // `k` moves on by 8 per line: the first line takes samples 0, 1, 2 and 8, the second 8, 9,
      // 10 and 4, the third 4, 5, 6 and 0, and then the pattern repeats. Neighbouring numbers thus
      // differ, and an item read one place off would show.
      a.operand3 = samples[(k += 5) % 12];
    }
  return w;
}

TEST(RoundTrip, EveryFieldOfAFullWorldComesBack) {
  World original = fullWorld();
  std::string text = worldFileText(original);
  World back;
  FileResult result = parseWorld(text, back, LoadMode::kPlayer);
  ASSERT_TRUE(result.ok) << result.reason;
  expectSameWorld(original, back);
  // Writing the loaded world again must give the same bytes, which also checks that no number
  // changed its text form on the way.
  EXPECT_EQ(worldFileText(back), text);
}

TEST(RoundTrip, EmptyWorldComesBack) {
  World original;
  World back;
  // A mark that the load has to replace: a successful parseWorld moves a whole new world into
  // `back`.
  back.headerReserved = 9;
  FileResult result = parseWorld(worldFileText(original), back, LoadMode::kEditor);
  ASSERT_TRUE(result.ok) << result.reason;
  // The loaded world has its (empty) tables made; otherwise it is the same.
  makeLocationTable(original, 0);
  // Even a table for no entries has its entry 0, so without these calls the size checks in
  // expectSameWorld could fail on an otherwise equal world.
  makeObjectTable(original, 0);
  expectSameWorld(original, back);
}

TEST(RoundTrip, SlotsAboveTheNextFreeOneReadAsZeros) {
  World original = smallWorld();
  original.commandAction[5][3] = {9, 9, 9, 9};  // not stored: slot 5 > 2
  World back;
  // Marks the same slot in the target. The zeros expected below can come only from the fresh world
  // parseWorld fills, not from what `back` held before.
  back.commandAction[5][3] = {7, 7, 7, 7};
  ASSERT_TRUE(parseWorld(worldFileText(original), back, LoadMode::kEditor).ok);
  EXPECT_EQ(back.commandAction[5][3].opcode, 0);
  EXPECT_EQ(back.commandAction[5][3].operand3, 0);
  EXPECT_EQ(back.commandAction[1][2].operand1, 2.5f);
}

// --- the reader's rules ------------------------------------------------------

using Check = void (*)(const World&);

// One file text and what parsing it must give. `file` is a plain function pointer, so the lambdas
// in the table capture nothing, and a text is built only when its case runs.
struct ReadCase {
  const char* name;
  std::string (*file)();
  LoadMode mode;
  bool ok;
  const char* reason;  // part of the failure's reason
  Check check;         // for a load that succeeds; null: the small world
};

// The check a case gets when it names none: its file, however it is laid out, must mean exactly
// the small world.
void isSmallWorld(const World& w) { expectSameWorld(w, smallWorld()); }

// To add a case, give part of the expected reason for a failure, or "" for a success. A reason
// holding "acabado" also makes ReaderRules expect the `unfinished` flag.
const ReadCase kReadCases[] = {
    {"the small world", smallFile, LoadMode::kPlayer, true, "", nullptr},
    {"header with commas", [] { return withHeader("0,2,1,1,2,1\r\n"); }, LoadMode::kPlayer, true,
     "", nullptr},
    {"header over several lines",
     [] { return withHeader("0\r\n2\r\n1 , 1\r\n\r\n2\r\n  1   \r\n"); }, LoadMode::kPlayer, true,
     "", nullptr},
    {"header with an exponent and a fraction of zero",
     [] { return withHeader(" 0 2E0 1 1.0 .2e1 1\r\n"); }, LoadMode::kPlayer, true, "", nullptr},
    {"no objects",
     [] {
       // The count and the table are both changed, so the file has no object lines at all and the
       // action numbers follow the locations directly.
       World w = smallWorld();
       w.objectCount = 0;
       makeObjectTable(w, 0);
       w.carryLimit = 0;
       return worldFileText(w);
     },
     LoadMode::kPlayer, true, "",
     [](const World& w) {
       EXPECT_EQ(w.objectCount, 0);
       // Only entry 0, which stands for no object.
       EXPECT_EQ(w.objects.size(), 1u);
       EXPECT_EQ(w.commandAction[1][2].operand1, 2.5f);
     }},
    {"next command slot 1 stores slot 1 only",
     [] {
       std::vector<std::string> lines = smallLines();
       // The header comes from a changed copy of the world, which keeps its exact layout while
       // only the second number differs.
       lines[0] = headerLine([] {
         World w = smallWorld();
         w.nextCommandSlot = 1;
         return w;
       }());
       // Keeps the 102 lines before the actions and the 60 numbers of slot 1. If the reader wanted
       // slot 2 as well, it would run into the end of the file.
       lines.resize(kActionLine + 60);
       return joinLines(lines);
     },
     LoadMode::kPlayer, true, "",
     [](const World& w) {
       EXPECT_EQ(w.nextCommandSlot, 1);
       EXPECT_EQ(w.commandAction[1][1].opcode, 14);
       EXPECT_EQ(w.commandAction[2][1].opcode, 0);
     }},
    {"phrase with a comma shifts every later item",
     [] { return withLine(kPhraseLine, "abrir,puerta"); }, LoadMode::kPlayer, true, "",
     [](const World& w) {
       // One line gives two items here, so the second phrase line, "abrir puerta", becomes phrase
       // 3, and from there on each item comes from the line before its own.
       EXPECT_EQ(w.commandPhrase[1], "abrir");
       EXPECT_EQ(w.commandPhrase[2], "puerta");
       EXPECT_EQ(w.commandPhrase[3], "abrir puerta");
       // The messages start one line early, at the 51st phrase line.
       EXPECT_EQ(w.message[1], "");
       EXPECT_EQ(w.message[2], "Hola, \"amigo\", adi\xA2s");
       EXPECT_EQ(w.locations[1].description, "Fin");
       // The last object line becomes the first action number.
       EXPECT_EQ(w.objects[1].name, "claro.pcx");
       EXPECT_EQ(w.objects[1].place, "llave");
       EXPECT_EQ(w.commandAction[1][1].opcode, 1);
       EXPECT_EQ(w.commandAction[1][1].operand1, 14);
     }},
    {"quoted phrase keeps its comma", [] { return withLine(kPhraseLine, "  \"abrir, puerta\"  "); },
     LoadMode::kPlayer, true, "",
     [](const World& w) {
       // The blanks before the opening quote and after the closing one are both dropped, and the
       // line end is consumed with them, so phrase 2 starts on its own line.
       EXPECT_EQ(w.commandPhrase[1], "abrir, puerta");
       EXPECT_EQ(w.commandPhrase[2], "abrir puerta");
     }},
    {"quote left open ends with its line", [] { return withLine(kPhraseLine, "\"abrir"); },
     LoadMode::kPlayer, true, "",
     [](const World& w) {
       EXPECT_EQ(w.commandPhrase[1], "abrir");
       // The open quote took in nothing beyond its line, so the next phrase is still whole.
       EXPECT_EQ(w.commandPhrase[2], "abrir puerta");
     }},
    {"phrase drops leading blanks and keeps trailing ones",
     [] { return withLine(kPhraseLine, "   coger  "); }, LoadMode::kPlayer, true, "",
     [](const World& w) { EXPECT_EQ(w.commandPhrase[1], "coger  "); }},
    {"whole lines keep leading blanks, commas and quotes",
     [] { return withLine(kMessageLine + 1, "  \"a\", b ,c  "); }, LoadMode::kPlayer, true, "",
     [](const World& w) { EXPECT_EQ(w.message[2], "  \"a\", b ,c  "); }},
    {"action numbers with blanks around them", [] { return withLine(kActionLine, "   14   "); },
     LoadMode::kPlayer, true, "", nullptr},
    {"two action numbers on one line",
     [] {
       std::vector<std::string> lines = smallLines();
       lines[kActionLine] = " 14 , 0";
       // The joined line already holds the second number; left in, its old line would push every
       // later number one place on.
       lines.erase(lines.begin() + kActionLine + 1);
       return joinLines(lines);
     },
     LoadMode::kPlayer, true, "", nullptr},
    {"text after the end is ignored", [] { return smallFile() + "basura, 12\r\nmás\x1A\r\n"; },
     LoadMode::kPlayer, true, "", nullptr},
    {"Ctrl-Z after the last number", [] { return smallFile() + "\x1A"; }, LoadMode::kPlayer, true,
     "", nullptr},
    {"Ctrl-Z in the messages ends the file", [] { return withLine(kMessageLine + 4, "\x1A"); },
     LoadMode::kPlayer, false, "termina antes de tiempo: falta el mensaje 5", nullptr},
    {"Ctrl-Z inside a line keeps what came before it",
     [] { return firstLines(kMessageLine + 2) + "hola\x1Aresto\r\n"; }, LoadMode::kEditor, false,
     "falta el mensaje 4", nullptr},
    {"last number ending the file without a line end",
     [] {
       std::string text = smallFile();
       // Drops the final CR LF, so the last number is ended by the end of the file itself.
       return text.substr(0, text.size() - 2);
     },
     LoadMode::kPlayer, true, "", nullptr},
    {"LF-only line ends", [] { return joinLines(smallLines(), "\n"); }, LoadMode::kPlayer, true, "",
     nullptr},
    {"CR-only line ends", [] { return joinLines(smallLines(), "\r"); }, LoadMode::kPlayer, true, "",
     nullptr},
    {"CR followed by several LFs is one line end",
     [] {
       std::vector<std::string> lines = smallLines();
       std::string text;
       // If each LF ended a line of its own, two empty lines would follow every text and the
       // messages and locations would be read out of place.
       for (const std::string& line : lines) text += line + "\r\n\n\n";
       return text;
     },
     LoadMode::kPlayer, true, "", nullptr},
    {"over-long message keeps 255 characters",
     [] { return withLine(kMessageLine, std::string(300, 'x') + ",y"); }, LoadMode::kPlayer, true,
     "",
     [](const World& w) {
       EXPECT_EQ(w.message[1], std::string(255, 'x'));
       // The 45 further characters and the ",y" are skipped with the rest of the line; a comma has
       // no meaning in a whole-line item.
       EXPECT_EQ(w.message[2], "");
       EXPECT_EQ(w.message[40], "Fin");
     }},
    {"over-long phrase keeps 255 characters",
     [] { return withLine(kPhraseLine, std::string(256, 'p') + "q,r"); }, LoadMode::kPlayer, true,
     "",
     [](const World& w) {
       EXPECT_EQ(w.commandPhrase[1], std::string(255, 'p'));
       // In a phrase the skipping ends at the comma: the 256th "p" and the "q" are lost, and "r"
       // is the next phrase.
       EXPECT_EQ(w.commandPhrase[2], "r");
     }},
    {"editor loads an unfinished world", [] { return withHeader("0 2 0 1 2 1\r\n"); },
     LoadMode::kEditor, true, "", [](const World& w) { EXPECT_EQ(w.finished, 0); }},
    {"player refuses an unfinished world", [] { return withHeader("0 2 0 1 2 1\r\n"); },
     LoadMode::kPlayer, false, "no est\xA0 acabado", nullptr},
    {"player stops at the header of an unfinished world",
     [] { return std::string("0 2 0 1 2 1\r\n"); }, LoadMode::kPlayer, false, "no est\xA0 acabado",
     nullptr},
    {"header short", [] { return std::string("0 2 1\r\n"); }, LoadMode::kPlayer, false,
     "termina antes de tiempo: falta la cabecera (n\xA3mero 4)", nullptr},
    {"empty file", [] { return std::string(); }, LoadMode::kEditor, false,
     "falta la cabecera (n\xA3mero 1)", nullptr},
    {"header not a number", [] { return withHeader("0 dos 1 1 2 1\r\n"); }, LoadMode::kPlayer,
     false, "se esperaba un n\xA3mero en la cabecera (n\xA3mero 2)", nullptr},
    {"header number followed by letters", [] { return withHeader("0 2 1 1x 2 1\r\n"); },
     LoadMode::kPlayer, false, "en la cabecera (n\xA3mero 4)", nullptr},
    {"empty header item", [] { return withHeader("0,,2,1,1,2,1\r\n"); }, LoadMode::kPlayer, false,
     "en la cabecera (n\xA3mero 2)", nullptr},
    {"next command slot 0", [] { return withHeader("0 0 1 1 2 1\r\n"); }, LoadMode::kPlayer, false,
     "comando siguiente 0 (la tabla de comandos va de 1 a 51)", nullptr},
    {"next command slot 52", [] { return withHeader("0 52 1 1 2 1\r\n"); }, LoadMode::kEditor,
     false, "comando siguiente 52", nullptr},
    {"next command slot fractional", [] { return withHeader("0 2.5 1 1 2 1\r\n"); },
     LoadMode::kEditor, false, "comando siguiente 2.5", nullptr},
    {"negative location count", [] { return withHeader("0 2 1 1 -3 1\r\n"); }, LoadMode::kEditor,
     false, "pide -3 localidades (debe ser un n\xA3mero entero", nullptr},
    {"fractional object count", [] { return withHeader("0 2 1 1.5 2 1\r\n"); }, LoadMode::kEditor,
     false, "pide 1.5 objetos", nullptr},
    {"huge location count is refused before any table is made",
     [] { return withHeader("0 2 1 1 1E+30 1\r\n"); }, LoadMode::kEditor, false,
     "pide 1E+30 localidades (el fichero s\xA2lo tiene sitio para", nullptr},
    {"object count larger than the file could hold",
     [] { return withHeader("0 2 1 99999 2 1\r\n"); }, LoadMode::kEditor, false,
     "pide 99999 objetos (el fichero s\xA2lo tiene sitio para", nullptr},
    {"more locations than the kit holds, though the file has room",
     [] { return withHeader("0 2 1 1 32768 1\r\n") + std::string(32768 * 8, '\n'); },
     LoadMode::kPlayer, false, "pide 32768 localidades (el m\xA0ximo es 32767)", nullptr},
    {"more objects than the kit holds, though the file has room",
     [] { return withHeader("0 2 1 51 2 1\r\n") + std::string(200, '\n'); }, LoadMode::kEditor,
     false, "pide 51 objetos (el m\xA0ximo es 50)", nullptr},
    {"count overflowing a float", [] { return withHeader("0 2 1 1 1E+39 1\r\n"); },
     LoadMode::kEditor, false, "en la cabecera (n\xA3mero 5)", nullptr},
    {"counts are measured against the bytes before a Ctrl-Z",
     [] { return std::string("0 2 1 0 100 1\r\n\x1A") + std::string(1000, '\n'); },
     LoadMode::kEditor, false, "pide 100 localidades (el fichero s\xA2lo tiene sitio para 0)",
     nullptr},
    {"carry limit may be any number", [] { return withHeader("0 2 1 1 2 -2.5\r\n"); },
     LoadMode::kPlayer, true, "", [](const World& w) { EXPECT_EQ(w.carryLimit, -2.5f); }},
    {"short in the phrases", [] { return firstLines(kPhraseLine + 50); }, LoadMode::kEditor, false,
     "falta la frase del comando 51", nullptr},
    {"short in the messages", [] { return firstLines(kMessageLine + 39); }, LoadMode::kEditor,
     false, "falta el mensaje 40", nullptr},
    {"short in the locations", [] { return firstLines(kLocationLine + 6); }, LoadMode::kEditor,
     false, "falta la localidad 2 (salidas alternativas)", nullptr},
    {"short in the objects", [] { return firstLines(kObjectLine + 1); }, LoadMode::kEditor, false,
     "falta el objeto 1 (lugar)", nullptr},
    {"short in the action numbers", [] { return firstLines(kSmallLines - 1); }, LoadMode::kEditor,
     false, "falta la acci\xA2n del comando 2, l\xA1nea 15", nullptr},
    {"non-number in the action numbers", [] { return withLine(kActionLine + 9, "abc"); },
     LoadMode::kEditor, false, "se esperaba un n\xA3mero en el comando 1, l\xA1nea 3", nullptr},
};

// Runs the whole table in one test; SCOPED_TRACE adds the case's name to each failure message.
TEST(ParseWorld, ReaderRules) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.name);
    // A world already in memory that a failed load must leave untouched.
    World out;
    out.headerReserved = 77;
    makeLocationTable(out, 1);
    out.locations[1].description = "antes";
    FileResult result = parseWorld(c.file(), out, c.mode);
    // An EXPECT, so that a case with the wrong outcome does not keep the later ones from running.
    EXPECT_EQ(result.ok, c.ok) << result.reason;
    if (c.ok) {
      if (c.check)
        c.check(out);
      else
        isSmallWorld(out);
    } else {
      EXPECT_NE(result.reason.find(c.reason), std::string::npos) << "reason: " << result.reason;
      // parseWorld fills a world of its own and moves it into `out` only after the last action
      // number, so a failure at any earlier item must leave these marks in place.
      EXPECT_EQ(out.headerReserved, 77);
      // Checked with ASSERT because the next line indexes entry 1.
      ASSERT_EQ(out.locations.size(), 2u);
      EXPECT_EQ(out.locations[1].description, "antes");
    }
    // The flag must be set for a player's refusal of an unfinished world and for nothing else. The
    // expected reason tells which cases those are, and successful cases have an empty one.
    EXPECT_EQ(result.unfinished, std::string(c.reason).find("acabado") != std::string::npos);
  }
}

// --- the item reader on its own ----------------------------------------------

TEST(ItemReader, FailuresLeaveThePositionAtTheItem) {
  ItemReader reader{"  abc,1", 0};
  Number n = 5;
  EXPECT_FALSE(reader.readNumber(n));
  // A refused item leaves the caller's number as it was.
  EXPECT_EQ(n, 5);
  EXPECT_FALSE(reader.atEnd());
  // The two leading blanks are passed but the item itself is not, so the caller can tell a bad
  // number from the end of the file.
  EXPECT_EQ(reader.pos, 2u);
  std::string text;
  // Reading goes on from the same position: the text item takes "abc" and consumes the comma,
  // which leaves "1" for the next number.
  EXPECT_TRUE(reader.readText(text));
  EXPECT_EQ(text, "abc");
  EXPECT_TRUE(reader.readNumber(n));
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(reader.atEnd());
  // At the end all three kinds of read fail, and go on failing.
  EXPECT_FALSE(reader.readNumber(n));
  EXPECT_FALSE(reader.readText(text));
  EXPECT_FALSE(reader.readLine(text));
}

TEST(ItemReader, WholeLinesAtTheEnd) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;  // what successive reads give
  } cases[] = {
      {"empty lines", "\r\n\r\n", {"", ""}},
      {"last line without line end", "a\r\nb", {"a", "b"}},
      {"LF LF is two line ends", "a\n\nb\n", {"a", "", "b"}},
      {"CR LF LF is one", "a\r\n\nb\r\n", {"a", "b"}},
      {"LF CR is two", "a\n\rb", {"a", "", "b"}},
      {"Ctrl-Z ends the file",
       "a\r\n\x1A"
       "b\r\n",
       {"a"}},
      {"Ctrl-Z inside a line keeps what came before",
       "ab\x1A"
       "cd",
       {"ab"}},
      {"tabs and blanks are kept", "\t x \r\n", {"\t x "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The reader only views the bytes; they belong to the case, which outlives it.
    ItemReader reader{c.bytes, 0};
    std::string line;
    for (const std::string& expected : c.lines) {
      ASSERT_TRUE(reader.readLine(line));
      EXPECT_EQ(line, expected);
    }
    // One more read must fail, which shows that a closing line end does not count as a further
    // empty line.
    EXPECT_FALSE(reader.readLine(line));
  }
}

// --- loading and saving files ------------------------------------------------

class GameFiles : public testing::Test {
 protected:
  // Makes a temporary folder the working directory, because the tests pass bare names such as
  // "aventura" to saveWorld and loadWorld. The working directory belongs to the whole process, so
  // these tests must not run side by side on threads of one process.
  void SetUp() override {
    folder_ = temp_.path;
    char buffer[4096];
    ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
    // Kept before the change of folder, since TearDown needs it to go back.
    previous_ = buffer;
    ASSERT_EQ(chdir(folder_.c_str()), 0);
  }
  // Runs before the fixture's members are destroyed, so the process has already left the folder
  // when temp_ goes.
  void TearDown() override { ASSERT_EQ(chdir(previous_.c_str()), 0); }
  testing_support::TempFolder temp_;
  std::string folder_;
  std::string previous_;
};

TEST_F(GameFiles, SaveThenLoadGivesTheWorldBack) {
  World original = fullWorld();
  FileResult saved = saveWorld("aventura", original);
  ASSERT_TRUE(saved.ok) << saved.reason;
  // Read through the full path and without loadWorld, so this checks the bytes on disk apart from
  // the reader.
  EXPECT_EQ(testing_support::readFile(folder_ + "/aventura"), worldFileText(original));
  World back;
  FileResult loaded = loadWorld("aventura", back, LoadMode::kPlayer);
  ASSERT_TRUE(loaded.ok) << loaded.reason;
  expectSameWorld(original, back);
}

TEST_F(GameFiles, SaveReplacesAnExistingFile) {
  // Longer than the new file, which has 75 + 91 * 2 + 60 * 5 = 557 bytes: if the old file were
  // merely written over, its tail would remain.
  testing_support::writeFile(folder_ + "/juego", std::string(5000, 'x'));
  ASSERT_TRUE(saveWorld("juego", World{}).ok);
  EXPECT_EQ(testing_support::readFile(folder_ + "/juego"), worldFileText(World{}));
}

TEST_F(GameFiles, LoadingAMissingFileFailsAndNamesIt) {
  World out;
  out.carryLimit = 3;
  FileResult result = loadWorld("noexiste", out, LoadMode::kPlayer);
  EXPECT_FALSE(result.ok);
  // The flag belongs to a header that was read and holds 0, not to a file that could not be
  // opened.
  EXPECT_FALSE(result.unfinished);
  // The text ends in ": " because the reason given by the file service follows it and is not fixed
  // here.
  EXPECT_NE(result.reason.find("no se puede abrir noexiste: "), std::string::npos) << result.reason;
  EXPECT_EQ(out.carryLimit, 3);
}

TEST_F(GameFiles, SavingIntoAMissingFolderFails) {
  // The folder does not exist, and saving is expected to fail rather than to create it.
  FileResult result = saveWorld("nohay/juego", World{});
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.reason.find("no se puede grabar nohay/juego: "), std::string::npos)
      << result.reason;
}

TEST_F(GameFiles, PlayerLoadOfAnUnfinishedFileSetsUnfinished) {
  // A new world has 0 as its finished number. Saving takes no notice of that; only the player's
  // load does.
  ASSERT_TRUE(saveWorld("obra", World{}).ok);
  World out;
  out.carryLimit = 4;
  FileResult result = loadWorld("obra", out, LoadMode::kPlayer);
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(result.unfinished);
  EXPECT_EQ(out.carryLimit, 4);
  EXPECT_TRUE(loadWorld("obra", out, LoadMode::kEditor).ok);
  // The editor's load of the same file succeeds and replaces the mark of 4 with the stored 0.
  EXPECT_EQ(out.carryLimit, 0);
}

// The largest world, its texts at their longest where they take an
// allocation each: its load takes its memory in large blocks of the heap
// (the file's bytes, then the location table and its texts), and loads one
// after another, a failed one among them, each give the world back whole.
TEST_F(GameFiles, TheLargestWorldLoadsWholeTimeAfterTime) {
  World big;
  big.finished = 1;
  big.nextCommandSlot = 3;
  big.locationCount = kMaxLocations;
  big.objectCount = kMaxObjects;
  makeLocationTable(big, kMaxLocations);
  makeObjectTable(big, kMaxObjects);
  for (int l = 1; l <= kMaxLocations; ++l) {
    Location& at = big.locations[l];
    // The number has one to five digits, so this gives 251 to 255 characters.
    at.description = std::to_string(l) + std::string(250, static_cast<char>('a' + l % 26));
    // Brings every description to 255, the most the reader keeps, filling short ones with zero
    // bytes. The file carries those like other characters, as only CR, LF and Ctrl-Z are special
    // in a line.
    at.description.resize(255);
    at.normalExits = l % 3 == 0 ? std::to_string(l) : "";
    // Lengths from 16 to 55, so the allocations are of many sizes.
    at.alternativeExits = std::string(16 + l % 40, 'x');
  }
  for (int o = 1; o <= kMaxObjects; ++o) big.objects[o].name = "objeto " + std::to_string(o);
  ASSERT_TRUE(saveWorld("mayor", big).ok);
  std::string bytes = worldFileText(big);
  // Half the file still has its whole header and room enough for the counts, so the load is not
  // refused at once: it fails among the locations, after the tables are made and many texts are
  // read.
  testing_support::writeFile(folder_ + "/cortado", bytes.substr(0, bytes.size() / 2));

  World back;
  // The second round loads into a world that is already full and after a load that failed partway,
  // which the first round does not cover.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    FileResult loaded = loadWorld("mayor", back, LoadMode::kPlayer);
    ASSERT_TRUE(loaded.ok) << loaded.reason;
    expectSameWorld(big, back);
    FileResult cut = loadWorld("cortado", back, LoadMode::kEditor);
    EXPECT_FALSE(cut.ok);
    EXPECT_NE(cut.reason.find("termina antes de tiempo"), std::string::npos) << cut.reason;
    // The failed load had filled much of its own world by then; none of it may reach `back`.
    expectSameWorld(big, back);
  }
  World another;
  std::string read;
  ASSERT_TRUE(loadWorld("mayor", another, LoadMode::kPlayer, read).ok);
  // The overload with `bytes` must hand back the file exactly as it is on disk, not a text rebuilt
  // from the world.
  EXPECT_EQ(read, bytes);
  expectSameWorld(big, another);
  // Loading `another` must not have disturbed `back`: each world owns its texts.
  expectSameWorld(big, back);
}

// --- size ----------------------------------------------------------------------

// Its speed is measured in bench/world_bench, not here.
TEST(ParseWorld, ATenThousandLocationWorldLoads) {
  World big;
  big.finished = 1;
  big.nextCommandSlot = 51;
  big.locationCount = 10000;
  big.objectCount = 50;
  makeLocationTable(big, 10000);
  makeObjectTable(big, 50);
  for (int l = 1; l <= 10000; ++l) {
    // The comma is harmless here, since a description is read as a whole line.
    big.locations[l].description = "Una localidad cualquiera del bosque, la " + std::to_string(l);
    big.locations[l].normalExits = "01020304";
  }
  std::string text = worldFileText(big);
  World back;
  FileResult result = parseWorld(text, back, LoadMode::kPlayer);
  ASSERT_TRUE(result.ok) << result.reason;
  // Checked by itself so that a failure shows the two short texts; the comparison of the whole
  // files below covers everything else.
  EXPECT_EQ(back.locations[10000].description, big.locations[10000].description);
  EXPECT_EQ(worldFileText(back), text);
}

// Where the items stand, counted as an editor shows the lines, whatever
// the line ends; numbers several to a line share it.
TEST(ItemLines, RecordTheLineEachItemBeginsOn) {
  // The next command slot stays at 1, so the file ends with the 60 numbers of slot 1.
  World w;
  w.finished = 1;
  w.locationCount = 1;
  makeLocationTable(w, 1);
  w.locations[1] = {"Sala", "00000000", "", "$"};
  const std::string crlf = worldFileText(w);
  std::string lf = crlf;
  // Replaces one CR LF per pass and stops when find meets no more.
  for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.replace(at, 2, "\n");
  // One empty line more after the header: CR LF LF is one line end to
  // the reader but two lines in an editor.
  std::string crlflf = crlf;
  // The + 2 puts the LF right after the header's CR LF, where the reader takes all three
  // characters as one line end.
  crlflf.insert(crlflf.find("\r\n") + 2, "\n");
  struct Case {
    const char* name;
    std::string bytes;
    int shift;  // lines after the header moved down by
  } cases[] = {{"CR LF", crlf, 0}, {"LF alone", lf, 0}, {"CR LF LF", crlflf, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World loaded;
    ItemLines lines;
    ASSERT_TRUE(parseWorld(c.bytes, loaded, LoadMode::kEditor, &lines).ok);
    EXPECT_EQ(lines.header[0], 1);
    EXPECT_EQ(lines.header[5], 1);  // all six on the first line
    EXPECT_EQ(lines.phrase[1], 2 + c.shift);
    // 1 header line + 51 phrases + 40 messages = 92.
    EXPECT_EQ(lines.message[40], 92 + c.shift);
    EXPECT_EQ(lines.location[1][0], 93 + c.shift);
    EXPECT_EQ(lines.location[1][3], 96 + c.shift);
    EXPECT_EQ(lines.action[1][1][0], 97 + c.shift);
    EXPECT_EQ(lines.action[1][15][3], 156 + c.shift);
  }
}

}  // namespace
}  // namespace db
