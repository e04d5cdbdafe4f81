// The property the source exists for: for any game file the kit reads, the
// source written from it reads back into the world whose game file is the
// one loading and saving gives (the canonical file), and the source
// written again is the same text; so does the source written with names. Worlds with every odd
// value a game file can hold, and files laid out as no writer lays them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/game_file.h"
#include "vorn/source_export.h"
#include "vorn/source_import.h"

namespace {

std::string faults(const vorn::SourceImport& result) {
  std::string out;
  for (const vorn::SourceError& e : result.errors) out += vorn::errorLine("source", e) + "\n";
  return out;
}

// The round trip of one world, as a game file would hold it.
void expectRoundTrip(const db::World& loaded) {
  const std::string canonical = db::worldFileText(loaded);
  const std::string source = vorn::exportSource(loaded);
  vorn::SourceImport back = vorn::importSource(source);
  ASSERT_EQ(faults(back), "") << source;
  EXPECT_EQ(db::worldFileText(back.world), canonical) << source;
  EXPECT_EQ(vorn::exportSource(back.world), source);
  db::World reread;
  ASSERT_TRUE(db::parseWorld(canonical, reread, db::LoadMode::kEditor).ok);
  EXPECT_EQ(vorn::exportSource(reread), source);
  // With names in place of the numbers, the same game file.
  const std::string named = vorn::exportNamedSource(loaded);
  vorn::SourceImport namedBack = vorn::importSource(named);
  ASSERT_EQ(faults(namedBack), "") << named;
  EXPECT_EQ(db::worldFileText(namedBack.world), canonical) << named;
  EXPECT_EQ(vorn::exportSource(namedBack.world), source);
}

// The round trip of a file's bytes.
void expectFileRoundTrip(const std::string& bytes) {
  db::World world;
  db::FileResult loaded = db::parseWorld(bytes, world, db::LoadMode::kEditor);
  ASSERT_TRUE(loaded.ok) << loaded.reason;
  expectRoundTrip(world);
}

std::string allBytesBut(std::string_view left) {
  std::string text;
  for (int b = 0; b < 256; ++b)
    if (left.find(static_cast<char>(b)) == std::string_view::npos) text += static_cast<char>(b);
  return text;
}

db::World oddWorld() {
  db::World w;
  w.headerReserved = 7;
  w.finished = 0.5f;
  w.carryLimit = -2;
  w.nextCommandSlot = 9;
  w.locationCount = 5;
  w.objectCount = 9;
  db::makeLocationTable(w, 5);
  db::makeObjectTable(w, 9);
  std::string bytes = allBytesBut("\r\n\x1A");
  w.message[1] = bytes.substr(0, 128);
  w.message[2] = bytes.substr(128);
  w.message[3] = "Dijo: \"hola, amigo\", y se fue.";
  w.message[4] = "   con blancos delante y detr\xA0s   ";
  w.message[5] = std::string(255, '\xA4');
  w.message[6] = "\"";
  w.message[40] = "fin";
  w.locations[1] = {"Claro, \"con\" comas", "02000099", "99009900", "claro.pcx"};
  w.locations[2] = {"", "0203", "  02", ""};
  w.locations[3] = {"x", "abc", "020000030405", "$"};
  w.locations[4] = {"", "", "00000000", "$"};
  // location 5 stays empty
  const char* places[] = {"", " 3", "3", "0", " 03", "-1", " 2.5", "xyz", " 10000000"};
  for (int o = 1; o <= 9; ++o)
    w.objects[o] = {o == 2 ? "" : "objeto " + std::to_string(o), places[o - 1]};
  w.commandPhrase[1] = "abrir, puerta";
  w.commandPhrase[2] = " con blanco";
  w.commandPhrase[3] = "tres   ";
  w.commandPhrase[4] = "\tcon tabulador";
  w.commandPhrase[5] = "di\"jo";
  w.commandPhrase[6] = "";
  w.commandPhrase[9] = "en el hueco libre";
  w.commandPhrase[30] = "sobre el hueco libre";
  w.commandPhrase[51] = "el ultimo";
  db::ActionTable& a = w.commandAction[1];
  a[1] = {1, 3, 5, 0};
  a[2] = {0, 0, 0, 0};  // an empty line inside the program
  a[3] = {4, 1, 1e7f, -3};
  a[4] = {3, 2, 0.25f, 1.2345678e7f};
  a[5] = {16, 1, 2, 3};
  a[6] = {2.5f, 0, 0, 4};
  a[7] = {-1, 0, 0, 0};
  a[8] = {12, 0, 0, 9};
  a[9] = {3.4e38f, -3.4e38f, 1e-30f, -0.5f};
  a[15] = {8, 0, 0, 0};
  w.commandAction[2][1] = {10, 0, 0, 0};
  w.commandAction[6][3] = {0, 1, 0, 0};   // empty phrase, with a program
  w.commandAction[9][1] = {15, 0, 0, 0};  // the free slot's own program is stored
  return w;
}

TEST(SourceRoundTrip, KeepsEveryValueAGameFileCanHold) { expectRoundTrip(oddWorld()); }

TEST(SourceRoundTrip, KeepsTheEdgesOfTheTables) {
  struct Case {
    const char* name;
    db::World world;
  };
  std::vector<Case> cases;
  cases.push_back({"a new world", db::World{}});
  db::World full;
  full.nextCommandSlot = 51;
  for (int s = 1; s <= 51; ++s) {
    full.commandPhrase[s] = "c" + std::to_string(s);
    full.commandAction[s][1] = {12, 0, 0, 0};
  }
  cases.push_back({"every slot", full});
  db::World last = full;
  last.commandAction[51][1] = {};
  cases.push_back({"slot 51 without a program", last});
  db::World locations;
  locations.locationCount = 3;
  db::makeLocationTable(locations, 3);
  cases.push_back({"only empty locations", locations});
  db::World objects;
  objects.objectCount = 2;
  objects.carryLimit = 2;
  db::makeObjectTable(objects, 2);
  cases.push_back({"only empty objects", objects});
  db::World freeFirst;
  freeFirst.nextCommandSlot = 1;
  freeFirst.commandAction[1][15] = {8, 0, 0, 0};
  cases.push_back({"the free slot 1 holds a program", freeFirst});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectRoundTrip(c.world);
  }
}

