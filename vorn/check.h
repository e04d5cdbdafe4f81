// vorn check: the mistakes in a world that the player would stop on or
// that make part of it unreachable, found with the player's own rules, and
// their report in the form compilers use ("NAME:LINE: error: TEXT").
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "database/game_file.h"
#include "player/typed_lines.h"
#include "database/world.h"
#include "vorn/command_line.h"

namespace vorn {

// One finding: the 1-based line of the game file on which the item
// concerned stands (the number item itself for an action operand), whether
// the player would stop on it or do what the author cannot have meant
// (error) or it is legal but almost surely unintended (warning), and what
// is wrong in the author's words (CP850).
// `rule` is the name of the rule that made it (checkRules), which the
// report shows and an author may allow.
struct Finding {
  int line;
  bool isError;
  std::string text;
  std::string_view rule = {};
};

// Checks a loaded world; gameName is the DOS name the world was loaded by
// (pictures and the title are found as the player finds them). Lines are
// those of the file as the kit's writer lays it out.
std::vector<Finding> checkWorld(const db::World& world, std::string_view gameName);

// The same, with the lines where the items really stand in the file the
// world was read from (a file laid out otherwise, numbers several to a
// line); nullptr means the writer's layout.
std::vector<Finding> checkWorld(const db::World& world, std::string_view gameName,
                                const db::ItemLines* lines);

// Prints findings sorted by line as "NAME:LINE: error: TEXT [REGLA]" /
// "NAME:LINE: aviso: TEXT [REGLA]" and, when summary is true, the last
// line "N errores, M avisos" or "Sin errores ni avisos"; on standard
// output, or on standard error when `toErrors` is true.
void printFindings(std::string_view displayName, std::vector<Finding> findings, bool summary,
                   bool toErrors = false);

// The findings left when the rules `allowedRules` are allowed for the
// whole run and each rule of `lineRules` (line, rule) for its line.
std::vector<Finding> allowFindings(std::vector<Finding> findings,
                                   const std::vector<std::string>& allowedRules,
                                   const std::vector<std::pair<int, std::string>>& lineRules);

// The rules named by the --permitir options of `parsed` (each may list
// several, separated by commas) into `rules`; false with `error` set for
// a name that is no rule.
bool allowedByOptions(const ParsedArgs& parsed, std::vector<std::string>& rules,
                      std::string& error);

// One rule of the checker: its name (as the manual lists it), whether it
// finds errors or warnings, and what it says of it there (CP850).
struct CheckRuleInfo {
  std::string_view name;
  bool findsErrors;
  std::string_view summary;
};

// Every rule, in the order the checker runs them.
std::vector<CheckRuleInfo> checkRules();

// Why no line the player types reaches a phrase (player::typingOf found
// none), in the author's words (CP850).
std::string neverTypedReason(const player::PhraseTyping& typing);

// `vorn check FILE [--permitir REGLA]...`: FILE is a game file or a
// world's source, told apart by its bytes (looksLikeSource); a source is
// read as vorn import reads it and its findings are reported at its own
// lines, its faults as import reports them. 0 without errors, 1 with
// errors (a source's faults included), 2 when the file cannot be read
// (with the usual one-line reason) or for a wrong command line.
int runCheck(const Args& args);

}  // namespace vorn
