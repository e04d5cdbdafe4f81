#include "vorn/check.h"

#include <algorithm>

#include "platform/text_fill.h"
#include "vorn/check_internal.h"
#include "vorn/messages.h"
#include "vorn/output.h"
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
  if (lines == nullptr) {
    // The writer's layout, taken from the writer itself.
    db::World copy;
    db::parseWorld(db::worldFileText(world), copy, db::LoadMode::kEditor, &written);
    lines = &written;
  }
  CheckScan scan{world, *lines, gameName, 0, 0, {}, {}, {}, {}};
  scan.locations = locationTotal(world);
  scan.objects = objectTotal(world);
  scan.reachable = reachableLocations(world);
  scan.switchable = switchableLocations(world);
  scan.moves = commandMoves(world);
  for (int r = 0; r < kRuleCount; ++r) kRules[r].run(scan);
  for (Finding& f : scan.findings)
    if (f.line < 1) f.line = 1;
  return std::move(scan.findings);
}

std::vector<CheckRuleInfo> checkRules() {
  std::vector<CheckRuleInfo> rules;
  for (int r = 0; r < kRuleCount; ++r)
    rules.push_back({kRules[r].name, kRules[r].findsErrors, kRules[r].summary});
  return rules;
}

void printFindings(std::string_view displayName, std::vector<Finding> findings, bool summary) {
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  int errors = 0, warnings = 0;
  for (const Finding& f : findings) {
    (f.isError ? errors : warnings)++;
    printLine(platform::fillText(
        msg::kFinding, {displayName, f.line, f.isError ? msg::kError : msg::kWarning, f.text}));
  }
  if (!summary) return;
  if (errors == 0 && warnings == 0) {
    printLine(msg::kNoFindings);
    return;
  }
  printLine(platform::fillText(msg::kFindingCounts,
                               {errors, errors == 1 ? msg::kErrorWord : msg::kErrorsWord, warnings,
                                warnings == 1 ? msg::kWarningWord : msg::kWarningsWord}));
}

int runCheck(const Args& args) {
  ParsedArgs parsed = parseArgs(args, {}, 1);
  if (!parsed.ok) return usageError("check", parsed.error);
  const std::string& name = parsed.positional[0];
  db::World world;
  db::ItemLines lines;
  db::FileResult loaded = db::loadWorld(name, world, db::LoadMode::kEditor, &lines);
  if (!loaded.ok) {
    printError(loaded.reason);
    return 2;
  }
  std::vector<Finding> findings = checkWorld(world, name, &lines);
  bool anyError =
      std::any_of(findings.begin(), findings.end(), [](const Finding& f) { return f.isError; });
  printFindings(name, std::move(findings), true);
  finishOutput();
  return anyError ? 1 : 0;
}

}  // namespace vorn