// Files as the editor never writes them, which the reader still takes.
TEST(SourceRoundTrip, GivesTheCanonicalFileOfAnyFileTheReaderTakes) {
  auto lines = [](std::initializer_list<std::string> items, const char* end) {
    std::string out;
    for (const std::string& l : items) out += l + end;
    return out;
  };
  auto repeat = [](int n, const std::string& line) {
    std::string out;
    for (int i = 0; i < n; ++i) out += line;
    return out;
  };
  std::string phrases =
      lines({"\"coger, ya\"  ,", "  dejar", "\"abierto"}, "\r\n") + repeat(48, "\r\n");
  std::string messages = "Hola, \"amigo\"\n" + std::string(300, 'x') + "\r\n" + repeat(38, "\r\n");
  std::string locations = lines({"Un claro", " 02 00 ", "", "$"}, "\r\n");
  std::string objects = lines({"llave", "1"}, "\n");
  std::string actions =
      " 12 , 3\r\n -1\t\r\n 2.50 \r\n1E3\r\n" + repeat(56, "0\r\n") + "texto que sobra\r\n";
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"header with commas, over lines",
       "0,1,\r\n1 1\n  1,1\r\n" + phrases + messages + locations + objects + actions},
      {"header in the writer's zones",
       " 0             1             1             1             1             1 \r\n" + phrases +
           messages + locations + objects + actions},
      {"ends at a Ctrl-Z", "0 1 0 0 0 0\r\n" + repeat(51, "\r\n") + repeat(40, "\r\n") +
                               repeat(60, "0\r\n") +
                               "\x1A"
                               "garbage"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectFileRoundTrip(c.bytes);
  }
}

}  // namespace
