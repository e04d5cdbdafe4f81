// The manuals held against the programs they describe: every command of
// the editor's command table and every microlanguage keyword has its entry,
// with the forms, opcode and operands the editor has; the player's and the
// editor's fixed texts are quoted as the programs print them; the editor's
// worked example is replayed in the built vorn20 and must be exactly what
// it shows; and the disk carries every manual as an 8.3 .doc file.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "database/actions.h"
#include "editor/command_mode.h"
#include "editor/command_shell.h"
#include "editor/messages.h"
#include "platform/cp850.h"
#include "platform/testing/run_program.h"
#include "player/messages.h"
#include "vorn/check.h"
#include "vorn/messages.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;

std::string manual(const std::string& name) {
  return readFile(std::string(VORN_SOURCE_DIR) + "/docs/" + name + ".txt");
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The programs hold CP850; the manuals are UTF-8.
std::string utf8(std::string_view cp850) {
  std::string out;
  for (unsigned char c : cp850) platform::appendUtf8(platform::cp850ToUnicode(c), out);
  return out;
}

// The entry heading of a shell command, as editor.doc writes it:
// "def loc   (forma corta: dl)", "type mes / typ mes   (forma corta: tm)",
// "fin   (sin forma corta)".
std::string headingOf(const editor::ShellCommand& command) {
  std::string heading(command.forms[0]);
  if (!command.forms[1].empty()) heading += " / " + std::string(command.forms[1]);
  if (command.forms[2].empty())
    heading += "   (sin forma corta)";
  else
    heading += "   (forma corta: " + std::string(command.forms[2]) + ")";
  return heading;
}

TEST(DocsTest, EditorManualHasAnEntryForEveryCommandAndNoOther) {
  std::set<std::string> headings;
  for (int i = 0; i < editor::shellCommandCount; ++i)
    headings.insert(headingOf(editor::shellCommands[i]));
  std::vector<std::string> lines = linesOf(manual("editor"));
  std::set<std::string> documented;
  const std::regex entry(R"(.*\((forma corta: .*|sin forma corta)\)$)");
  for (const std::string& line : lines) {
    if (!std::regex_match(line, entry)) continue;
    EXPECT_TRUE(headings.count(line)) << "documented, but no such command: " << line;
    documented.insert(line);
  }
  for (const std::string& h : headings) EXPECT_TRUE(documented.count(h)) << "not documented: " << h;
}

TEST(DocsTest, MicrolanguageManualHasEveryKeywordWithItsOpcodeAndOperands) {
  const std::regex entry(R"(^([a-z]+)  - código ([0-9]+) - operandos: (.*)$)");
  std::set<std::string> documented;
  for (const std::string& line : linesOf(manual("microlen"))) {
    std::smatch m;
    if (!std::regex_match(line, m, entry)) continue;
    std::string word = m[1];
    SCOPED_TRACE(line);
    int opcode = db::microlanguageOpcode(word);
    ASSERT_NE(opcode, 0) << "no such keyword";
    EXPECT_EQ(std::stoi(m[2]), opcode);
    std::string operands = m[3];
    int count = operands == "ninguno"
                    ? 0
                    : 1 + static_cast<int>(std::count(operands.begin(), operands.end(), ','));
    EXPECT_EQ(count, db::actionInfo(opcode)->operandCount);
    EXPECT_TRUE(documented.insert(word).second) << "documented twice";
  }
  for (int op = db::kFirstMicrolanguageOp; op <= db::kLastMicrolanguageOp; ++op) {
    std::string_view word = db::actionInfo(op)->keyword;
    EXPECT_TRUE(documented.count(std::string(word))) << "not documented: " << word;
  }
}

// Texts the manual quotes must be the programs' own, letter for letter.
struct Quote {
  const char* manual;
  std::string_view text;  // CP850, as the program has it
};

const Quote kQuotes[] = {
    {"editor", editor::msg::kHelpMenu},
    {"editor", editor::msg::kHelpHeading},
    {"editor", editor::msg::kAskCode},
    {"editor", editor::msg::kSyntaxErrorInCommand},
    {"editor", editor::msg::kSyntaxError},
    {"editor", editor::msg::kBadCode},
    {"editor", editor::msg::kMemoryFull},
    {"editor", editor::msg::kModePrompt},
    {"editor", editor::msg::kBackToEditor},
    {"editor", editor::msg::kBadPhrase},
    {"editor", editor::msg::kNoLocations},
    {"editor", editor::msg::kNoObjects},
    {"editor", editor::msg::kNoCurrentLocation},
    {"editor", editor::msg::kNoCurrentObject},
    {"editor", editor::msg::kTooManyLocations},
    {"editor", editor::msg::kAskSaveName},
    {"editor", editor::msg::kAskLoadName},
    {"editor", editor::msg::kSaveFailed},
    {"editor", editor::msg::kLoadFailed},
    {"editor", editor::msg::kFreeMessage},
    {"jugar", player::messages::kAskGameName},
    {"jugar", player::messages::kUnfinishedGame},
    {"jugar", player::messages::kStrangeDirection},
    {"jugar", player::messages::kNoExitToward},
    {"jugar", player::messages::kNoExitsAtAll},
    {"jugar", player::messages::kExitsHeading},
    {"jugar", player::messages::kAlsoThere},
    {"jugar", player::messages::kOutOfReach},
    {"jugar", player::messages::kNotHere},
    {"jugar", player::messages::kTooMany},
    {"jugar", player::messages::kYouTake},
    {"jugar", player::messages::kDropWhat},
    {"jugar", player::messages::kNotCarried},
    {"jugar", player::messages::kYouDrop},
    {"jugar", player::messages::kInventoryHeading},
    {"jugar", player::messages::kNotUnderstood},
    {"jugar", player::messages::kAskSaveName},
    {"jugar", player::messages::kAskRestoreName},
    {"jugar", player::messages::kSaved},
    {"jugar", player::messages::kRestored},
    {"jugar", player::messages::kUndone},
    {"jugar", player::messages::kRestoreUndone},
    {"jugar", player::messages::kNothingToUndo},
    {"jugar", player::messages::kCannotSave},
    {"jugar", player::messages::kCannotRestore},
    {"jugar", player::messages::kNotASave},
    {"jugar", player::messages::kOtherGame},
    {"jugar", player::messages::kChangedGame},
    {"jugar", player::messages::kDamagedSave},
    {"microlen", player::messages::kNotUnderstood},
    {"vorn", vorn::msg::kSolved},
    {"vorn", vorn::msg::kCoverageLocations},
    {"vorn", vorn::msg::kCoverageCommands},
    {"vorn", vorn::msg::kCoverageSummary},
    {"vorn", vorn::msg::kSolveUsage},
    {"vorn", vorn::msg::kSolveStoppedAfter},
    {"vorn", vorn::msg::kExpected},
    {"vorn", vorn::msg::kPlayed},
    {"vorn", vorn::msg::kTranscriptEnd},
    {"vorn", vorn::msg::kPlayerAsksLine},
    {"vorn", vorn::msg::kPlayerAsksKey},
    {"vorn", vorn::msg::kPlayerStopped},
};

TEST(DocsTest, ManualsQuoteTheProgramsTexts) {
  for (const Quote& q : kQuotes) {
    // A text that the program follows with a name or a number is quoted up
    // to its first place, without the blank before it; one that opens with
    // a name, from there to its next place.
    std::string text = utf8(q.text);
    if (text.rfind("{}", 0) == 0) text.erase(0, 2);
    text = text.substr(0, text.find("{}"));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    SCOPED_TRACE(std::string(q.manual) + ": " + text);
    EXPECT_NE(manual(q.manual).find(text), std::string::npos);
  }
}

// The editor's prompts, longest first, so that a screen line of the worked
// example splits into the prompt and what the author typed.
std::vector<std::string> editorPrompts() {
  namespace m = editor::msg;
  std::vector<std::string> prompts;
  for (std::string_view p :
       {m::kCommandPrompt, m::kAskLocationCount, m::kAskObjectCount, m::kAskCarryLimit,
        m::kAskDescription, m::kAskStartPlace, m::kAskNormalExits, m::kAskAlternativeExits,
        m::kAskMessageToDefine, m::kAskMessageText, m::kAskMessageToShow, m::kAskNewHere,
        m::kAskNewObject, m::kAskLocationInfo, m::kAskObjectInfo, m::kAskPictureFile,
        m::kModePrompt, m::kAskSaveName, m::kAskLoadName})
    prompts.push_back(utf8(p));
  std::sort(prompts.begin(), prompts.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  return prompts;
}

// The screen of the worked example: the indented block after its heading,
// up to the first line that is neither indented nor empty.
std::vector<std::string> workedExample() {
  std::vector<std::string> lines = linesOf(manual("editor"));
  std::size_t at = 0;
  while (at < lines.size() && lines[at] != "6. UN EJEMPLO COMPLETO") ++at;
  while (at < lines.size() && lines[at].rfind("    ", 0) != 0) ++at;
  std::vector<std::string> screen;
  for (; at < lines.size(); ++at) {
    const std::string& line = lines[at];
    if (line.empty()) {
      screen.push_back("");
    } else if (line.rfind("    ", 0) == 0) {
      screen.push_back(line.substr(4));
    } else {
      break;
    }
  }
  while (!screen.empty() && screen.back().empty()) screen.pop_back();
  return screen;
}

TEST(DocsTest, EditorManualsWorkedExampleIsWhatTheEditorShows) {
  std::vector<std::string> screen = workedExample();
  ASSERT_GT(screen.size(), 20u);
  std::vector<std::string> prompts = editorPrompts();
  std::string typed, expected;
  for (const std::string& line : screen) {
    expected += line + "\n";
    for (const std::string& p : prompts)
      if (line.rfind(p, 0) == 0) {
        typed += line.substr(p.size()) + "\n";
        break;
      }
  }
  testing_support::TempFolder temp;
  const std::string& folder = temp.path;
  testing_support::ProgramSetup setup;
  setup.program = testing_support::kitProgram("vorn20");
  setup.input = typed;
  setup.workDir = folder;
  setup.env = {"LC_ALL=C"};
  testing_support::ProgramRun run = testing_support::runProgram(setup);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // The one clear screen, at start-up.
  ASSERT_EQ(run.out.substr(0, 1), "\f");
  EXPECT_EQ(run.out.substr(1), expected);
  // The example ends with "fin" and the name casa: the game is on disk.
  EXPECT_TRUE(fs::is_regular_file(folder + "/casa"));
}

TEST(DocsTest, DiskCarriesEveryManualAsAnEightDotThreeDocFile) {
  std::istringstream names(VORN_DOC_NAMES);
  std::set<std::string> listed;
  for (std::string name; names >> name;) {
    SCOPED_TRACE(name);
    listed.insert(name);
    EXPECT_LE(name.size(), 8u);
    std::string text = manual(name);
    EXPECT_TRUE(readFile(std::string(VORN_DIST_DIR) + "/" + name + ".doc") == text);
    // Plain UTF-8 text with LF line ends.
    for (std::size_t i = 0; i < text.size();) {
      platform::Utf8Step step = platform::decodeUtf8(std::string_view(text).substr(i));
      ASSERT_EQ(step.kind, platform::Utf8Step::kChar) << "not UTF-8 at byte " << i;
      EXPECT_NE(step.character, U'\r') << "CR at byte " << i;
      i += step.length;
    }
  }
  // Every manual in the folder (any .txt but the build file) is one the
  // build puts on the disk.
  for (const auto& entry : fs::directory_iterator(std::string(VORN_SOURCE_DIR) + "/docs")) {
    if (entry.path().extension() == ".txt" && entry.path().filename() != "CMakeLists.txt") {
      EXPECT_TRUE(listed.count(entry.path().stem().string())) << entry.path();
    }
  }
}

// Runs a kit program in `folder` with `input` and the C locale.
testing_support::ProgramRun runIn(const std::string& program, const std::string& folder,
                                  const std::string& input) {
  testing_support::ProgramSetup setup;
  setup.program = testing_support::kitProgram(program);
  setup.input = input;
  setup.workDir = folder;
  setup.env = {"LC_ALL=C"};
  return testing_support::runProgram(setup);
}

// The indented example block that follows the line starting with `intro`.
std::vector<std::string> exampleAfter(const std::string& manualName, const std::string& intro) {
  std::vector<std::string> lines = linesOf(manual(manualName));
  std::size_t at = 0;
  while (at < lines.size() && lines[at].rfind(intro, 0) != 0) ++at;
  while (at < lines.size() && lines[at].rfind("    ", 0) != 0) ++at;
  std::vector<std::string> block;
  for (; at < lines.size() && lines[at].rfind("    ", 0) == 0; ++at)
    block.push_back(lines[at].substr(4));
  return block;
}

// The converter manual's 1.x example, its bracketed summaries expanded:
// "[N líneas vacías...]", "[una línea vacía...]", "[N líneas con 0...]".
std::string oldFormatExample() {
  std::vector<std::string> block = exampleAfter("vorncnv", "Nada sigue al último número.");
  std::string file;
  const std::regex many(R"(^\[([0-9]+) líneas (vacías|con 0).*\]$)");
  for (const std::string& line : block) {
    std::smatch m;
    if (std::regex_match(line, m, many)) {
      for (int i = std::stoi(m[1]); i > 0; --i)
        file += (m[2] == "vacías" ? "" : "0") + std::string("\r\n");
    } else if (line.rfind("[una línea vacía", 0) == 0) {
      file += "\r\n";
    } else {
      file += line + "\r\n";
    }
  }
  // The manual is UTF-8; a 1.x file is CP850.
  std::string cp850;
  return platform::hostTextToCp850(file, &cp850) ? cp850 : file;
}

TEST(DocsTest, ConverterManualsExampleConvertsAndA20FileIsRefused) {
  testing_support::TempFolder temp;
  const std::string& folder = temp.path;
  testing_support::writeFile(folder + "/viejo", oldFormatExample());
  testing_support::ProgramRun run = runIn("vorncnv", folder, "viejo\nnuevo\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Operaci\xC3\xB3n finalizada."), std::string::npos) << run.out;
  std::string converted = readFile(folder + "/nuevo");
  EXPECT_NE(converted.find("\r\nmir\r\n"), std::string::npos);
  EXPECT_NE(converted.find("\r\nHola, forastero.\r\n"), std::string::npos);
  // A 2.0 file needs no conversion: the converter calls it disordered.
  run = runIn("vorncnv", folder, "nuevo\notro\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("desordenado"), std::string::npos) << run.err;
}

// A two-object world typed into the editor, then played: the statements of
// the editor's and the microlanguage manual's that a run can check.
TEST(DocsTest, PhraseAndObjectRulesAreAsTheManualsSay) {
  testing_support::TempFolder temp;
  const std::string& folder = temp.path;
  const std::string session =
      "def loc\n1\ntxt loc\nUn claro.\n"
      "def obj\n2\n2\ntxt obj\nuna llave de hierro\n1\nact obj\n2\ntxt obj\nuna llave de oro\n1\n"
      "cmode\n"
      "dp\ncog\n4\n"              // "cog" takes, for coge and coger
      "dp\nabre, puerta\n2\n1\n"  // unquoted: saved as "abre"
      "dp\n\" mira\"\n"           // quoted with a leading blank: refused
      "dm\nfin\nmundo\nend\n";
  testing_support::ProgramRun edit = runIn("vorn20", folder, session);
  ASSERT_EQ(edit.status, 0) << edit.err;
  EXPECT_NE(edit.out.find(utf8(editor::msg::kBadPhrase)), std::string::npos);
  std::string game = readFile(folder + "/mundo");
  EXPECT_NE(game.find("\r\ncog\r\nabre\r\n\r\n"), std::string::npos)
      << "phrases as the manual says";
  struct Turn {
    const char* name;
    const char* typed;
    const char* answer;
  };
  const Turn turns[] = {
      {"the first word decides", "coge llave de oro", "Recoges una llave de hierro"},
      {"a leading blank takes object 1", "coger  oro", "Recoges una llave de hierro"},
  };
  for (const Turn& t : turns) {
    testing_support::ProgramRun play =
        runIn("vorn22", folder, std::string("xmundo\n") + t.typed + "\n");
    EXPECT_NE(play.out.find(std::string(t.typed) + "\n" + t.answer + "\n"), std::string::npos)
        << t.name << "\n"
        << play.out;
  }
}

// vorn's manual lists every rule of the checker under its own name, in
// the group it belongs to, and has a section for each of its commands.
TEST(DocsTest, VornManualListsEveryCheckRule) {
  std::string text = manual("vorn");
  std::size_t errors = text.find("Errores:");
  std::size_t warnings = text.find("Avisos:");
  ASSERT_NE(errors, std::string::npos);
  ASSERT_NE(warnings, std::string::npos);
  for (const vorn::CheckRuleInfo& rule : vorn::checkRules()) {
    std::string name = utf8(rule.name);
    SCOPED_TRACE(name);
    std::size_t at = text.find("\n  " + name + " ");
    if (at == std::string::npos) at = text.find("\n  " + name + "\n");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(at > warnings, !rule.findsErrors);
    EXPECT_GT(at, errors);
  }
  for (const char* heading :
       {"\n1. VORN CHECK: ", "\n2. VORN MAP: ", "\n3. VORN EXPORT Y VORN IMPORT: ",
        "\n4. VORN TEST: ", "\n5. VORN WEB: "})
    EXPECT_NE(text.find(heading), std::string::npos) << heading;
}

}  // namespace
