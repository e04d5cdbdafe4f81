// The example world as the build made it: the editor, fed the author's
// typed dialogue, answers every line without a refusal and makes exactly
// the game file on the disk; and the world it holds is sound (every exit,
// message, object and value an action names exists, every location can be
// reached, every object can be had, every keyword and predefined action is
// used), with its title file in the form the player shows.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "database/actions.h"
#include "database/game_file.h"
#include "database/text_rules.h"
#include "database/world.h"
#include "examples/bosque/bosque_session.h"

namespace bosque_testing {
namespace {

namespace fs = std::filesystem;
using testing_support::ProgramRun;
using testing_support::readFile;

db::World loadBosque() {
  db::World world;
  db::FileResult result =
      db::parseWorld(readFile(distFolder() + "/bosque"), world, db::LoadMode::kPlayer);
  EXPECT_TRUE(result.ok) << result.reason;
  return world;
}

int whole(db::Number n) { return static_cast<int>(std::lround(n)); }

// Lines of the editor's answers that mean a line of the script went wrong.
bool isRefusal(const std::string& line) {
  static const char* const kRefusals[] = {"Error de sintaxis en la orden:", "Error de sintaxis.",
                                          "Error:", "Código erroneo.", "MEMORY FULL"};
  for (const char* r : kRefusals)
    if (line.rfind(r, 0) == 0) return true;
  return false;
}

TEST(BosqueWorldTest, TheEditorMakesTheGameFromTheScriptWithoutARefusal) {
  KitCopy kit;
  testing_support::TempFolder temp;
  const std::string& folder = temp.path;
  ProgramRun run = runKit(kit, "vorn20", folder, readFile(BOSQUE_EDITOR_KEYS));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  for (const std::string& line : screenLines(run.out)) EXPECT_FALSE(isRefusal(line)) << line;
  // Each picture was shown as it was associated with its location.
  EXPECT_TRUE(showsInOrder(
      run.out, {"Introduzca el nombre del fichero pcx:claro.pcx", "[vistal claro.pcx: no existe]",
                "El dibujo ha sido asociado a la localidad:               1 "}));
  // The final save: the disk holds exactly what the script makes now.
  EXPECT_TRUE(showsInOrder(run.out, {"? fin", "Nombre a grabar:bosque", "Ok.", "? end"}));
  EXPECT_TRUE(readFile(folder + "/bosque") == readFile(distFolder() + "/bosque"));
}

// The exit targets of one exit code, with the marks 99 taken out.
struct ExitTargets {
  std::vector<int> targets;
  bool end = false, fatal = false, wellFormed = true;
};

ExitTargets exitTargets(const std::string& code, int locationCount) {
  ExitTargets t;
  if (code.empty()) return t;
  t.wellFormed = code.size() == 8 && code.find_first_not_of("0123456789") == std::string::npos;
  db::Exits e = db::decodeExits(code);
  const db::Number fields[] = {e.north, e.east, e.south, e.west};
  for (int d = 0; d < 4; ++d) {
    int v = whole(fields[d]);
    if (v == 99 && d == 0)
      t.end = true;
    else if (v == 99 && d == 2)
      t.fatal = true;
    else if (v < 0 || v > locationCount)
      t.wellFormed = false;
    else if (v != 0)
      t.targets.push_back(v);
  }
  return t;
}

TEST(BosqueWorldTest, ExitsLeadToLocationsAndThereIsAnEndAndAFatalPlace) {
  db::World world = loadBosque();
  int count = whole(world.locationCount);
  ASSERT_GE(count, 10);
  ASSERT_LE(count, 20);
  int ends = 0, fatals = 0;
  for (int l = 1; l <= count; ++l) {
    SCOPED_TRACE("location " + std::to_string(l));
    EXPECT_FALSE(world.locations[l].description.empty());
    for (const std::string* code :
         {&world.locations[l].normalExits, &world.locations[l].alternativeExits}) {
      ExitTargets t = exitTargets(*code, count);
      EXPECT_TRUE(t.wellFormed) << *code;
      ends += t.end;
      fatals += t.fatal;
    }
  }
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(fatals, 1);
}

db::Number operand(const db::ActionLine& line, int which) {
  return which == 1 ? line.operand1 : which == 2 ? line.operand2 : line.operand3;
}

// The lines a slot runs: line 1 alone for a predefined action, otherwise up
// to the first "ret" or "lobj".
std::vector<db::ActionLine> linesRun(const db::ActionTable& table) {
  std::vector<db::ActionLine> lines;
  for (int i = 1; i <= db::kActionLines; ++i) {
    int op = whole(table[i].opcode);
    lines.push_back(table[i]);
    if (op >= db::kFirstPredefinedOp && i == 1) break;
    if (op == db::kOpRet || op == db::kOpLobj) break;
  }
  return lines;
}

TEST(BosqueWorldTest, CommandsNameWhatExistsAndUseEveryAction) {
  db::World world = loadBosque();
  int slots = whole(world.nextCommandSlot) - 1;
  ASSERT_GE(slots, 1);
  std::set<int> opcodesUsed, messagesUsed{39, 40};
  for (int s = 1; s <= slots; ++s) {
    const std::string& phrase = world.commandPhrase[s];
    SCOPED_TRACE("slot " + std::to_string(s) + " \"" + phrase + "\"");
    EXPECT_FALSE(phrase.empty());
    for (int earlier = 1; earlier < s; ++earlier) EXPECT_NE(world.commandPhrase[earlier], phrase);
    std::vector<db::ActionLine> lines = linesRun(world.commandAction[s]);
    int first = whole(lines.front().opcode);
    EXPECT_TRUE(first >= 1 && first <= 15) << "empty command";
    if (first <= 9) {
      int last = whole(lines.back().opcode);
      EXPECT_TRUE(last == 8 || last == 9) << "a program that runs into lines it never set";
    }
    for (const db::ActionLine& line : lines) {
      int op = whole(line.opcode);
      EXPECT_TRUE(op >= 1 && op <= 15) << "opcode " << op;
      opcodesUsed.insert(op);
      // What each operand selects comes from the kit's action table.
      const db::ActionInfo* info = db::actionInfo(op);
      for (int k = 0; info != nullptr && k < 3; ++k) {
        int n = whole(operand(line, k + 1));
        switch (info->operands[k]) {
          case db::Operand::kLocation:
            EXPECT_TRUE(n >= 1 && n <= whole(world.locationCount)) << "location " << n;
            break;
          case db::Operand::kObject:
            EXPECT_TRUE(n >= 1 && n <= whole(world.objectCount)) << "object " << n;
            break;
          case db::Operand::kValue:
            EXPECT_TRUE(n >= 1 && n <= db::kValues) << "value " << n;
            break;
          case db::Operand::kMessage:
            // Message 0 is an empty line: what a message before a new
            // display of the location is.
            EXPECT_TRUE(n >= 0 && n <= db::kMessages) << "message " << n;
            if (n > 0) {
              EXPECT_FALSE(world.message[n].empty()) << "message " << n << " is free";
            }
            messagesUsed.insert(n);
            break;
          case db::Operand::kUnused:
          case db::Operand::kNumber:
            break;
        }
      }
    }
  }
  for (int op = 1; op <= 15; ++op)
    EXPECT_TRUE(opcodesUsed.count(op)) << "opcode " << op << " unused";
  for (int m = 1; m <= db::kMessages; ++m) {
    if (!world.message[m].empty()) {
      EXPECT_TRUE(messagesUsed.count(m)) << "message " << m << " unused";
    }
  }
}

TEST(BosqueWorldTest, EveryLocationCanBeReachedAndEveryObjectHad) {
  db::World world = loadBosque();
  int count = whole(world.locationCount);
  int slots = whole(world.nextCommandSlot) - 1;
  // Where the player can be put from a location: its exits of either kind,
  // and the places author commands put the player (from anywhere, which is
  // more than the guards allow, but no less).
  std::vector<std::set<int>> next(count + 1);
  std::set<int> jumps, objectsPut;
  for (int s = 1; s <= slots; ++s)
    for (const db::ActionLine& line : linesRun(world.commandAction[s])) {
      int op = whole(line.opcode);
      if (op == 5 || op == 11) jumps.insert(whole(line.operand1));
      if (op == 9) objectsPut.insert(whole(line.operand1));
    }
  for (int l = 1; l <= count; ++l) {
    for (const std::string* code :
         {&world.locations[l].normalExits, &world.locations[l].alternativeExits})
      for (int t : exitTargets(*code, count).targets) next[l].insert(t);
    next[l].insert(jumps.begin(), jumps.end());
  }
  std::set<int> seen{1};
  std::queue<int> todo;
  todo.push(1);
  while (!todo.empty()) {
    int l = todo.front();
    todo.pop();
    for (int t : next[l])
      if (seen.insert(t).second) todo.push(t);
  }
  for (int l = 1; l <= count; ++l)
    EXPECT_TRUE(seen.count(l)) << "location " << l << " cannot be reached";

  ASSERT_GE(whole(world.objectCount), 3);
  // A carrying limit that matters: fewer than all the objects.
  EXPECT_LT(whole(world.carryLimit), whole(world.objectCount));
  for (int o = 1; o <= whole(world.objectCount); ++o) {
    SCOPED_TRACE("object " + std::to_string(o) + " " + world.objects[o].name);
    int place = whole(db::textToNumber(world.objects[o].place));
    EXPECT_EQ(world.objects[o].place, db::placeText(static_cast<db::Number>(place)));
    if (place == 0) {
      EXPECT_TRUE(objectsPut.count(o)) << "lies nowhere and nothing puts it anywhere";
    } else {
      EXPECT_TRUE(place >= 1 && place <= count);
    }
  }
}

TEST(BosqueWorldTest, PicturesAreOnTheDiskUnderTheNamesTheLocationsGive) {
  db::World world = loadBosque();
  int pictures = 0;
  for (int l = 1; l <= whole(world.locationCount); ++l) {
    const std::string& name = world.locations[l].picture;
    if (name == db::kNoPicture) continue;
    ++pictures;
    SCOPED_TRACE(name);
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(name, lower);
    EXPECT_EQ(fs::path(name).extension(), ".pcx");
    EXPECT_TRUE(fs::is_regular_file(distFolder() + "/" + name));
  }
  EXPECT_GE(pictures, 5);
}

TEST(BosqueWorldTest, TitleFileIsCodePage850WithCrLf) {
  std::string title = readFile(distFolder() + "/bosque.tlt");
  ASSERT_FALSE(title.empty());
  for (std::size_t i = 0; i < title.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(title[i]);
    if (c == '\n') {
      EXPECT_TRUE(i > 0 && title[i - 1] == '\r') << "bare LF at " << i;
    }
    if (c == '\r') {
      EXPECT_TRUE(i + 1 < title.size() && title[i + 1] == '\n') << "bare CR at " << i;
    }
    // The title holds letters only, which CP850 has at 80..A8; a title
    // saved as UTF-8 would bring lead bytes C2..F4 instead.
    EXPECT_FALSE(c >= 0xC2 && c <= 0xF4) << "byte " << int(c) << " at " << i;
    EXPECT_NE(c, 26) << "Ctrl-Z would end the display at " << i;
  }
  // ñ of "pequeña" is A4 in code page 850.
  EXPECT_NE(title.find("peque\xA4"
                       "a"),
            std::string::npos);
}

}  // namespace
}  // namespace bosque_testing
