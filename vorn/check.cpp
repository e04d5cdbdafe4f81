/*
 * Runs a table of rules over a game world and prints what they find, ordered by line. runCheck
 * tells a source text from a game file: a source is imported first and its import errors end the
 * check, while a game file is loaded directly. Both ways then go through checkWorld, which fills
 * one CheckScan that the rules share and add their findings to. allowFindings next drops what the
 * user permits, and printFindings shows the rest. Only the findings left after that step decide
 * between status 0 and 1.
 */
#include "vorn/check.h"

#include <algorithm>

#include "platform/dos_files.h"
#include "platform/text_fill.h"
#include "vorn/check_internal.h"
#include "vorn/messages.h"
#include "vorn/output.h"
#include "vorn/source_import.h"
#include "vorn/source_language.h"
#include "vorn/vorn.h"

namespace vorn {

int CheckScan::locationLine(int location, int field) const {
  if (static_cast<std::size_t>(location) >= lines.location.size()) return 1;
  return lines.location[static_cast<std::size_t>(location)][static_cast<std::size_t>(field)];
}

int CheckScan::objectLine(int object, int field) const {
  if (static_cast<std::size_t>(object) >= lines.object.size()) return 1;
  return lines.object[static_cast<std::size_t>(object)][static_cast<std::size_t>(field)];
}

// A stored 0 means the item has no line of its own, and the line of the slot's phrase stands in
// for it. None of the three indexes is checked here.
int CheckScan::actionLine(int slot, int line, int number) const {
  int at = lines.action[static_cast<std::size_t>(slot)][static_cast<std::size_t>(line)]
                       [static_cast<std::size_t>(number)];
  return at != 0 ? at : lines.phrase[static_cast<std::size_t>(slot)];
}

std::vector<Finding> checkWorld(const db::World& world, std::string_view gameName) {
  return checkWorld(world, gameName, nullptr);
}

std::vector<Finding> checkWorld(const db::World& world, std::string_view gameName,
                                const db::ItemLines* lines) {
  db::ItemLines written;
  // Without a line table, the world is written out as text and parsed back just to record where
  // each item lands. The parsed copy is dropped; findings still come from the caller's world. The
  // recorded table is declared outside this block because the scan uses it afterwards.
  if (lines == nullptr) {
    // The writer's layout, taken from the writer itself.
    db::World copy;
    db::parseWorld(db::worldFileText(world), copy, db::LoadMode::kEditor, &written);
    lines = &written;
  }
  CheckScan scan{world, *lines, gameName, 0, 0, {}, {}, {}, {}};
  // These shared facts are filled in before the first rule runs, since a rule is handed nothing
  // but the scan.
  scan.locations = locationTotal(world);
  scan.objects = objectTotal(world);
  scan.reachable = reachableLocations(world);
  scan.switchable = switchableLocations(world);
  scan.moves = commandMoves(world);
  for (int r = 0; r < kRuleCount; ++r) {
    // Whatever a rule appends gets its name here. If 3 findings exist before a rule that adds 2,
    // entries 3 and 4 are stamped.
    std::size_t before = scan.findings.size();
    kRules[r].run(scan);
    for (std::size_t f = before; f < scan.findings.size(); ++f)
      scan.findings[f].rule = kRules[r].name;
  }
  for (Finding& f : scan.findings)
    if (f.line < 1) f.line = 1;
  // The move is spelled out because a member of a local object would otherwise be copied on
  // return.
  return std::move(scan.findings);
}

std::vector<CheckRuleInfo> checkRules() {
  std::vector<CheckRuleInfo> rules;
  for (int r = 0; r < kRuleCount; ++r)
    rules.push_back({kRules[r].name, kRules[r].findsErrors, kRules[r].summary});
  return rules;
}

void printFindings(std::string_view displayName, std::vector<Finding> findings, bool summary,
                   bool toErrors) {
  // Stable, so findings on the same line keep the order in which they were passed in.
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  auto print = toErrors ? printErrorLine : printLine;
  int errors = 0, warnings = 0;
  for (const Finding& f : findings) {
    (f.isError ? errors : warnings)++;
    print(platform::fillText(
        f.rule.empty() ? msg::kFinding : msg::kFindingWithRule,
        {displayName, f.line, f.isError ? msg::kError : msg::kWarning, f.text, f.rule}));
  }
  if (!summary) return;
  if (errors == 0 && warnings == 0) {
    print(msg::kNoFindings);
    return;
  }
  // Only a count of exactly 1 takes the singular word; 0 takes the plural.
  print(platform::fillText(msg::kFindingCounts,
                           {errors, errors == 1 ? msg::kErrorWord : msg::kErrorsWord, warnings,
                            warnings == 1 ? msg::kWarningWord : msg::kWarningsWord}));
}

std::vector<Finding> allowFindings(std::vector<Finding> findings,
                                   const std::vector<std::string>& allowedRules,
                                   const std::vector<std::pair<int, std::string>>& lineRules) {
  std::vector<Finding> kept;
  for (Finding& f : findings) {
    bool allowed =
        std::find(allowedRules.begin(), allowedRules.end(), f.rule) != allowedRules.end();
    // A line exception needs both the line and the rule to match, so the same rule still reports
    // on other lines.
    for (const auto& [line, rule] : lineRules)
      if (line == f.line && rule == f.rule) allowed = true;
    if (!allowed) kept.push_back(std::move(f));
  }
  return kept;
}

// Collects the rule names from every --permitir option, each value being a comma-separated list.
// On an unknown name it sets the error and returns false, with the names accepted before it
// already in the list.
bool allowedByOptions(const ParsedArgs& parsed, std::vector<std::string>& rules,
                      std::string& error) {
  std::vector<std::string_view> known;
  for (int r = 0; r < kRuleCount; ++r) known.push_back(kRules[r].name);
  for (const auto& [option, value] : parsed.options) {
    if (option != "--permitir") continue;
    std::size_t at = 0;
    // With "a,b" the start goes 0, 2, 4 and stops past the size of 3. The <= also lets an empty
    // piece after a final comma be looked up instead of silently dropped.
    while (at <= value.size()) {
      std::size_t comma = value.find(',', at);
      if (comma == std::string::npos) comma = value.size();
      std::string rule = value.substr(at, comma - at);
      at = comma + 1;
      if (std::find(known.begin(), known.end(), rule) == known.end()) {
        std::string near = closestWord(rule, known);
        error =
            platform::fillText(msg::kUnknownRule, {platform::fillText(msg::kSourceQuoted, {rule})});
        if (!near.empty())
          error += platform::fillText(msg::kSourceDidYouMean,
                                      {platform::fillText(msg::kSourceQuoted, {near})});
        return false;
      }
      rules.push_back(rule);
    }
  }
  return true;
}

namespace {

// The game a source makes, as its pictures and title are looked for: the
// source's name without its extension ("casa.txt" is the game "casa").
std::string gameOfSource(const std::string& fileName) {
  std::size_t dot = fileName.rfind('.');
  std::size_t folder = fileName.find_last_of("/\\:");
  // A dot inside a folder name is no extension: in "v1.2/casa" the dot at 2 comes before the slash
  // at 4, so the name stays whole. A leading dot is kept too.
  if (dot == std::string::npos || (folder != std::string::npos && dot < folder) || dot == 0)
    return fileName;
  return fileName.substr(0, dot);
}

// The check of a source: its faults as vorn import reports them, or the
// findings on the world it makes at its own lines.
int checkSource(const std::string& name, std::string_view text,
                const std::vector<std::string>& allowed) {
  SourceImport imported = importSource(text, allowed);
  if (!imported.errors.empty()) {
    for (const SourceError& e : imported.errors) printLine(errorLine(name, e));
    // With tooManyErrors set, one entry is left out of the count: 21 printed entries are reported
    // as 20.
    std::size_t count = imported.errors.size() - (imported.tooManyErrors ? 1 : 0);
    printLine(platform::fillText(
        msg::kFindingCounts,
        {count, count == 1 ? msg::kErrorWord : msg::kErrorsWord, 0, msg::kWarningsWord}));
    finishOutput();
    return 1;
  }
  std::vector<Finding> findings = allowFindings(
      checkWorld(imported.world, gameOfSource(name), &imported.lines), allowed, imported.allowed);
  // Must be worked out before the findings are moved into printFindings.
  bool anyError =
      std::any_of(findings.begin(), findings.end(), [](const Finding& f) { return f.isError; });
  printFindings(name, std::move(findings), true);
  finishOutput();
  return anyError ? 1 : 0;
}

}  // namespace

int runCheck(const Args& args) {
  ParsedArgs parsed = parseArgs(args, {{"--permitir", true}}, 1);
  if (!parsed.ok) return usageError("check", parsed.error);
  std::vector<std::string> allowed;
  std::string wrongRule;
  if (!allowedByOptions(parsed, allowed, wrongRule)) return usageError("check", wrongRule);
  const std::string& name = parsed.positional[0];
  // A file that cannot be read here is left to the game file's reader,
  // which gives its usual reason.
  std::string bytes;
  if (platform::readDosFile(name, bytes, source::kLargestSource).ok && looksLikeSource(bytes))
    return checkSource(name, bytes, allowed);
  db::World world;
  db::ItemLines lines;
  db::FileResult loaded = db::loadWorld(name, world, db::LoadMode::kEditor, &lines);
  if (!loaded.ok) {
    printError(loaded.reason);
    return kUnusableInput;
  }
  // A game file brings no exceptions for single lines, so only the rules permitted by option
  // apply.
  std::vector<Finding> findings = allowFindings(checkWorld(world, name, &lines), allowed, {});
  bool anyError =
      std::any_of(findings.begin(), findings.end(), [](const Finding& f) { return f.isError; });
  printFindings(name, std::move(findings), true);
  finishOutput();
  return anyError ? 1 : 0;
}

}  // namespace vorn
